/*
 * Checks the byte layout that the code buffer and the program image produce, mostly by exact
 * offsets and sizes. The buffer tests write instructions and read the raw bytes back, following
 * used and capacity as the block grows. The instruction length test covers the same encodings from
 * the reader's side. The image tests build a whole image from a code buffer and a label table, and
 * lock it before looking at its bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compiler/codebuf.h"
#include "compiler/image.h"

namespace {

// Pairs codebuf_create with codebuf_destroy, so a test that leaves early through a failed ASSERT
// still frees its buffer.
struct Buffer {
    CodeBuffer b{};
    Buffer() { codebuf_create(&b); }
    ~Buffer() { codebuf_destroy(&b); }
};

// Calls create and destroy directly, because the state after codebuf_destroy must be inspected
// too.
TEST(CodeBuffer, CreateDestroy) {
    CodeBuffer b{};
    codebuf_create(&b);
    EXPECT_EQ(b.capacity, 1024);
    EXPECT_EQ(b.used, 0);
    EXPECT_EQ(b.read_pos, 0);
    ASSERT_NE(b.bytes, nullptr);
    codebuf_destroy(&b);
    EXPECT_EQ(b.block, 0);
    EXPECT_EQ(b.bytes, nullptr);
    EXPECT_EQ(b.capacity, 0);
    EXPECT_EQ(b.used, 0);
}

TEST(CodeBuffer, OperandsAreLittleEndian) {
    Buffer t;
    codebuf_put_int(&t.b, -2);
    codebuf_put_real(&t.b, 1.5);
    codebuf_put_func(&t.b, BC_F_LEFT);
    codebuf_put_ext_proc(&t.b, 7, 0x01020304);
    codebuf_put_ctrl(&t.b, BC_WHILE, 0, 0);
    // One opcode byte plus operands for each instruction, 37 bytes in all. They start at offsets
    // 0, 5, 14, 19 and 28, which the checks below rely on.
    ASSERT_EQ(t.b.used, 5 + 9 + 5 + 9 + 9);
    const uint8_t expected_int[] = {BC_I32, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(memcmp(t.b.bytes, expected_int, 5), 0);
    EXPECT_EQ(t.b.bytes[5], BC_R64);
    EXPECT_EQ(bc_read_f64(t.b.bytes + 6), 1.5);
    EXPECT_EQ(t.b.bytes[6 + 7], 0x3F);  // high byte of 1.5 comes last
    EXPECT_EQ(t.b.bytes[14], BC_BIF);
    EXPECT_EQ(bc_read_i32(t.b.bytes + 15), 529);
    // The first operand, 7, precedes the second, and both have their low byte first.
    const uint8_t expected_ext[] = {BC_EXP, 7, 0, 0, 0, 4, 3, 2, 1};
    EXPECT_EQ(memcmp(t.b.bytes + 19, expected_ext, 9), 0);
}

TEST(CodeBuffer, GrowsInSteps) {
    Buffer t;
    // The last of these writes happens at used 1021, just under the limit of 1024 - 2, so the
    // capacity has not changed yet.
    for (int i = 0; i < 1022; ++i) codebuf_put_byte(&t.b, static_cast<uint8_t>(i));
    EXPECT_EQ(t.b.capacity, 1024);
    codebuf_put_byte(&t.b, 0xAA);  // used 1022 >= capacity - 2
    EXPECT_EQ(t.b.capacity, 2048);
    EXPECT_EQ(t.b.used, 1023);
    // The earlier bytes must survive the move to the larger block.
    for (int i = 0; i < 1022; ++i) EXPECT_EQ(t.b.bytes[i], static_cast<uint8_t>(i));
    EXPECT_EQ(t.b.bytes[1022], 0xAA);

    Buffer u;
    std::string big(3000, 'x');
    codebuf_put_text(&u.b, BC_STR, big.c_str());
    // One opcode byte, four length bytes and 3000 characters. A single write may need several
    // steps of 1024 at once, hence the multiple checked below.
    EXPECT_EQ(u.b.used, 3005);
    EXPECT_GE(u.b.capacity, 3005);
    EXPECT_EQ(u.b.capacity % 1024, 0);
    EXPECT_EQ(bc_read_u32(u.b.bytes + 1), 3000u);
    EXPECT_EQ(u.b.bytes[3004], 'x');

    Buffer v;
    codebuf_put_bytes(&v.b, big.data(), 2500);
    // Raw bytes get no opcode or length in front, so the next instruction starts at index 2500.
    EXPECT_EQ(v.b.used, 2500);
    EXPECT_GE(v.b.capacity, 2500);
    codebuf_put_eoc(&v.b);
    EXPECT_EQ(v.b.bytes[2500], BC_EOC);
}

TEST(CodeBuffer, TextLengthKeepsLow16Bits) {
    Buffer t;
    // 65539 characters leave 3 in the low 16 bits. The text written is cut to match, so used is 1
    // + 4 + 3 = 8 and the stored length still leads to the next instruction.
    std::string big(65536 + 3, 'y');
    codebuf_put_text(&t.b, BC_STR, big.c_str());
    EXPECT_EQ(bc_read_u32(t.b.bytes + 1), 3u);
    EXPECT_EQ(t.b.used, 8);
}

TEST(CodeBuffer, QuotedStrings) {
    Buffer t;
    const char* src = "\"abc\" + 1";
    const char* after = codebuf_put_quoted(&t.b, src);
    // The returned pointer is behind the closing quote: two quotes and three letters make 5. The
    // quotes themselves are not stored.
    EXPECT_EQ(after, src + 5);
    ASSERT_EQ(t.b.used, 8);
    EXPECT_EQ(t.b.bytes[0], BC_STR);
    EXPECT_EQ(bc_read_u32(t.b.bytes + 1), 3u);
    EXPECT_EQ(memcmp(t.b.bytes + 5, "abc", 3), 0);

    const char* empty = "\"\"";
    EXPECT_EQ(codebuf_put_quoted(&t.b, empty), empty + 2);
    // An empty string still takes its opcode and a zero length, 5 bytes.
    EXPECT_EQ(t.b.used, 8 + 5);

    const char* open = "\"abc";
    // Without a closing quote the scan stops at the terminating NUL, four characters in.
    EXPECT_EQ(codebuf_put_quoted(&t.b, open), open + 4);
    EXPECT_EQ(t.b.used, 13);  // nothing written
}

TEST(CodeBuffer, PokeAppendResize) {
    Buffer a, b;
    codebuf_put_byte(&a.b, 1);
    codebuf_put_byte(&a.b, 2);
    codebuf_poke(&a.b, 1, 9);
    codebuf_poke(&a.b, 5, 9);  // past what was written: refused
    codebuf_put_byte(&b.b, 3);
    codebuf_append(&a.b, &b.b);
    // Appending sizes the block to both contents plus 4 spare bytes, not to a multiple of 1024.
    EXPECT_EQ(a.b.capacity, 2 + 1 + 4);
    ASSERT_EQ(a.b.used, 3);
    const uint8_t expected[] = {1, 9, 3};
    EXPECT_EQ(memcmp(a.b.bytes, expected, 3), 0);
    codebuf_put_u32(&a.b, 0xDEADBEEF);  // grows again past the exact size
    EXPECT_EQ(a.b.used, 7);
    EXPECT_EQ(bc_read_u32(a.b.bytes + 3), 0xDEADBEEFu);
    // Shrinking cuts used down to the new size.
    codebuf_resize(&a.b, 2);
    EXPECT_EQ(a.b.used, 2);
}

TEST(InstructionLength, EveryLayout) {
    // A byte string holds the code because opcodes and operands may contain zeros, and its length
    // is kept apart from them.
    struct Case {
        std::basic_string<uint8_t> code;
        int32_t length;
    };
    auto u32 = [](uint32_t v) {
        uint8_t b[4];
        bc_write_u32(b, v);
        return std::basic_string<uint8_t>(b, 4);
    };
    using S = std::basic_string<uint8_t>;
    // Variable layouts take their length from a count in the code. BC_STR with 7 characters is 1 +
    // 4 + 7 = 12, BC_CRV with 3 entries is 2 + 3 * 4 = 14, and BC_PARAM with 2 is 2 + 2 * 5 = 12.
    // BC_ONJMP has 11 fixed bytes and 4 more per target, so 3 targets give 23.
    const Case cases[] = {
        {S{BC_I32}, 5},        {S{BC_R64}, 9},          {S{BC_STR} + u32(0), 5},
        {S{BC_STR} + u32(7), 12}, {S{BC_LOG}, 2},       {S{BC_CMP}, 2},
        {S{BC_ADD}, 2},        {S{BC_MUL}, 2},          {S{BC_POW}, 2},
        {S{BC_UNR}, 2},        {S{BC_VAR}, 5},          {S{BC_SEP}, 2},
        {S{BC_TLN}, 5},        {S{BC_BIF}, 5},          {S{BC_BIP}, 5},
        {S{BC_UDF}, 9},        {S{BC_UDP}, 9},          {S{BC_EXF}, 9},
        {S{BC_EXP}, 9},        {S{BC_CRV, 0}, 2},       {S{BC_CRV, 3}, 14},
        {S{BC_PARAM, 0}, 2},   {S{BC_PARAM, 2}, 12},    {S{BC_GOTO}, 6},
        {S{BC_IF}, 9},         {S{BC_ELSE}, 9},         {S{BC_ELIF}, 9},
        {S{BC_ENDIF}, 9},      {S{BC_FOR}, 9},          {S{BC_NEXT}, 9},
        {S{BC_WHILE}, 9},      {S{BC_WEND}, 9},         {S{BC_REPEAT}, 9},
        {S{BC_UNTIL}, 9},      {S{BC_USE}, 9},          {S{BC_GOSUB}, 5},
        {S{BC_RESTORE}, 5},    {S{BC_EXIT}, 2},         {S{BC_OPTION}, 6},
        {S{BC_ONJMP} + u32(0) + u32(0) + S{BC_GOTO, 0}, 11},
        {S{BC_ONJMP} + u32(0) + u32(0) + S{BC_GOSUB, 3}, 23},
        {S{BC_PRINT}, 1},      {S{BC_EOC}, 1},          {S{BC_LPR}, 1},
        {S{BC_PUSH_RESULT}, 1}, {S{BC_FILEPRINT}, 1},   {S{BC_LABEL}, 1},
    };
    for (const auto& c : cases) {
        // Many cases list only the opcode; the zero padding supplies their operands and keeps
        // reads inside the string.
        S padded = c.code + S(16, 0);
        EXPECT_EQ(bc_instr_length(padded.data()), c.length) << "code " << int(c.code[0]);
    }
}

TEST(ProgramImageLayout, HeaderLabelsAndCode) {
    Buffer code;
    codebuf_put_code_u32(&code.b, BC_TLN, 1);
    codebuf_put_byte(&code.b, BC_STOP);
    // Label addresses are offsets into the code: 5 is where BC_STOP lies, behind the 5 bytes of
    // BC_TLN, and 6 is the end of the code.
    const int32_t labels[] = {6, 0, 5};
    ProgramImage* image = image_build(&code.b, labels, 3, 19, code.b.used);
    ASSERT_NE(image, nullptr);
    uint8_t* d = image_lock(image);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d[0], 'V');
    EXPECT_EQ(d[1], 0);
    EXPECT_EQ(d[2] | d[3] << 8, 1);
    EXPECT_EQ(bc_read_u32(d + 4), 0x0801u);
    EXPECT_EQ(bc_read_u32(d + 8), 5u);
    // Header of 64 bytes, three labels of 4 bytes each, then 6 bytes of code.
    EXPECT_EQ(bc_read_u32(d + 12), 64u + 12u + 6u);
    EXPECT_EQ(image_code_length(image), 6);
    EXPECT_EQ(image_variable_count(image), 19);
    EXPECT_EQ(image_label_count(image), 3);
    EXPECT_EQ(image_data_start(image), 6);  // no DATA: the code length
    for (int i = 32; i < 64; ++i) EXPECT_EQ(d[i], 0) << i;
    EXPECT_EQ(image_label_address(image, 0), 6);
    EXPECT_EQ(image_label_address(image, 2), 5);
    // The code follows the label table, at 64 + 12.
    EXPECT_EQ(image_code(image) - d, 76);
    EXPECT_EQ(image_code(image)[0], BC_TLN);
    EXPECT_EQ(image_code(image)[5], BC_STOP);
    // The block is 4 bytes larger than the total recorded in the header.
    EXPECT_EQ(MemPtrSize(d), 64 + 12 + 6 + 4);
    image_free(image);
}

TEST(ProgramImageLayout, NoLabels) {
    Buffer code;
    codebuf_put_byte(&code.b, BC_STOP);
    ProgramImage* image = image_build(&code.b, nullptr, 0, 17, 1);
    image_lock(image);
    // With no labels the code starts right behind the header, and the recorded total is 64 + 1.
    EXPECT_EQ(image_code(image) - image->data, 64);
    EXPECT_EQ(bc_read_u32(image->data + 12), 65u);
    image_unlock(image);
    // image->data is valid only while the image is locked, so both reads above come before the
    // unlock.
    EXPECT_EQ(image->data, nullptr);
    image_free(image);
}

}  // namespace
