// Captures the error frames of the runtime instead of sending them to the console.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/errors.h"
#include "runtime/platform.h"

inline std::string& runtime_captured() {
    static std::string text;
    return text;
}

inline void runtime_capture_write(const char* text) { runtime_captured() += text; }

// Installs the capture and clears the run state around each test.
class RuntimeCapture : public ::testing::Test {
protected:
    void SetUp() override {
        saved_hook_ = runtime_console.write;
        runtime_console.write = runtime_capture_write;
        runtime_captured().clear();
        run_state = 0;
    }
    void TearDown() override {
        runtime_console.write = saved_hook_;
        run_state = 0;
    }
    // The message of the last frame (the line after "Description:"), or "" without a frame.
    static std::string last_message() {
        const std::string& t = runtime_captured();
        const std::string marker = "Description:\x1b[0m\n";
        size_t at = t.rfind(marker);
        if (at == std::string::npos) return "";
        at += marker.size();
        size_t end = t.find("\n\x1b[80m\x1b[0m", at);
        return t.substr(at, end - at);
    }

private:
    void (*saved_hook_)(const char*) = nullptr;
};
