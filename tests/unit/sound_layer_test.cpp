// The sound layer: the stream its output receives, and its waits, which a break key read by
// their polls ends.
#include <gtest/gtest.h>

#include <vector>

#include "devices/sound.h"
#include "devices/sound_state.h"
#include "devices/sound_synth.h"
#include "devices_fake_console.h"
#include "runtime/platform.h"

namespace {

int reports = 0;
std::vector<int16_t> captured;

const SoundDriver capture_driver = {
    .name = "capture",
    .open = [](const char*) { return true; },
    .close = [](bool) {},
    .write = [](const int16_t* samples, size_t n) { captured.insert(captured.end(), samples, samples + n); },
    .drop = nullptr,
};

// The samples a tone of ms milliseconds has when it starts at millisecond at of the stream.
std::vector<int16_t> reference(int32_t freq, int32_t volume, int64_t at, int64_t ms) {
    int64_t n = (at + ms) * SOUND_RATE / 1000 - at * SOUND_RATE / 1000;
    std::vector<int16_t> out(static_cast<size_t>(n));
    synth_render({freq, volume, n}, 0, out.data(), out.size());
    return out;
}

class SoundLayerTest : public DeviceTest {
protected:
    void SetUp() override {
        setenv("VNSOUND", "off", 1);
        reports = 0;
        saved_hooks = device_hooks;
        device_hooks.sound_start = sound_open;
        device_hooks.sound_stop = sound_close;
        device_hooks.sound_service = sound_service;
        device_hooks.sound_beep = sound_beep;
        device_hooks.break_report = [] {
            reports++;
            run_state = RS_BREAK_REPORTED;
        };
        open_console(true, false);
        captured.clear();
    }
    void TearDown() override {
        DeviceTest::TearDown();
        device_hooks = saved_hooks;
        unsetenv("VNSOUND");
    }
    DeviceHooks saved_hooks;
};

TEST_F(SoundLayerTest, BreakKeyEndsALongForegroundTone) {
    con.feed("\x03");
    int64_t start = platform_ms();
    sound_tone(440, 2000000000, 75, false);
    EXPECT_LT(platform_ms() - start, 1000);
    EXPECT_EQ(reports, 1);
}

TEST_F(SoundLayerTest, BreakKeyEndsTheWaitForAFullQueue) {
    // One note sounds and SOUND_QUEUE_SIZE - 1 wait: the queue is full.
    for (int i = 0; i < SOUND_QUEUE_SIZE; ++i) sound_tone(440, 10000, 75, true);
    con.feed("\x03");
    int64_t start = platform_ms();
    sound_tone(440, 10000, 75, true);  // the queue is full: this one waits for a slot
    EXPECT_LT(platform_ms() - start, 1000);
    EXPECT_EQ(reports, 1);
}

TEST_F(SoundLayerTest, ForegroundToneWaitsItsLength) {
    int64_t start = platform_ms();
    sound_tone(0, 120, 75, false);
    sound_beep();
    int64_t took = platform_ms() - start;
    EXPECT_GE(took, 245);
    EXPECT_LT(took, 2000);
    EXPECT_EQ(reports, 0);
}

// Tones fed in slices as the clock goes on reach the output whole, one after another, each
// as long as its milliseconds say from where it starts in the stream.
TEST_F(SoundLayerTest, OutputGetsEveryToneWholeAndInOrder) {
    sound.out = &capture_driver;
    sound_tone(1000, 123, 60, false);
    sound_tone(0, 7, 60, false);
    for (int i = 0; i < 3; ++i) sound_tone(440 + i, 41, 75, true);
    while (queue_pending() || voice_end() > platform_ms()) {
        sound_service();
        platform_sleep_ms(5);
    }
    std::vector<int16_t> want = reference(1000, 60, 0, 123);
    for (auto piece : {reference(0, 60, 123, 7), reference(440, 75, 130, 41), reference(441, 75, 171, 41),
                       reference(442, 75, 212, 41)})
        want.insert(want.end(), piece.begin(), piece.end());
    EXPECT_EQ(captured.size(), static_cast<size_t>(253 * SOUND_RATE / 1000));
    EXPECT_TRUE(captured == want);
    sound.out = nullptr;
}

}  // namespace
