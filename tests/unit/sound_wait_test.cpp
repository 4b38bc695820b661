// The waits of the sound layer: a break key read by their polls ends them and is reported.
#include <gtest/gtest.h>

#include "devices/sound.h"
#include "devices_fake_console.h"
#include "runtime/platform.h"

namespace {

int reports = 0;

class SoundWaitTest : public DeviceTest {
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
    }
    void TearDown() override {
        DeviceTest::TearDown();
        device_hooks = saved_hooks;
        unsetenv("VNSOUND");
    }
    DeviceHooks saved_hooks;
};

TEST_F(SoundWaitTest, BreakKeyEndsALongForegroundTone) {
    con.feed("\x03");
    int64_t start = platform_ms();
    sound_tone(440, 2000000000, 75, false);
    EXPECT_LT(platform_ms() - start, 1000);
    EXPECT_EQ(reports, 1);
}

TEST_F(SoundWaitTest, BreakKeyEndsTheWaitForAFullQueue) {
    // One note sounds and SOUND_QUEUE_SIZE - 1 wait: the queue is full.
    for (int i = 0; i < SOUND_QUEUE_SIZE; ++i) sound_tone(440, 10000, 75, true);
    con.feed("\x03");
    int64_t start = platform_ms();
    sound_tone(440, 10000, 75, true);  // the queue is full: this one waits for a slot
    EXPECT_LT(platform_ms() - start, 1000);
    EXPECT_EQ(reports, 1);
}

TEST_F(SoundWaitTest, ForegroundToneWaitsItsLength) {
    int64_t start = platform_ms();
    sound_tone(0, 120, 75, false);
    sound_beep();
    int64_t took = platform_ms() - start;
    EXPECT_GE(took, 245);
    EXPECT_LT(took, 2000);
    EXPECT_EQ(reports, 0);
}

}  // namespace
