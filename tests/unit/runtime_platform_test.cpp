/*
 * Exercises the platform layer against the real system and then the log file. The platform tests
 * check properties that hold on any run, such as ranges, repeats and lower bounds, because clock,
 * date and random values differ. The log test writes through both logging calls and reads the end
 * of the file back with log_tail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "runtime/logfile.h"
#include "runtime/platform.h"

namespace {

TEST(Platform, ClockRunsAt91UnitsPerSecond) {
    int32_t start = platform_clock();
    platform_sleep_ms(220);
    int32_t elapsed = platform_clock() - start;
    // 0.22 * 91 is 20.02; one unit less is allowed because both clock readings are whole numbers.
    EXPECT_GE(elapsed, 19);  // 0.22 s is 20 units
    EXPECT_LE(elapsed, 30);
}

TEST(Platform, SeededSequencesRepeat) {
    int32_t first[5], second[5];
    platform_seed(1234);
    for (int32_t& x : first) x = platform_random();
    platform_seed(1234);
    for (int32_t& x : second) x = platform_random();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(first[i], second[i]);
    platform_seed(1235);
    EXPECT_NE(platform_random(), first[0]);
    for (int i = 0; i < 1000; ++i) {
        int32_t x = platform_random();
        ASSERT_GE(x, 0);
    }
}

TEST(Platform, Environment) {
    platform_putenv("VN_TEST_VAR=abc");
    EXPECT_STREQ(platform_getenv("VN_TEST_VAR"), "abc");
    platform_putenv("VN_TEST_VAR=");
    EXPECT_STREQ(platform_getenv("VN_TEST_VAR"), "");
    // Without an equals sign the variable is removed, while "VN_TEST_VAR=" above keeps it with an
    // empty value.
    platform_putenv("VN_TEST_VAR");
    EXPECT_EQ(platform_getenv("VN_TEST_VAR"), nullptr);
}

TEST(Platform, CommandInterpreter) {
    EXPECT_EQ(platform_system("exit 3"), 3);
    std::string out = platform_capture("i=0; while [ $i -lt 3000 ]; do echo line$i; i=$((i+1)); done");
    // The loop prints 25890 bytes, so a capture cut at a small fixed buffer would fail here.
    EXPECT_GT(out.size(), 20000u);
    EXPECT_EQ(out.substr(out.size() - 9), "line2999\n");
    PlatformTime t = platform_local_time();
    EXPECT_GE(t.mon, 0);
    EXPECT_LE(t.mon, 11);
    EXPECT_GE(t.year, 120);
}

std::string log_tail(size_t n) {
    FILE* f = fopen("/tmp/vn.log", "rb");
    if (!f) return "";
    std::string all;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, f)) > 0) all.append(chunk, got);
    fclose(f);
    return all.size() > n ? all.substr(all.size() - n) : all;
}

TEST(LogFile, AppendsToTheEnd) {
    // The process id helps tell this run's lines from older ones in the same log.
    std::string mark = "vn-log-test " + std::to_string(getpid());
    logfile_write((mark + " first\n").c_str());
    logfile_printf("%s second %d\n", mark.c_str(), 2);
    std::string expected = mark + " first\n" + mark + " second 2\n";
    EXPECT_EQ(log_tail(expected.size()), expected);
    struct stat st;
    // lstat does not follow links, so a symbolic link at this path would fail the next check.
    ASSERT_EQ(lstat("/tmp/vn.log", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

}  // namespace
