/*
 * Raises errors of the runtime and compares the frames they produce, byte for byte or by message
 * alone. The fixture redirects the console hook into one string, and last_message picks the newest
 * frame out of it, so a test may raise several errors in a row. Fatal errors end the process, so
 * they run in child processes and are matched on standard error instead.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "runtime/errors.h"
#include "runtime_capture.h"

namespace {

using ErrorTest = RuntimeCapture;

TEST_F(ErrorTest, RuntimeFrameIsExact) {
    strcpy(run_file_name, "t.bas");
    run_line = 3;
    err_division_by_zero();
    EXPECT_EQ(run_state, RS_ERROR);
    EXPECT_EQ(runtime_captured(),
              "\n\x1b[0m\x1b[80m\n"
              "\x1b[7m * RT-ERROR AT t.bas:3 * \x1b[0m\a\n\n"
              "\x1b[4mDescription:\x1b[0m\nDivision by zero\n"
              "\x1b[80m\x1b[0m");
    // The fixture resets run_state but not run_line, so the test puts the line back itself.
    run_line = 0;
}

TEST_F(ErrorTest, CompileFrameUsesTheCompilerPosition) {
    auto saved_section = error_compile_section;
    auto saved_line = error_compile_line;
    compile_failed = 0;
    error_compile_section = [] { return "Tools"; };
    error_compile_line = [] { return 17; };
    error_compile("Unknown keyword %s", "FOO");
    error_compile_section = saved_section;
    error_compile_line = saved_line;
    EXPECT_EQ(compile_failed, 1);
    EXPECT_NE(runtime_captured().find("\x1b[7m * COMP-ERROR AT Tools:17 * \x1b[0m\a\n\n"), std::string::npos);
    EXPECT_EQ(last_message(), "Unknown keyword FOO");
    // A compile error is reported through compile_failed alone and leaves the run state as it was.
    EXPECT_EQ(run_state, 0);
    compile_failed = 0;
}

// Of 5000 characters, 1023 survive in a runtime message and 4095 in a compile message, which
// leaves one byte for the terminator in buffers of 1024 and 4096.
TEST_F(ErrorTest, MessagesAreCutToTheirBuffers) {
    std::string longer(5000, 'x');
    error_runtime("%s", longer.c_str());
    EXPECT_EQ(last_message().size(), 1023u);
    error_compile("%s", longer.c_str());
    EXPECT_EQ(last_message().size(), 4095u);
    compile_failed = 0;
}

TEST_F(ErrorTest, ErrorsWhileStoppedStillPrintAndSetTheState) {
    run_state = RS_STOPPED;
    err_stack_overflow();
    EXPECT_EQ(run_state, RS_ERROR);
    EXPECT_EQ(last_message(), "Stack overflow");
}

TEST_F(ErrorTest, SystemErrorIsUpperCased) {
    error_system(ENOENT);
    std::string expected = "FS(2): ";
    // Only a to z are shifted, by the ASCII distance of 32 between the cases.
    for (const char* p = strerror(ENOENT); *p; ++p) expected += (*p >= 'a' && *p <= 'z') ? char(*p - 32) : *p;
    EXPECT_EQ(last_message(), expected);
    EXPECT_EQ(last_message(), "FS(2): NO SUCH FILE OR DIRECTORY");
}

TEST_F(ErrorTest, MessagesWithArguments) {
    struct {
        void (*raise)();
        const char* text;
    } cases[] = {
        {[] { err_params_format("IS"); }, "Parameters count/format error (IS)"},
        {[] { err_param_byref(2); }, "Parameter 2 cannot BYREF"},
        {[] { err_no_separator("','"); }, "No separator found (missing ',')"},
        {[] { err_polyline(3, 4); }, "Parsing polyline: type mismatch! (element: 3, info: 4)"},
        {[] { err_internal_syntax("exec", 7); }, "exec (7): Syntax error!\n"},
        {[] { err_internal_missing_rpr("eval", 1); }, "eval (1): Missing ')'.\n"},
        {[] { err_internal_dimension("eval", 2); }, "eval (2): Dimension error.\n"},
        {[] { err_internal_missing_sep("args", 3, ','); }, "args (3): Syntax error. Missing separator ','.\n"},
        {[] { err_internal_params("proc", 4); }, "proc (4): Parameters error.\n"},
        {err_vfs_bad_file_number, "VFS: Bad file number (Use OPEN)"},
    };
    // Frames pile up in the capture, and each check reads the newest. Messages that end in a
    // newline keep it, because last_message cuts at the newline directly before the closing escape
    // sequence.
    for (const auto& c : cases) {
        c.raise();
        EXPECT_EQ(last_message(), c.text);
    }
}

TEST(ErrorDeathTest, FatalGoesToStandardErrorWithStatusOne) {
    EXPECT_EXIT(error_fatal("can't open %s\n", "x.bas"), ::testing::ExitedWithCode(1),
                "^\n\nPANIC: can't open x.bas\n\a\n\n$");
}

// The exit handler prints what it finds in the flag, so setting the flag after the call to exit
// would give "flag clear" and fail the match.
TEST(ErrorDeathTest, FatalSetsTheFlagBeforeExitHandlersRun) {
    EXPECT_EXIT(
        {
            atexit([] { fputs(fatal_stop_flag ? "flag set" : "flag clear", stderr); });
            error_fatal("boom");
        },
        ::testing::ExitedWithCode(1), "flag set");
}

}  // namespace
