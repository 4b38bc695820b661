// Libraries opened on first use: all functions bound or none, and a failure kept with its reason.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "devices/dynlib.h"

namespace {

using Unary = double (*)(double);

TEST(DynLib, BindsEveryFunctionOnce) {
    Unary cosine = nullptr;
    // The table holds the slot's address, so loading writes the function pointer straight into the
    // local variable.
    const DynSymbol symbols[] = {{"cos", &cosine}};
    DynLib lib = {.file = "libm.so.6", .symbols = symbols, .symbol_count = std::size(symbols)};
    ASSERT_TRUE(dynlib_load(lib)) << lib.reason;
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    // A repeated call on a loaded library must still answer true.
    EXPECT_TRUE(dynlib_load(lib));
}

TEST(DynLib, FailuresLeaveEverySlotEmptyAndAreNotRetried) {
    struct Case {
        const char* file;
        const char* missing;  // the name the reason must mention
    };
    // The first case fails at the file itself. In the second the file and cos exist, but the other
    // function does not.
    const Case cases[] = {{"libvn-no-such-library.so.0", "libvn-no-such-library.so.0"},
                          {"libm.so.6", "vn_no_such_function"}};
    for (const Case& c : cases) {
        Unary cosine = nullptr, other = nullptr;
        // With cos listed first, a loader that fills slots as it goes would leave it set when the
        // second lookup fails.
        const DynSymbol symbols[] = {{"cos", &cosine}, {"vn_no_such_function", &other}};
        DynLib lib = {.file = c.file, .symbols = symbols, .symbol_count = std::size(symbols)};
        EXPECT_FALSE(dynlib_load(lib)) << c.file;
        EXPECT_EQ(cosine, nullptr) << c.file;
        EXPECT_NE(std::string(lib.reason).find(c.missing), std::string::npos) << lib.reason;
        // The reason must fit on one line.
        EXPECT_EQ(std::string(lib.reason).find('\n'), std::string::npos);
        EXPECT_FALSE(dynlib_load(lib));
    }
}

}  // namespace
