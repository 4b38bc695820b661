// VNSOUND chooses where the tones go: unset the audio device, "off" nowhere (notes are only
// timed), "wav:FILE" a WAV file.
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "devices/sound_driver.h"

namespace {

// The folder the process started in, taken before the run changes to the source file's
// folder: a relative wav:FILE is meant from where the command was given.
std::string start_folder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}
const std::string started_in = start_folder();

std::string wav_target(const char* file) {
    if (file[0] == '/' || started_in.empty()) return file;
    return started_in + "/" + file;
}

}  // namespace

const SoundDriver* sound_output_open() {
    const char* choice = std::getenv("VNSOUND");
    if (!choice || !*choice) return sound_device_driver.open(nullptr) ? &sound_device_driver : nullptr;
    if (strcasecmp(choice, "off") == 0) return nullptr;
    if (strncasecmp(choice, "wav:", 4) == 0 && choice[4]) {
        std::string target = wav_target(choice + 4);
        return sound_wav_driver.open(target.c_str()) ? &sound_wav_driver : nullptr;
    }
    std::fprintf(stderr, "vornrun: VNSOUND=%.64s is neither off nor wav:FILE; sound is timed silently\n", choice);
    return nullptr;
}
