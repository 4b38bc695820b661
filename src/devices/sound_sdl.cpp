// The audio device through SDL2: samples are queued to the device, which plays them on its
// own thread. The device is looked for when the first samples come, so a program that makes
// no sound neither waits for the audio system nor hears of a missing device. Only the audio
// subsystem is started and stopped here, so the graphics window can use SDL at the same time.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "devices/sdl_lib.h"
#include "devices/sound_driver.h"

namespace {

constexpr int DRAIN_LIMIT_MS = 500;  // the longest close waits for queued samples
constexpr int DRAIN_STEP_MS = 5;
constexpr int DEVICE_BUFFER_MS = 30;  // the device's own buffer, played after the queue is empty

struct SdlAudioState {
    bool tried;                // the device was looked for
    SDL_AudioDeviceID device;  // 0 while closed or missing
    bool written;              // samples were queued since the device opened
};
SdlAudioState sdl;

// The audio system's own libraries write their complaints to standard error while they look
// for a device; those messages are kept off the user's screen.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, 2);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};

// One line: the first line of SDL's reason.
void warn_no_device(const char* reason) {
    char text[160];
    std::snprintf(text, sizeof text, "%s", reason && *reason ? reason : "none found");
    text[std::strcspn(text, "\r\n")] = 0;
    std::fprintf(stderr, "vornrun: no audio device (%s); sound is timed silently\n", text);
}

// Opens the device on first use; a missing one is reported once and samples then go nowhere.
void start_device() {
    if (sdl.tried) return;
    sdl.tried = true;
    if (!sdl2_load()) {
        warn_no_device(sdl2_failure());
        return;
    }
    sdl2.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    char reason[160] = "";
    {
        QuietStderr quiet;
        if (sdl2.InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = SOUND_RATE;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 1024;
            sdl.device = sdl2.OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            if (!sdl.device) {
                std::snprintf(reason, sizeof reason, "%s", sdl2.GetError());
                sdl2.QuitSubSystem(SDL_INIT_AUDIO);
            }
        } else {
            std::snprintf(reason, sizeof reason, "%s", sdl2.GetError());
        }
    }
    if (!sdl.device) {
        warn_no_device(reason);
        return;
    }
    sdl2.PauseAudioDevice(sdl.device, 0);
}

bool sdl_open(const char*) {
    sdl = {};
    return true;
}

// A call with no samples only makes sure the device has been looked for.
void sdl_write(const int16_t* samples, size_t n) {
    start_device();
    if (!sdl.device || !n) return;
    sdl2.QueueAudio(sdl.device, samples, static_cast<Uint32>(n * sizeof(int16_t)));
    sdl.written = true;
}

int64_t sdl_drop() {
    if (!sdl.device) return 0;
    int64_t queued = sdl2.GetQueuedAudioSize(sdl.device) / sizeof(int16_t);
    sdl2.ClearQueuedAudio(sdl.device);
    return queued;
}

void sdl_close(bool drain) {
    if (!sdl.device) {
        sdl = {};
        return;
    }
    for (int waited = 0; drain && waited < DRAIN_LIMIT_MS && sdl2.GetQueuedAudioSize(sdl.device) > 0;
         waited += DRAIN_STEP_MS)
        sdl2.Delay(DRAIN_STEP_MS);
    if (drain && sdl.written) sdl2.Delay(DEVICE_BUFFER_MS);
    QuietStderr quiet;
    sdl2.CloseAudioDevice(sdl.device);
    sdl = {};
    sdl2.QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

const SoundDriver sound_device_driver = {
    .name = "device",
    .open = sdl_open,
    .close = sdl_close,
    .write = sdl_write,
    .drop = sdl_drop,
};
