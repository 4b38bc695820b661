/*
 * Assembles small bytecode programs by hand, runs listing_write over them and checks the text it
 * prints, whole in two tests and by fragments where the code is damaged. A test first appends
 * instructions to the fixture's buffer and then calls list(), which points the global exec at that
 * buffer and reads the listing back through a temporary file. Because exec is shared by the whole
 * process, the fixture saves it before a test and restores it afterwards. The numbers beside the
 * codebuf calls are byte offsets and must agree with the eight-digit offsets in the expected text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "compiler/codebuf.h"
#include "executor/exec_state.h"
#include "executor/listing.h"

namespace {

// Lists hand-made code through the executor state, as -s does after image_load.
class Listing : public testing::Test {
protected:
    CodeBuffer code{};
    // Label 1 sits at position 7, which shows up twice in the expected text: in the label table
    // and as the jump target of GOSUB ID 1.
    int32_t labels[2] = {0, 7};
    ExecState saved{};

    void SetUp() override {
        saved = exec;
        codebuf_create(&code);
    }
    // Restoring exec also drops the pointers to code.bytes and labels that list() stored in it;
    // they would dangle once this fixture is gone.
    void TearDown() override {
        codebuf_destroy(&code);
        exec = saved;
    }

    // Call this after the last codebuf_put, because the bytes and the size are taken from the
    // buffer here and later additions would not be seen. A null source_path means a listing
    // without source text.
    std::string list(const char* source_path) {
        exec.code = code.bytes;
        exec.code_size = static_cast<uint32_t>(code.used);
        exec.var_count = 20;
        exec.labels = labels;
        exec.label_count = 2;
        // A start other than 0 makes the check below meaningful: a listing that walked the code
        // from 0 and left the position there would fail it.
        exec.pc = 3;
        FILE* out = tmpfile();
        listing_write(source_path, out);
        EXPECT_EQ(exec.pc, 3u);  // the executor's position is given back
        std::string text;
        rewind(out);
        // c is an int so that EOF stays distinct from a real byte of 0x80 or above, such as the
        // 0xC8 that one expected line contains.
        for (int c; (c = fgetc(out)) != EOF;) text += static_cast<char>(c);
        fclose(out);
        return text;
    }
};

// A printf format whose one open value is the program size. The 20 variables, 2 labels and label
// positions are written out, so they must change together with list() and labels.
const char* const header =
    "Program size   = %d\nVariable-count = 20\nLabel-count    = 2\n\n=== Label-table ===\n"
    "0 = 0\n1 = 7\n\n=== Code ===\n";

// The filled header is a little over 100 characters. snprintf would cut anything beyond 255, so a
// much longer header needs a larger buffer.
std::string with_size(int size) {
    char buffer[256];
    snprintf(buffer, sizeof buffer, header, size);
    return buffer;
}

TEST_F(Listing, SourceLinesAndSimpleCodes) {
    std::string path = testing::TempDir() + "listing_src.bas";
    FILE* f = fopen(path.c_str(), "w");
    fputs("PRINT \"A\"\nGOSUB X\n", f);
    fclose(f);
    codebuf_put_code_u32(&code, BC_TLN, 1);       // 0
    codebuf_put_byte(&code, BC_PRINT);            // 5
    // A text takes one code byte, four length bytes and its characters: 6 + 1 + 4 + 1 = 12, the
    // offset of the next code.
    codebuf_put_text(&code, BC_STR, "A");         // 6
    codebuf_put_eoc(&code);                       // 12
    codebuf_put_code_u32(&code, BC_TLN, 2);       // 13
    codebuf_put_code_u32(&code, BC_GOSUB, 1);     // 18
    // The source has two lines, so the markers for 0 and 3 have no text to show and are listed
    // without the quoted line that markers 1 and 2 get.
    codebuf_put_code_u32(&code, BC_TLN, 0);       // 23
    codebuf_put_code_u32(&code, BC_TLN, 3);       // 28
    codebuf_put_byte(&code, BC_STOP);             // 33
    EXPECT_EQ(list(path.c_str()),
              with_size(34) +
                  "00000000: 0C * --LINE: 1\n\n1: PRINT \"A\"\n\n"
                  "00000005: 25 % PRINT \n"
                  "00000006: 03 * $str \"A\"\n"
                  "00000012: 0F * --EOC\n"
                  "00000013: 0C * --LINE: 2\n\n2: GOSUB X\n\n"
                  "00000018: 3E > GOSUB ID 1 = JMP 7 \n"
                  "00000023: 0C * --LINE: 0\n"
                  "00000028: 0C * --LINE: 3\n"
                  "00000033: 24 $ STOP \n");
    remove(path.c_str());
}

// Walks through the operand layouts one after another. The listing advances by the length of each
// instruction, so a wrong length for one of them shifts the offsets of those that follow. The
// source path cannot be opened, and the listing must still be complete.
TEST_F(Listing, OperandsOfEveryForm) {
    codebuf_put_func(&code, BC_F_LEFT);            // 0
    codebuf_put_byte(&code, BC_LPR);               // 5
    codebuf_put_code_u32(&code, BC_VAR, 18);       // 6
    codebuf_put_byte(&code, BC_SEP);               // 11
    codebuf_put_byte(&code, ',');
    codebuf_put_int(&code, -2);                    // 13
    codebuf_put_byte(&code, BC_RPR);               // 18
    codebuf_put_byte(&code, BC_PUSH_RESULT);       // 19
    codebuf_put_real(&code, 1.5);                  // 20
    codebuf_put_byte(&code, BC_POP_LEFT);          // 29
    codebuf_put_byte(&code, BC_ADD);               // 30
    codebuf_put_byte(&code, '+');
    codebuf_put_byte(&code, BC_SEP);               // 32
    // Byte 9 is a tab, which would upset the layout, so the expected line shows '?' where the
    // comma above is shown as itself.
    codebuf_put_byte(&code, 9);
    // A control code is nine bytes: the code and two 32-bit values, 34 + 9 = 43. WHILE lists the
    // second value first, hence IP1 50 IP2 40.
    codebuf_put_ctrl(&code, BC_WHILE, 40, 50);     // 34
    codebuf_put_code_u32(&code, BC_GOTO, 99);      // 43
    codebuf_put_byte(&code, 2);
    codebuf_put_byte(&code, BC_EXIT);              // 49
    codebuf_put_byte(&code, BC_FORSEP);
    codebuf_put_byte(&code, BC_EXIT);              // 51
    codebuf_put_byte(&code, 0);
    codebuf_put_proc(&code, BC_P_CLS);             // 53
    codebuf_put_ctrl(&code, BC_UDF, 120, 19);      // 58
    // 0xFFFFFFFF stands for no return variable: the UDP line ends after its address, while the UDF
    // line above also lists RVID 19.
    codebuf_put_ctrl(&code, BC_UDP, 130, 0xFFFFFFFF);  // 67
    codebuf_put_ctrl(&code, BC_USE, 80, 90);       // 76
    // After the count come five bytes per parameter: a flag byte and a little-endian id. Flag 0x80
    // puts an & before the id, so the two entries read &17 and 18.
    const uint8_t param[] = {BC_PARAM, 2, 0x80, 17, 0, 0, 0, 1, 18, 0, 0, 0};  // 85
    codebuf_put_bytes(&code, param, sizeof param);
    // Unlike PARAM, the entries have no flag byte: a count, then four bytes per id, 1 + 1 + 4 = 6
    // bytes.
    const uint8_t crv[] = {BC_CRV, 1, 19, 0, 0, 0};  // 97
    codebuf_put_bytes(&code, crv, sizeof crv);
    // Nineteen bytes in all: nine for the control code, one for the jump kind, one for the count
    // and four for each of the two targets, so 103 + 19 = 122.
    codebuf_put_ctrl(&code, BC_ONJMP, 140, 0);     // 103
    codebuf_put_byte(&code, BC_GOSUB);
    codebuf_put_byte(&code, 2);
    codebuf_put_u32(&code, 200);
    codebuf_put_u32(&code, 300);
    codebuf_put_code_u32(&code, BC_OPTION, 1);     // 122: option 1, value 0
    codebuf_put_byte(&code, 0);
    codebuf_put_byte(&code, BC_FUNC);              // 128
    codebuf_put_byte(&code, BC_RET);               // 129
    codebuf_put_byte(&code, BC_FILEPRINT);         // 130
    codebuf_put_byte(&code, BC_APPENDSEP);         // 131
    codebuf_put_ext_func(&code, 1, 2);             // 132
    codebuf_put_byte(&code, 200);                  // 141: no name
    codebuf_put_byte(&code, BC_LINEINPUT);         // 142
    EXPECT_EQ(list("/nonexistent/dir/x.bas"),
              with_size(143) +
                  "00000000: 12 * $bfn 529: LEFT \n"
                  "00000005: 0D * $lpr (\n"
                  "00000006: 0A * $var ID 18 \n"
                  "00000011: 0B * $sep ',' \n"
                  "00000013: 01 * $i32 VAL -2 \n"
                  "00000018: 0E * $rpr )\n"
                  "00000019: 10 * PUSH RESULT\n"
                  "00000020: 02 * $r64 VAL 1.500000 \n"
                  "00000029: 11 * POP LEFT\n"
                  "00000030: 06 * $add DATA 43 '+' \n"
                  "00000032: 0B * $sep '?' \n"
                  "00000034: 3A : WHILE IP1 50 IP2 40 \n"
                  "00000043: 2F / GOTO = JMP 99 POPs 2\n"
                  "00000049: 40 @ EXIT FOR-SEP\n"
                  "00000051: 40 @ EXIT AUTO\n"
                  "00000053: 13 * $bpc 256: CLS \n"
                  "00000058: 14 * CALL UDF 120, RVID: 19\n"
                  "00000067: 15 * CALL UDP 130\n"
                  "00000076: 53 S USE 80 EXIT 90\n"
                  "00000085: 1A * PARAM = 2: &17 18 \n"
                  "00000097: 18 * CRVAR = 1: 19 \n"
                  "00000103: 4F O ON GOSUB CNT 2\n"
                  "      NEXT IP 140\n"
                  "       JMP IP 200\n"
                  "       JMP IP 300\n"
                  "ON GOSUB EXPR:\n"
                  "00000122: 69 i OPTION  OPT(1) = 0\n"
                  "00000128: 1C * === FUNCTION ===\n"
                  "00000129: 19 * === UDP/F RET ===\n"
                  "00000130: 5C \\ FILE PRINT\n"
                  "00000131: 59 Y \n"
                  "00000132: 16 * $extfn 1:2 ()\n"
                  "00000141: C8 \xC8 \n"
                  "00000142: 5D ] LINE INPUT\n");
}

// Only one of the four length bytes is present. The tests look for fragments because what follows
// the opening quote is left open; what matters is that the call returns and the instruction before
// the damage is listed in full.
TEST_F(Listing, DamagedCodeEndsTheListing) {
    codebuf_put_byte(&code, BC_PRINT);
    codebuf_put_byte(&code, BC_STR);  // length operand cut off
    codebuf_put_byte(&code, 5);
    std::string text = list(nullptr);
    EXPECT_NE(text.find("00000000: 25 % PRINT \n"), std::string::npos);
    EXPECT_NE(text.find("00000001: 03 * $str \""), std::string::npos);
}

}  // namespace
