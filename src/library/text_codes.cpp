/*
 * Formats 32-bit integers as octal, hexadecimal or binary digits and builds the console escape
 * sequences for text attributes and cursor columns.
 */
#include <cstdio>

#include "library/text_ops.h"

std::string text_octal(int32_t n)
{
    char buf[16];
    // The step through uint32_t keeps a negative n from being sign-extended where long has 64
    // bits: -1 gives 37777777777.
    std::snprintf(buf, sizeof buf, "%lo", static_cast<unsigned long>(static_cast<uint32_t>(n)));
    return buf;
}

std::string text_hex(int32_t n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%lX", static_cast<unsigned long>(static_cast<uint32_t>(n)));
    return buf;
}

std::string text_binary(int32_t n)
{
    std::string out(32, '0');
    uint32_t u = static_cast<uint32_t>(n);
    // Bit 0 lands at index 31, so 5 gives 29 zeros followed by 101.
    for (int bit = 0; bit < 32; ++bit)
        if (u & (1u << bit))
            out[31 - bit] = '1';
    return out;
}

namespace {

struct AttributeCode {
    int32_t n;
    const char* code;
};

const AttributeCode attribute_codes[] = {
    {0, "\x1b[0m"},  {1, "\x1b[1m"},  {-1, "\x1b[21m"}, {2, "\x1b[4m"},
    {-2, "\x1b[24m"}, {3, "\x1b[7m"}, {-3, "\x1b[27m"},
};

} // namespace

std::string text_attribute(int32_t n)
{
    for (const AttributeCode& a : attribute_codes)
        if (a.n == n)
            return a.code;
    char buf[16];
    // The last digit is carried over, so 85 gives code 85; a number outside the table and both
    // ranges gives the empty text.
    if (n >= 80 && n <= 89)
        std::snprintf(buf, sizeof buf, "\x1b[8%dm", n - 80);
    else if (n >= 90 && n <= 99)
        std::snprintf(buf, sizeof buf, "\x1b[9%dm", n - 90);
    else
        return {};
    return buf;
}

std::string text_column(int32_t n)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "\x1b[%dG", n);
    return buf;
}
