// The WAV output: every tone and rest in order, 44100 Hz mono 16-bit. The header's sizes are
// brought up to date after every write, so the file is whole even when the process is ended
// by a third break.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "devices/sound_driver.h"

namespace {

constexpr uint32_t HEADER_BYTES = 44;
constexpr uint64_t DATA_LIMIT = 0xFFFFFFFFull - HEADER_BYTES;  // what the 32-bit sizes can say

struct WavState {
    FILE* file;          // null while closed
    uint64_t data_bytes; // sample bytes written
    bool full;           // the size limit was reached; later samples are left out
};
WavState wav;

void put16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void put32(unsigned char* p, uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

void header(unsigned char* h, uint32_t data) {
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);  // PCM
    put16(h + 22, 1);  // mono
    put32(h + 24, SOUND_RATE);
    put32(h + 28, SOUND_RATE * 2);
    put16(h + 32, 2);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, data);
}

void update_sizes() {
    unsigned char size[4];
    uint32_t data = static_cast<uint32_t>(wav.data_bytes);
    put32(size, 36 + data);
    std::fseek(wav.file, 4, SEEK_SET);
    std::fwrite(size, 1, 4, wav.file);
    put32(size, data);
    std::fseek(wav.file, 40, SEEK_SET);
    std::fwrite(size, 1, 4, wav.file);
    std::fseek(wav.file, 0, SEEK_END);
}

bool wav_open(const char* target) {
    wav = {};
    wav.file = std::fopen(target, "wb");
    if (!wav.file) {
        std::fprintf(stderr, "vornrun: cannot write the sound file %s (%s); sound is timed silently\n", target,
                     std::strerror(errno));
        return false;
    }
    unsigned char h[HEADER_BYTES];
    header(h, 0);
    std::fwrite(h, 1, HEADER_BYTES, wav.file);
    return true;
}

void wav_write(const int16_t* samples, size_t n) {
    if (!wav.file || wav.full) return;
    if (wav.data_bytes + 2 * n > DATA_LIMIT) {
        n = static_cast<size_t>((DATA_LIMIT - wav.data_bytes) / 2);
        wav.full = true;
    }
    unsigned char bytes[2048];
    size_t done = 0;
    while (done < n) {
        size_t k = n - done < sizeof bytes / 2 ? n - done : sizeof bytes / 2;
        for (size_t j = 0; j < k; ++j) put16(bytes + 2 * j, static_cast<uint16_t>(samples[done + j]));
        std::fwrite(bytes, 2, k, wav.file);
        done += k;
    }
    wav.data_bytes += 2 * n;
    update_sizes();
}

void wav_close(bool) {
    if (!wav.file) return;
    update_sizes();
    std::fclose(wav.file);
    wav.file = nullptr;
}

}  // namespace

const SoundDriver sound_wav_driver = {
    .name = "wav",
    .open = wav_open,
    .close = wav_close,
    .write = wav_write,
    .drop = nullptr,
};
