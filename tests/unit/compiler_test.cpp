// The compiler from source text to program image: code shapes, symbol tables, pass 2 and
// every compile-time message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/image.h"
#include "compiler/keywords.h"
#include "compiler/scan.h"
#include "devices/device.h"
#include "runtime/process.h"
#include "runtime/errors.h"
#include "runtime/platform.h"

namespace {

// The console hook is a plain function pointer that carries no context, so the text is gathered in
// this global. It holds the output of the latest compile, because compile() clears it first.
std::string frames;
void capture_frame(const char* text) { frames += text; }

// A copy of what one compile produced. It owns its data, so it stays valid after the scanner is
// closed and the image is freed. When ok is false the image fields keep their defaults, but the
// names and the three texts are filled.
struct Compiled {
    bool ok = false;
    std::vector<uint8_t> code;      // code segment of the image
    std::vector<int32_t> labels;    // label addresses
    int32_t data_start = 0;
    int32_t variables = 0;
    std::vector<std::string> var_names;
    std::string messages;  // the Description lines of every frame, one per line
    std::string out;       // standard output (ceval messages)
    std::string err;       // standard error (pass-2 dump)
};

// ASSERT_NE returns from this function alone and needs a void return type; after a failed open the
// caller carries on.
void write_file(const std::string& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// Takes the line that follows each marker. Moving the position past the marker before searching
// again is what makes the loop advance.
std::string frame_messages(const std::string& t) {
    std::string result;
    const std::string marker = "Description:\x1b[0m\n";
    for (size_t at = t.find(marker); at != std::string::npos; at = t.find(marker, at)) {
        at += marker.size();
        size_t end = t.find('\n', at);
        // If no newline follows, end is npos and the rest of the text is taken.
        result += t.substr(at, end - at) + "\n";
    }
    return result;
}

// Cuts the text between "ERROR AT " and the next blank, which is the section and line, for example
// "Main:3".
std::string frame_places(const std::string& t) {
    std::string result;
    const std::string marker = "ERROR AT ";
    for (size_t at = t.find(marker); at != std::string::npos; at = t.find(marker, at)) {
        at += marker.size();
        result += t.substr(at, t.find(' ', at) - at) + "\n";
    }
    return result;
}

// Gives each test its own temporary working directory and a captured error console. Sources and
// include files can therefore use plain relative names, and the process-wide state that is changed
// here is put back or set anew around each test.
class CompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vn-compiler-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_NE(getcwd(saved_dir_, sizeof saved_dir_), nullptr);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        saved_hook_ = runtime_console.write;
        runtime_console.write = capture_frame;
        // Quiet mode keeps the progress lines out of standard output, which lets tests compare
        // c.out with exact text or with nothing.
        process_state.quiet_mode = 1;
        process_state.program_args[0] = '\0';
    }
    void TearDown() override {
        runtime_console.write = saved_hook_;
        // The failure flag is global, so a test that ends on a failing program must not leave it
        // set. Within one test compile() does not reset it itself; repeated compiles rely on the
        // scanner start-up calls for that.
        compile_failed = 0;
        // The directory is left before it is deleted, so the process does not end up in a working
        // directory that no longer exists.
        EXPECT_EQ(chdir(saved_dir_), 0);
        std::string cmd = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }

    // Runs the compiler steps the way the front end does; the image is inspected and freed.
    Compiled compile(const std::string& source, const char* name = "t.bas") {
        // The source goes through a real file because the scanner loads by name. The steps run in
        // a fixed order: load, pass 2, label check, image. Each of the later ones is skipped once
        // compile_failed is set, so a failing program reports messages but yields no image.
        write_file(name, source);
        frames.clear();
        Compiled c;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bc_init();
        scan_load_file(name);
        if (!compile_failed) scan_pass2();
        if (!compile_failed) scan_check_labels();
        ProgramImage* image = compile_failed ? nullptr : scan_make_image();
        // The names are copied while the scan is still open, and for failed programs too.
        for (const ScanVar& v : scan.vars) c.var_names.push_back(v.name);
        scan_close();
        // Pending console text is pushed out before the capture ends, so it counts for this
        // program and not for the next one.
        device_flush();
        fflush(stdout);
        c.out = testing::internal::GetCapturedStdout();
        c.err = testing::internal::GetCapturedStderr();
        c.messages = frame_messages(frames);
        if (image) {
            // The code pointer is used between lock and unlock, and everything needed is copied
            // before the image is freed.
            image_lock(image);
            const uint8_t* code = image_code(image);
            c.code.assign(code, code + image_code_length(image));
            for (int32_t i = 0; i < image_label_count(image); ++i) c.labels.push_back(image_label_address(image, i));
            c.data_start = image_data_start(image);
            c.variables = image_variable_count(image);
            image_unlock(image);
            image_free(image);
            c.ok = true;
        }
        return c;
    }

    // The code bytes after the line marker of `line` up to the next marker
    static std::vector<uint8_t> line_code(const Compiled& c, uint32_t line) {
        std::vector<uint8_t> bytes;
        bool inside = false;
        // Steps by instruction length and not by byte, because an operand byte may happen to equal
        // BC_TLN.
        for (size_t pos = 0; pos < c.code.size(); pos += bc_instr_length(&c.code[pos])) {
            if (c.code[pos] == BC_TLN) {
                // The search ends at the next marker, whatever its number. If a line number occurs
                // twice, as with included files, the bytes after its first marker are returned; a
                // line that does not occur gives an empty result.
                if (inside) break;
                // A marker is the BC_TLN byte followed by the line number in four bytes, so the
                // first statement of a program starts at address 5.
                inside = bc_read_u32(&c.code[pos + 1]) == line;
                continue;
            }
            if (inside) bytes.insert(bytes.end(), c.code.begin() + pos, c.code.begin() + pos + bc_instr_length(&c.code[pos]));
        }
        return bytes;
    }

    // Lists the line numbers in code order, repeats included. The end of a source that closes with
    // a newline adds one more marker, which keeps the bytes of its last line apart from the end of
    // the program.
    static std::vector<uint32_t> line_markers(const Compiled& c) {
        std::vector<uint32_t> lines;
        for (size_t pos = 0; pos < c.code.size(); pos += bc_instr_length(&c.code[pos]))
            if (c.code[pos] == BC_TLN) lines.push_back(bc_read_u32(&c.code[pos + 1]));
        return lines;
    }

    std::string dir_;
    char saved_dir_[1024];
    // The previous console hook, saved in SetUp so that TearDown can put it back.
    void (*saved_hook_)(const char*) = nullptr;
};

// Byte-sequence builders for expected code
struct Bytes {
    std::vector<uint8_t> b;
    // The comma expression appends the byte and then yields the builder itself, so calls can be
    // chained.
    Bytes& op(int code) { return b.push_back(static_cast<uint8_t>(code)), *this; }
    Bytes& op(int code, int sub) { return op(code).op(sub); }
    Bytes& u32(uint32_t v) {
        // Operands are stored with the lowest byte first: 255 becomes FF 00 00 00.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& var(uint32_t index) { return op(BC_VAR).u32(index); }
    Bytes& i32(int32_t v) { return op(BC_I32).u32(static_cast<uint32_t>(v)); }
    Bytes& str(const std::string& s) {
        // A string is the code, a four-byte length and the characters without a closing zero, so
        // "x" takes 6 bytes.
        op(BC_STR).u32(static_cast<uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

// X sits among the predefined variables, so using it in a source does not take a new slot.
constexpr uint32_t VAR_X = 14;
// Slots 0 to 16 are taken before the program is read; names a source introduces are numbered from
// 17 in order of first use.
constexpr uint32_t FIRST_USER_VAR = 17;

TEST_F(CompilerTest, PseudoOperatorsCompileLikeTheirLongForms) {
    Compiled c = compile("X += 4\nX = X+ 4\nX ++\nX = X+1\nX -= 2\nX = X- 2\n");
    ASSERT_TRUE(c.ok) << c.messages;
    EXPECT_EQ(line_code(c, 1), line_code(c, 2));
    EXPECT_EQ(line_code(c, 3), line_code(c, 4));
    EXPECT_EQ(line_code(c, 5), line_code(c, 6));
    Bytes expected;
    // A binary operation comes out as left operand, BC_PUSH_RESULT, right operand, BC_POP_LEFT and
    // the operator last. The other expected sequences in these tests follow the same pattern.
    expected.op(BC_LET).var(VAR_X).op(BC_CMP, '=').var(VAR_X).op(BC_PUSH_RESULT).i32(4).op(BC_POP_LEFT).op(BC_ADD, '+').op(BC_EOC);
    EXPECT_EQ(line_code(c, 1), expected.b);
}

TEST_F(CompilerTest, AppendForm) {
    Compiled c = compile("A << 5\n");
    ASSERT_TRUE(c.ok) << c.messages;
    Bytes expected;
    expected.op(BC_APPEND).var(FIRST_USER_VAR).op(BC_CMP, '=').i32(5).op(BC_EOC);
    EXPECT_EQ(line_code(c, 1), expected.b);
}

TEST_F(CompilerTest, ArrayElementAndWholeArrayAssignment) {
    Compiled c = compile("A(1, 2)(3) = 7\nA() = B\n");
    ASSERT_TRUE(c.ok) << c.messages;
    Bytes element;
    element.op(BC_LET).var(FIRST_USER_VAR).op(BC_LPR).i32(1).op(BC_SEP, ',').i32(2).op(BC_RPR);
    element.op(BC_LPR).i32(3).op(BC_RPR).op(BC_CMP, '=').i32(7).op(BC_EOC);
    EXPECT_EQ(line_code(c, 1), element.b);
    // The empty parentheses of A() leave no trace in the code, so a whole array is addressed like
    // a plain variable.
    Bytes whole;
    whole.op(BC_LET).var(FIRST_USER_VAR).op(BC_CMP, '=').var(FIRST_USER_VAR + 1).op(BC_EOC);
    EXPECT_EQ(line_code(c, 2), whole.b);
}

// An update such as A(I + 1) += 4 emits its subscripts a single time. BC_CMP_UPDATE takes the
// place of '=' and a helper variable stands for the old value of the element, so subscripts with
// side effects are not evaluated twice. Appending with << needs no helper and keeps the ordinary
// '='.
TEST_F(CompilerTest, ElementUpdatesWorkTheSubscriptsOutOnce) {
    Compiled c = compile("A(I + 1) += 4\nA(1)(2) ++\nA(1) << 5\nA() << 6\n");
    ASSERT_TRUE(c.ok) << c.messages;
    ASSERT_EQ(c.var_names.size(), FIRST_USER_VAR + 3);
    EXPECT_EQ(c.var_names[FIRST_USER_VAR + 2], SCAN_UPDATE_VAR);
    const uint32_t a = FIRST_USER_VAR, i = FIRST_USER_VAR + 1, self = FIRST_USER_VAR + 2;
    Bytes add;
    add.op(BC_LET).var(a).op(BC_LPR).var(i).op(BC_PUSH_RESULT).i32(1).op(BC_POP_LEFT).op(BC_ADD, '+').op(BC_RPR);
    add.op(BC_CMP, BC_CMP_UPDATE).var(self).op(BC_PUSH_RESULT).i32(4).op(BC_POP_LEFT).op(BC_ADD, '+').op(BC_EOC);
    EXPECT_EQ(line_code(c, 1), add.b);
    Bytes inc;
    inc.op(BC_LET).var(a).op(BC_LPR).i32(1).op(BC_RPR).op(BC_LPR).i32(2).op(BC_RPR);
    inc.op(BC_CMP, BC_CMP_UPDATE).var(self).op(BC_PUSH_RESULT).i32(1).op(BC_POP_LEFT).op(BC_ADD, '+').op(BC_EOC);
    EXPECT_EQ(line_code(c, 2), inc.b);
    Bytes append;
    append.op(BC_APPEND).var(a).op(BC_LPR).i32(1).op(BC_RPR).op(BC_CMP, '=').i32(5).op(BC_EOC);
    EXPECT_EQ(line_code(c, 3), append.b);
    Bytes whole;
    whole.op(BC_APPEND).var(a).op(BC_CMP, '=').i32(6).op(BC_EOC);
    EXPECT_EQ(line_code(c, 4), whole.b);
}

// Each pair is compiled as two lines of one program, so both spellings see the same variable slots
// and their bytes can be compared directly.
TEST_F(CompilerTest, PrecedenceAndUnaryOperators) {
    const std::pair<const char*, const char*> same[] = {
        {"PRINT X <> Y", "PRINT X != Y"},
        {"PRINT X => Y", "PRINT X >= Y"},
        {"PRINT X =< Y", "PRINT X <= Y"},
        {"PRINT LEFT$(S, 2)", "PRINT LEFT(S, 2)"},
        {"PRINT A && B || C", "PRINT A AND B OR C"},
        {"PRINT A & B | C", "PRINT A BAND B BOR C"},
        {"PRINT NOT A AND B", "PRINT (NOT A) AND B"},
    };
    for (const auto& [a, b] : same) {
        Compiled c = compile(std::string(a) + "\n" + b + "\n");
        ASSERT_TRUE(c.ok) << a << c.messages;
        std::vector<uint8_t> first = line_code(c, 1), second = line_code(c, 2);
        // True when only the second spelling has parentheses, which here is the NOT pair. LEFT$(S,
        // 2) and LEFT(S, 2) both have them and are compared whole.
        if (std::string(b).find('(') != std::string::npos && std::string(a).find('(') == std::string::npos) {
            // the parenthesised spelling keeps its group codes; compare without them
            std::vector<uint8_t> stripped;
            for (size_t pos = 0; pos < second.size(); pos += bc_instr_length(&second[pos]))
                if (second[pos] != BC_LPR && second[pos] != BC_RPR)
                    stripped.insert(stripped.end(), second.begin() + pos, second.begin() + pos + bc_instr_length(&second[pos]));
            second = stripped;
        }
        EXPECT_EQ(first, second) << a << " / " << b;
    }
    Compiled c = compile("PRINT -X^2\n");
    ASSERT_TRUE(c.ok);
    Bytes neg;
    // The minus is applied before the power, so -X^2 means (-X)^2: with X = 3 it gives 9 and not
    // -9.
    neg.op(BC_PRINT).var(VAR_X).op(BC_UNR, '-').op(BC_PUSH_RESULT).i32(2).op(BC_POP_LEFT).op(BC_POW, '^').op(BC_EOC);
    EXPECT_EQ(line_code(c, 1), neg.b);
}

// The same word can compile to different codes depending on its place. INPUT after FOR is a file
// mode, and INPUT(5) is a function call. A bracket list becomes a call of the array function with
// ';' kept as row separator, and text inside quotes keeps its case and its double blank.
TEST_F(CompilerTest, ScannerWordsAndLiterals) {
    Compiled c = compile(
        "OPEN F FOR INPUT AS #1\n"
        "PRINT INPUT(5)\n"
        "PRINT A()\n"
        "PRINT [1, 2; 3]\n"
        "PRINT \"Mixed  Case\", &HFF, 2.5\n");
    ASSERT_TRUE(c.ok) << c.messages;
    Bytes open;
    open.op(BC_OPEN).var(FIRST_USER_VAR).op(BC_FORSEP).op(BC_INPUTSEP).op(BC_AS).op(BC_SEP, '#').i32(1).op(BC_EOC);
    EXPECT_EQ(line_code(c, 1), open.b);
    Bytes input;
    input.op(BC_PRINT).op(BC_BIF).u32(BC_F_INPUT).op(BC_LPR).i32(5).op(BC_RPR).op(BC_EOC);
    EXPECT_EQ(line_code(c, 2), input.b);
    Bytes whole;
    whole.op(BC_PRINT).var(FIRST_USER_VAR + 1).op(BC_EOC);
    EXPECT_EQ(line_code(c, 3), whole.b);
    Bytes array;
    array.op(BC_PRINT).op(BC_BIF).u32(BC_F_ARRAY).op(BC_LPR).i32(1).op(BC_SEP, ',').i32(2).op(BC_SEP, ';').i32(3).op(BC_RPR).op(BC_EOC);
    EXPECT_EQ(line_code(c, 4), array.b);
    std::vector<uint8_t> literals = line_code(c, 5);
    Bytes head;
    head.op(BC_PRINT).str("Mixed  Case").op(BC_SEP, ',').i32(255).op(BC_SEP, ',').op(BC_R64);
    // Guards the comparison below, which reads as many bytes from the line as head holds.
    ASSERT_GE(literals.size(), head.b.size());
    EXPECT_TRUE(std::equal(head.b.begin(), head.b.end(), literals.begin()));
    // The real number is compared by value after its code byte, since the builder has no method
    // for reals.
    EXPECT_EQ(bc_read_f64(&literals[head.b.size()]), 2.5);
}

TEST_F(CompilerTest, SystemVariablesAndTheQuestionMark) {
    Compiled c = compile("? OSNAME$; CWD$; PI\nPRINT OSNAME$; CWD$; PI\nPRINT FOO$; FOO\n");
    ASSERT_TRUE(c.ok) << c.messages;
    Bytes expected;
    // The fixed slots 1, 11 and 3 show that these names resolve to predefined variables, with
    // their $ accepted. The question mark compiles to the same code as PRINT.
    expected.op(BC_PRINT).var(1).op(BC_SEP, ';').var(11).op(BC_SEP, ';').var(3).op(BC_EOC);
    EXPECT_EQ(line_code(c, 1), expected.b);
    EXPECT_EQ(line_code(c, 2), expected.b);
    Bytes user;
    user.op(BC_PRINT).var(FIRST_USER_VAR).op(BC_SEP, ';').var(FIRST_USER_VAR + 1).op(BC_EOC);
    EXPECT_EQ(line_code(c, 3), user.b);  // FOO$ and FOO are two variables
}

// Case, runs of blanks and tabs outside quotes have no effect on the code, so whole programs can
// be compared byte for byte. The double blank within the quotes is the same in both sources and
// must survive.
TEST_F(CompilerTest, NormalisationOutsideStrings) {
    Compiled lower = compile("print    x ;\t\"a  b\"\n");
    Compiled upper = compile("PRINT X ; \"a  b\"\n");
    ASSERT_TRUE(lower.ok) << lower.messages;
    EXPECT_EQ(lower.code, upper.code);
}

// The remarks contain open parentheses and a lone quote, which would raise errors in ordinary
// code. They have to be dropped before those checks, and a line holding nothing but a remark
// leaves only its marker.
TEST_F(CompilerTest, RemarksAreNeverSplitOrChecked) {
    Compiled c = compile("PRINT 1 ' note: (more\nREM see (below\n' x \"\nprint 2\n");
    ASSERT_TRUE(c.ok) << c.messages;
    Bytes one;
    one.op(BC_PRINT).i32(1).op(BC_EOC);
    EXPECT_EQ(line_code(c, 1), one.b);
    EXPECT_TRUE(line_code(c, 2).empty());
    Bytes two;
    two.op(BC_PRINT).i32(2).op(BC_EOC);
    EXPECT_EQ(line_code(c, 4), two.b);
}

TEST_F(CompilerTest, JoinedLinesKeepTheLineNumbering) {
    Compiled c = compile("' first\nPRINT 1 + &\n2\n");
    ASSERT_TRUE(c.ok) << c.messages;
    // A statement joined with & takes the number of its last physical line, here 3. The end of the
    // source is still 4, so errors after a join point at the right place.
    EXPECT_EQ(line_markers(c), (std::vector<uint32_t>{1, 1, 3, 4}));
    Compiled joined = compile("PRINT 1 + 2\n");
    EXPECT_EQ(line_code(c, 3), line_code(joined, 1));
}

TEST_F(CompilerTest, StatementsSeparatedByColons) {
    Compiled c = compile("PRINT 1 : PRINT 2\n");
    ASSERT_TRUE(c.ok);
    Bytes expected;
    // The first BC_EOC ends the expression of PRINT and the second comes from the colon.
    expected.op(BC_PRINT).i32(1).op(BC_EOC).op(BC_EOC).op(BC_PRINT).i32(2).op(BC_EOC);
    EXPECT_EQ(line_code(c, 1), expected.b);
}

// Checks the links by address. IF, ELSE and ENDIF take 9 bytes each: the code, an address and a
// partner address. The IF at 5 is followed by X at 14 to 18 and its end at 19. The partners form a
// ring, from 5 to the ELSE at 28, on to the ENDIF at 45 and back to 5.
TEST_F(CompilerTest, SingleLineIfWithJumps) {
    Compiled c = compile("IF X THEN 100 ELSE 200\n100 PRINT 1\n200 END\n");
    ASSERT_TRUE(c.ok) << c.messages;
    const std::vector<uint8_t>& k = c.code;
    // IF @5, X, EOC, EOC, GOTO @21, EOC, ELSE @28, EOC, GOTO @38, EOC, ENDIF @45
    ASSERT_EQ(k[5], BC_IF);
    EXPECT_EQ(bc_read_u32(&k[6]), 19u);   // end of the condition
    EXPECT_EQ(bc_read_u32(&k[10]), 28u);  // partner: the ELSE
    ASSERT_EQ(k[21], BC_GOTO);
    EXPECT_EQ(bc_read_i32(&k[22]), c.labels[0]);
    // The last byte of a GOTO counts the block levels the jump leaves. The target is at the top
    // level and the GOTO sits inside one IF, hence 1.
    EXPECT_EQ(k[26], 1);  // leaves the IF
    ASSERT_EQ(k[28], BC_ELSE);
    EXPECT_EQ(bc_read_u32(&k[33]), 45u);
    ASSERT_EQ(k[38], BC_GOTO);
    EXPECT_EQ(bc_read_i32(&k[39]), c.labels[1]);
    ASSERT_EQ(k[45], BC_ENDIF);
    EXPECT_EQ(bc_read_u32(&k[50]), 5u);
    // A label address points at the first statement of its line, behind the line marker.
    EXPECT_EQ(k[c.labels[0]], BC_PRINT);
    EXPECT_EQ(k[c.labels[1]], BC_END);
}

// Without a body on its line, IF ... THEN opens a block that needs its own ENDIF. With a body, the
// closing ENDIF is added at the end of the line, so both PRINT statements depend on the condition.
TEST_F(CompilerTest, SingleLineIfHoldsEveryStatementOfTheLine) {
    Compiled c = compile("IF A THEN PRINT 1 : PRINT 2\nIF A THEN\nPRINT 3\nENDIF\n");
    ASSERT_TRUE(c.ok) << c.messages;
    std::vector<uint8_t> line = line_code(c, 1);
    int prints = 0;
    size_t endif_at = 0;
    for (size_t pos = 0; pos < line.size(); pos += bc_instr_length(&line[pos])) {
        if (line[pos] == BC_PRINT) ++prints;
        if (line[pos] == BC_ENDIF) endif_at = pos;
    }
    EXPECT_EQ(prints, 2);
    // ENDIF is 9 bytes long, so this says that nothing follows it on the line.
    EXPECT_EQ(endif_at + 9, line.size());
    std::vector<uint8_t> block = line_code(c, 2);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block[0], BC_IF);
    EXPECT_EQ(block.back(), BC_EOC);
    EXPECT_EQ(block[block.size() - 2], BC_EOC);
    EXPECT_EQ(block[block.size() - 3], BC_THEN);
}

// FOR and NEXT carry each other's address in the four bytes at offset 5.
TEST_F(CompilerTest, LoopPartnersAndGotoLevels) {
    Compiled c = compile("FOR I = 1 TO 3 : NEXT I\nWHILE A\nREPEAT\nGOTO OUT\nUNTIL B\nWEND\nLABEL OUT\n");
    ASSERT_TRUE(c.ok) << c.messages;
    const std::vector<uint8_t>& k = c.code;
    int32_t for_at = 5, next_at = -1, goto_at = -1;
    for (size_t pos = 0; pos < k.size(); pos += bc_instr_length(&k[pos])) {
        if (k[pos] == BC_NEXT) next_at = static_cast<int32_t>(pos);
        if (k[pos] == BC_GOTO) goto_at = static_cast<int32_t>(pos);
    }
    ASSERT_EQ(k[for_at], BC_FOR);
    ASSERT_GT(next_at, 0);
    EXPECT_EQ(bc_read_i32(&k[for_at + 5]), next_at);
    EXPECT_EQ(bc_read_i32(&k[next_at + 5]), for_at);
    EXPECT_EQ(k[next_at + 9], BC_TLN);  // the variable after NEXT is ignored
    ASSERT_GT(goto_at, 0);
    EXPECT_EQ(bc_read_i32(&k[goto_at + 1]), c.labels[0]);
    // The GOTO stands inside REPEAT inside WHILE and its label is outside both, so two levels are
    // left.
    EXPECT_EQ(k[goto_at + 5], 2);
}

// The one-line DO form gets its WEND from the compiler.
TEST_F(CompilerTest, DoFormAddsTheCloser) {
    Compiled c = compile("WHILE I < 4 DO I ++\n");
    Compiled longhand = compile("WHILE I < 4 : I ++ : WEND\n");
    ASSERT_TRUE(c.ok) << c.messages;
    ASSERT_TRUE(longhand.ok);
    auto codes = [](const std::vector<uint8_t>& line) {
        std::vector<int> out;
        for (size_t pos = 0; pos < line.size(); pos += bc_instr_length(&line[pos]))
            if (line[pos] != BC_EOC) out.push_back(line[pos]);
        return out;
    };
    EXPECT_EQ(codes(line_code(c, 1)), codes(line_code(longhand, 1)));
}

// Names inside a routine are stored as routine/name. Parameters and LOCAL names get that prefix,
// and so does the function's own name, as F/F. Other names used inside stay global, so G has no
// prefix.
TEST_F(CompilerTest, ProceduresScopesAndResults) {
    Compiled c = compile(
        "X = F(2)\n"
        "DEF F(X) = X * 2\n"
        "SUB S(A, BYREF B, @C, D())\n"
        "  LOCAL N\n"
        "  N = A + G\n"
        "END\n"
        "S 1, X, X, X\n");
    ASSERT_TRUE(c.ok) << c.messages;
    auto has = [&](const char* name) {
        return std::find(c.var_names.begin(), c.var_names.end(), name) != c.var_names.end();
    };
    EXPECT_TRUE(has("F/F"));
    EXPECT_TRUE(has("F/X"));
    EXPECT_TRUE(has("S/A"));
    EXPECT_TRUE(has("S/N"));
    EXPECT_TRUE(has("G"));  // first used inside a SUB without LOCAL: global
    EXPECT_FALSE(has("S/G"));
    // The parameter F/X does not displace the global X, which keeps its predefined slot.
    EXPECT_EQ(c.var_names[VAR_X], "X");

    const std::vector<uint8_t>& k = c.code;
    std::vector<size_t> gotos, params, udfs;
    for (size_t pos = 0; pos < k.size(); pos += bc_instr_length(&k[pos])) {
        // The source contains no GOTO, so those collected here are the jumps the compiler puts
        // around the two bodies.
        if (k[pos] == BC_GOTO) gotos.push_back(pos);
        if (k[pos] == BC_PARAM) params.push_back(pos);
        if (k[pos] == BC_UDF || k[pos] == BC_UDP) udfs.push_back(pos);
    }
    ASSERT_EQ(params.size(), 2u);
    ASSERT_EQ(udfs.size(), 2u);
    // the call written before the definition reaches the parameter list of F
    EXPECT_EQ(bc_read_u32(&k[udfs[0] + 1]), params[0]);
    EXPECT_EQ(bc_read_u32(&k[udfs[1] + 1]), params[1]);
    // The call of S as a statement holds -1 in its second operand.
    EXPECT_EQ(bc_read_i32(&k[udfs[1] + 5]), -1);
    // A parameter list is the code, a count byte and then 5 bytes per parameter, the first of
    // which is a flag byte. The flag of parameter i is therefore at offset 2 + 5 * i.
    ASSERT_EQ(k[params[1] + 1], 4);
    // A plain value has no flag, BYREF and @ both set 0x80, and an array written with () sets
    // 0x01.
    const uint8_t flags[] = {0x00, 0x80, 0x80, 0x01};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(k[params[1] + 2 + 5 * i], flags[i]) << i;
    // each body is jumped over: the GOTO lands right after the body's return
    for (size_t g : gotos) EXPECT_EQ(k[bc_read_u32(&k[g + 1]) - 1], BC_RET);
}

// The meaning of END depends on where it stands: inside a SUB it closes the body and compiles to a
// lone return, while at the top level it ends the program and may take an expression.
TEST_F(CompilerTest, EndAtTopLevelAndInsideSub) {
    Compiled c = compile("SUB S\nEND\nEND 3\n");
    ASSERT_TRUE(c.ok) << c.messages;
    Bytes ret;
    ret.op(BC_RET);
    EXPECT_EQ(line_code(c, 2), ret.b);
    Bytes end;
    end.op(BC_END).i32(3).op(BC_EOC);
    EXPECT_EQ(line_code(c, 3), end.b);
}

// DATA items are gathered behind the BC_STOP of the program, each closed by BC_EOC. Signs are
// folded into the number, and unquoted text is stored as an upper-case string.
TEST_F(CompilerTest, DataGoesBehindTheProgram) {
    Compiled c = compile("DATA 1, -2.5, \"x\", abc\n10 DATA +3\nRESTORE 10\nRESTORE\n");
    ASSERT_TRUE(c.ok) << c.messages;
    ASSERT_EQ(c.code[c.data_start - 1], BC_STOP);
    std::vector<uint8_t> data(c.code.begin() + c.data_start, c.code.end());
    Bytes expected;
    expected.i32(1).op(BC_EOC).op(BC_R64);
    ASSERT_GE(data.size(), 14u);
    EXPECT_TRUE(std::equal(expected.b.begin(), expected.b.end(), data.begin()));
    // The first item takes 5 + 1 bytes, so the real's code is at 6, its value at 7 to 14 and its
    // BC_EOC at 15, where the tail begins.
    EXPECT_EQ(bc_read_f64(&data[7]), -2.5);
    Bytes tail;
    tail.op(BC_EOC).str("x").op(BC_EOC).str("ABC").op(BC_EOC).i32(3).op(BC_EOC);
    EXPECT_TRUE(std::equal(tail.b.begin(), tail.b.end(), data.begin() + 15));
    std::vector<uint8_t> restore = line_code(c, 3);
    ASSERT_EQ(restore[0], BC_RESTORE);
    // The first DATA line fills 6 + 10 + 7 + 9 = 32 bytes, which is where the items of label 10
    // start.
    EXPECT_EQ(bc_read_i32(&restore[1]), c.data_start + 32);  // the DATA of label 10
    std::vector<uint8_t> rewind = line_code(c, 4);
    // RESTORE without a label goes back to the first item.
    EXPECT_EQ(bc_read_i32(&rewind[1]), c.data_start);
}

TEST_F(CompilerTest, WithoutDataTheDataStartIsTheCodeLength) {
    Compiled c = compile("PRINT 1\n");
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.data_start, static_cast<int32_t>(c.code.size()));
}

// ON ... GOSUB at 5 holds an address at 6, the kind of jump at 14, the number of targets at 15 and
// then four bytes per target, at 16 and 20. The selecting expression follows at 24 and ends at 24
// + 5 = 29, the address stored at 6.
TEST_F(CompilerTest, NumericLabelsAndOnJump) {
    Compiled c = compile("ON X GOSUB 10, 20\n10 PRINT 1\n20 PRINT 2\n");
    ASSERT_TRUE(c.ok) << c.messages;
    const std::vector<uint8_t>& k = c.code;
    ASSERT_EQ(k[5], BC_ONJMP);
    EXPECT_EQ(k[14], BC_GOSUB);
    ASSERT_EQ(k[15], 2);
    EXPECT_EQ(bc_read_i32(&k[16]), c.labels[0]);
    EXPECT_EQ(bc_read_i32(&k[20]), c.labels[1]);
    EXPECT_EQ(k[24], BC_VAR);
    EXPECT_EQ(bc_read_u32(&k[6]), 29u);  // the end of the expression
    EXPECT_EQ(k[c.labels[0]], BC_PRINT);
}

// The unquoted name finds lib.bas without its extension being written. The quoted name is given in
// full and in mixed case.
TEST_F(CompilerTest, IncludedCodeComesFirst) {
    write_file("lib.bas", "PRINT \"lib\"\n");
    write_file("Quoted.bas", "PRINT 7\n");
    Compiled c = compile("#inc:lib\n#inc:\"Quoted.bas\"\nPRINT 2\n");
    ASSERT_TRUE(c.ok) << c.messages;
    Bytes lib;
    lib.op(BC_PRINT).str("lib").op(BC_EOC);
    ASSERT_GE(c.code.size(), 5 + lib.b.size());
    EXPECT_TRUE(std::equal(lib.b.begin(), lib.b.end(), c.code.begin() + 5));
    std::vector<uint32_t> markers = line_markers(c);
    EXPECT_EQ(markers, (std::vector<uint32_t>{1, 2, 1, 2, 1, 2, 3, 4}));
}

TEST_F(CompilerTest, PredefinedOptions) {
    Compiled c = compile("OPTION PREDEF COMMAND hello   world\nPRINT 1\n");
    ASSERT_TRUE(c.ok) << c.messages;
    // This option takes effect during compilation: the text is stored in the process state,
    // upper-cased and with its blanks reduced to one. Nothing has to be run first.
    EXPECT_STREQ(process_state.program_args, "HELLO WORLD");
    Compiled b = compile("OPTION BASE 1\nOPTION UICS PIXELS\n");
    ASSERT_TRUE(b.ok) << b.messages;
    Bytes base;
    // An option is its code, a byte for the kind and a four-byte value, with no BC_EOC behind it.
    base.op(BC_OPTION, 1).u32(1);
    EXPECT_EQ(line_code(b, 1), base.b);
    Bytes uics;
    uics.op(BC_OPTION, 2).u32(0);
    EXPECT_EQ(line_code(b, 2), uics.b);
}

TEST_F(CompilerTest, ExitKinds) {
    Compiled c = compile("EXIT\nEXIT FOR\nEXIT LOOP\nEXIT SUB\nEXIT DEF\n");
    ASSERT_TRUE(c.ok) << c.messages;
    // EXIT stores what it leaves as one byte, with 0 for the plain form. DEF gives the function
    // kind, the same as the word FUNC.
    const int kinds[] = {0, BC_FORSEP, BC_LOOPSEP, BC_PROCSEP, BC_FUNCSEP};
    for (int i = 0; i < 5; ++i) {
        Bytes exit;
        exit.op(BC_EXIT, kinds[i]);
        EXPECT_EQ(line_code(c, i + 1), exit.b) << i;
    }
}

// The # after the keyword, or LINE before INPUT, selects a separate instruction, so the first byte
// of each line is enough to tell them apart.
TEST_F(CompilerTest, FileAndLineInputForms) {
    Compiled c = compile("PRINT #1, A\nINPUT #1, A\nREAD #1, A\nLINE INPUT A$\n");
    ASSERT_TRUE(c.ok) << c.messages;
    EXPECT_EQ(line_code(c, 1)[0], BC_FILEPRINT);
    EXPECT_EQ(line_code(c, 2)[0], BC_FILEINPUT);
    EXPECT_EQ(line_code(c, 3)[0], BC_FILEREAD);
    EXPECT_EQ(line_code(c, 4)[0], BC_LINEINPUT);
    EXPECT_EQ(c.var_names.back(), "A$");
}

// Inside a SUB the argument X is the parameter S/X, but behind USE the same name means the global
// X. The USE code takes 9 bytes from offset 12, so its expression begins at offset 21 of the line,
// which is address 25 + 21 = 46.
TEST_F(CompilerTest, UseExpressionNamesAreGlobal) {
    Compiled c = compile("SUB S(X)\nPLOT X, USE X * 2\nEND\n");
    ASSERT_TRUE(c.ok) << c.messages;
    std::vector<uint8_t> line = line_code(c, 2);  // the line starts at 25
    ASSERT_EQ(line[0], BC_BIP);
    ASSERT_EQ(line[5], BC_VAR);
    EXPECT_EQ(bc_read_u32(&line[6]), FIRST_USER_VAR);  // the parameter S/X
    ASSERT_EQ(line[12], BC_USE);
    EXPECT_EQ(bc_read_u32(&line[13]), 46u);  // where the USE expression starts
    ASSERT_EQ(line[21], BC_VAR);
    EXPECT_EQ(bc_read_u32(&line[22]), VAR_X);
}

TEST_F(CompilerTest, LongProgramCompiles) {
    std::string source;
    for (int i = 0; i < 5000; ++i)
        source += "FOR I = 1 TO 2 : IF I THEN X = X + " + std::to_string(i) + " ELSE X = 0\nNEXT\n";
    Compiled c = compile(source);
    ASSERT_TRUE(c.ok) << c.messages;
    // Two lines per round make 10000, and the end of the source adds one more marker.
    EXPECT_EQ(line_markers(c).size(), 10001u);
}

// Every compile-time message, with the first one a program reports
struct MessageCase {
    const char* source;
    const char* message;
};

// The texts are compared character for character, spelling included. A source may trigger further
// messages after the one listed.
const MessageCase MESSAGE_CASES[] = {
    {"#INC:\"abc\n", "#INC: Missing \""},
    {"#INC:nothing\n", "File t.bas: File NOTHING does not exist"},
    {"SUB S\nPRINT 1\n", "File t.bas: SUB/FUNC: Missing END"},
    {"OPTION PREDEF FOO\n", "OPTION PREDEF: Unrecognized option 'FOO'"},
    {"PRINT 1 + &\n", "'&' on the last line!"},
    {"PRINT 1 + &", "'&' on the last line!"},
    {"LOCAL 1A\n", "Wrong variable name: 1A"},
    {"DECLARE SUB 1X\n", "Wrong procedure/function name: 1X"},
    {"PRINT 1 $ 2\n", "Unknown operator: '$'"},
    {"PRINT [1, 2\n", "Missing ')'"},
    {"X = PRINT\n", "Statement PRINT must be on the left side (the first keyword of the line)"},
    {"X = 1 + CLS\n", "Statement CLS must be on the left side (the first keyword of the line)"},
    {"PRINT 1.2.3\n", "Error on numeric expression"},
    {"DATA 12AB\n", "Error on numeric expression"},
    {"PRINT X DO Y\n", "Invalid use of DO keyword"},
    {"DECLARE X\n", "Use DECLARE with SUB or FUNC keyword"},
    {"PRINT = 1\n", "PRINT: is keyword (left side)"},
    {"LET PRINT = 1\n", "PRINT: is keyword (left side)"},
    {"CONST NEXT = 1\n", "NEXT: is keyword (left side)"},
    {"LET X 5\n", "LET/CONST/APPEND: Missing '='"},
    {"A(1) 5\n", "LET/CONST/APPEND: Missing '='"},
    {"EXIT WHILE\n", "Use EXIT [FOR|LOOP|SUB|FUNC]"},
    {"SUB S\nEND\nSUB S\nEND\n", "The SUB/FUNC S is already defined"},
    {"DEF F(X) =\n", "FUNC/DEF it has an '=' on declaration, but I didn't found the body!"},
    {"ON X GOTO\n", "ON x GOTO WHERE?"},
    {"ON X GOSUB\n", "ON x GOSUB WHERE?"},
    {"ON X\n", "ON WHAT?"},
    {"FOR I\n", "FOR: Missing '=' OR 'IN'"},
    {"FOR 1 = 1 TO 2\nNEXT\n", "FOR: 1 is not a variable"},
    {"FOR A(1) = 1 TO 2\nNEXT\n", "FOR: A(1) is an array. Arrays are not allowed"},
    {"TO\n", "TO: Wrong position"},
    {"THEN X\n", "THEN: Wrong position"},
    {"FOO 1\n", "Unknown command: FOO"},
    {"READ#\n", "READ #: Missing file number"},
    {"INPUT #  \n", "INPUT #: Missing file number"},
    {"PRINT #\t\n", "PRINT #: Missing file number"},
    {"OPTION UICS BIG\n", "Syntax error: OPTION UICS {CHARS|PIXELS}"},
    {"OPTION FOO\n", "OPTION: Unrecognized option 'FOO'"},
    {"A(1 = 2)\n", "Array: Missing ')', (left side of expression)"},
    {"A(1)) = (2\n", "Array: Missing '(', (left side of expression)"},
    {"PRINT \"abc\n", "Expression: Missing (\"), string remains open"},
    {"PRINT (1\n", "Expression: Missing ')'"},
    {"PRINT 1)\n", "Expression: Missing '('"},
    {"SUB S( )\nEND\n", "'Empty' parameters are not allowed"},
    {"WHILE X\n", "WHILE: Missing WEND on the same level"},
    {"WEND\n", "WEND: Missing WHILE on the same level"},
    {"REPEAT\n", "REPEAT: Missing UNTIL on the same level"},
    {"UNTIL X\n", "UNTIL: Missing REPEAT on the same level"},
    {"IF X\n", "IF: Missing ELIF/ELSE/ENDIF on the same level"},
    {"IF X\nELIF Y\n", "IF: Missing ELIF/ELSE/ENDIF on the same level"},
    {"IF X\nELSE\n", "(ELSE) IF: Missing ENDIF on the same level"},
    {"ENDIF\n", "ENDIF: Missing IF on the same level"},
    {"FOR I = 1 TO 2\n", "FOR: Missing NEXT on the same level"},
    {"NEXT\n", "NEXT: Missing FOR on the same level"},
    {"FOR I = 1\nNEXT\n", "FOR: Missing TO"},
    {"SUB S\nFOR I = 1 TO 2\nEND\nNEXT\n", "SUB/FUNC: Missing END on the same level"},
    {"SUB S = 1\n", "SUB/FUNC: Missing END"},
    {"GOTO NOWHERE\n", "Label [NOWHERE] is not defined"},
    {"DECLARE SUB S\nS\n", "Undefined SUB/FUNC: S"},
    {"DECLARE FUNC F\nPRINT F(1)\n", "Undefined SUB/FUNC: F"},
};

TEST_F(CompilerTest, EveryMessage) {
    for (const MessageCase& m : MESSAGE_CASES) {
        Compiled c = compile(m.source);
        EXPECT_FALSE(c.ok) << m.source;
        // An empty result has no newline, so find gives npos and the whole, empty string is
        // compared; a program that reports nothing on the console fails here.
        EXPECT_EQ(c.messages.substr(0, c.messages.find('\n')), m.message) << m.source;
    }
}

// The list has 257 names, one over the limit. The length limit also applies to joined lines: each
// of the 40 pieces is short, but at about 109 characters apiece they add up to some 4360.
TEST_F(CompilerTest, ListsAndLinesHaveLimits) {
    std::string names;
    for (int i = 0; i < 257; ++i) names += (i ? ", V" : "V") + std::to_string(i);
    Compiled many = compile("LOCAL " + names + "\n");
    EXPECT_EQ(many.messages, "Paremeters limit: 256\n");
    Compiled too_long = compile("PRINT \"" + std::string(4100, 'x') + "\"\n");
    EXPECT_EQ(too_long.messages, "Line too long (more than 4095 characters)\n");
    std::string joined;
    for (int i = 0; i < 40; ++i) joined += "PRINT " + std::string(100, '1') + " + &\n";
    Compiled too_long_joined = compile(joined + "1\n");
    EXPECT_EQ(too_long_joined.messages, "Line too long (more than 4095 characters)\n");
}

TEST_F(CompilerTest, ErrorsShowSectionAndLine) {
    Compiled c = compile("PRINT 1\n\nFOO\n");
    EXPECT_EQ(frame_places(frames), "Main:3\n");
    compile("PRINT 1\nGOTO NOWHERE\n");
    EXPECT_EQ(frame_places(frames), "Main:2\n");
    compile("PRINT 1\nWHILE 1\nPRINT 2\n");
    EXPECT_EQ(frame_places(frames), "Main:2\n");
    compile("PRINT 1\nDECLARE SUB S\n\nS\n");
    EXPECT_EQ(frame_places(frames), "Main:4\n");
}

TEST_F(CompilerTest, PassOneStopsAfterTheFirstBadLine) {
    Compiled c = compile("PRINT 1 $ 2 $ 3\nFOO\n");
    EXPECT_EQ(c.messages, "Unknown operator: '$'\nUnknown operator: '$'\n");
}

// The check looks at standard output, where the expression pass writes its complaints. Empty list
// items, trailing separators and repeated signs must not count as missing operands.
TEST_F(CompilerTest, EmptyItemsTheLanguageAllowsStayAllowed) {
    const char* allowed[] = {
        "PRINT ;\n",           "PRINT 1;\n",         "PRINT 1, 2,\n",        "PRINT\n",
        "X = F(, 1)\n",        "LOCATE , 5\n",       "PRINT - -1, +2\n",     "PRINT (1, 2)\n",
        "LINE (1, 2)-(3, 4)\n", "PRINT A(1)(2)\n",   "X = 1 + -2 ^ NOT 0\n", "PRINT #1, X;\n",
        "FOR I = 1 TO 3 STEP -1 : NEXT\n",            "END\n",
    };
    for (const char* source : allowed) {
        Compiled c = compile(source);
        EXPECT_EQ(c.out, "") << source;
    }
}

// Errors from the expression pass bypass the error console, so the frames stay empty while the
// program still yields no image. The number after CS:IP is the instruction code where parsing
// stopped, not an address: 1 is the integer literal in PRINT 1 2 3 and 15 is BC_EOC in X = 1 +.
TEST_F(CompilerTest, ExpressionPassMessagesGoToStandardOutput) {
    const std::pair<const char*, const char*> cases[] = {
        {"PRINT (1 2)\n", "C ceval:187, BAS: 1, EXPR: MISSING ')' (CS:IP=1)"},
        {"\nPRINT <2\n", "C ceval:375, BAS: 2, EXPR: SYNTAX ERROR (1st OP) (CS:IP=5)"},
        {"PRINT LEFT(1 2)\n", "C ceval:157, BAS: 1, EXPR: MISSING ')' (CS:IP=1)"},
        {"PRINT A(1 2)\n", "C ceval:120, BAS: 1, EXPR: MISSING ')' (CS:IP=1)"},
        {"X = 1 +\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"PRINT 1 + * 2\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=7)"},
        {"PRINT * 2\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=7)"},
        {"PRINT (1 AND)\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=14)"},
        {"PRINT LEFT(\"ab\", -)\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=14)"},
        {"PRINT 1, NOT\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"X =\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"A(1) = \n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"A() =\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"A(1) += \n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"FOR I = 1 TO : NEXT\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"FOR I = TO 3 : NEXT\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=54)"},
        {"FOR I = 1 TO 3 STEP : NEXT\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"IF\nENDIF\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"IF THEN\nENDIF\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"IF X\nELIF THEN\nENDIF\n", "C ceval:226, BAS: 2, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"WHILE : WEND\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"REPEAT : UNTIL\n", "C ceval:226, BAS: 1, EXPR: MISSING OPERAND (CS:IP=15)"},
        {"PRINT 1 2 3\n", "C ceval:241, BAS: 1, EXPR: MISSING OPERATOR (CS:IP=1)"},
        {"PRINT \"a\" \"b\"\n", "C ceval:241, BAS: 1, EXPR: MISSING OPERATOR (CS:IP=3)"},
        {"A = 5 6\n", "C ceval:241, BAS: 1, EXPR: MISSING OPERATOR (CS:IP=1)"},
        {"PRINT X Y\n", "C ceval:241, BAS: 1, EXPR: MISSING OPERATOR (CS:IP=10)"},
        {"PRINT -1 NOT 2\n", "C ceval:241, BAS: 1, EXPR: MISSING OPERATOR (CS:IP=9)"},
    };
    for (const auto& [source, text] : cases) {
        Compiled c = compile(source);
        EXPECT_FALSE(c.ok);
        // An exact match also shows that a source with two faults, such as PRINT 1 2 3, gives a
        // single message.
        EXPECT_EQ(c.out, text) << source;
        EXPECT_EQ(c.messages, "");
    }
}

// When a block has no partner, the stack of block instructions is printed, with ">>" at the entry
// concerned and a count per keyword from which the hint is drawn.
TEST_F(CompilerTest, StructureDumpOnStandardError) {
    Compiled c = compile("IF A\nPRINT 1\nELSE\nPRINT 2\n");
    EXPECT_EQ(c.messages, "(ELSE) IF: Missing ENDIF on the same level\n");
    // The ELSE address can be worked out: IF takes 5 to 13, A 14 to 18, two BC_EOC 19 and 20, a
    // marker 21 to 25, PRINT 1 26 to 32 and another marker 33 to 37, which leaves 38.
    const char* expected =
        "\n"
        "--- Pass 2 - stack ------------------------------------------------------\n"
        "     i           Command          Section   Addr   Line Level BlkID Count\n"
        "-------------------------------------------------------------------------\n"
        "     0:               IF             Main      5      1     1     1     1\n"
        ">>   1:             ELSE             Main     38      3     1     1     1\n"
        "\n"
        "--- Sum -----------------------------------------------------------------\n"
        "              IF -     1\n"
        "            ELSE -     1\n"
        "\n"
        "Hint: Missing 1 ENDIF or there is/are 1 more IF\n"
        "\n";
    EXPECT_EQ(c.err, expected);
}

TEST_F(CompilerTest, StructureDumpPointsAtAPartnerOnAnotherLevel) {
    Compiled c = compile("WHILE A\nFOR I = 1 TO 2\nWEND\nNEXT\nNEXT\n");
    EXPECT_EQ(c.messages, "WHILE: Missing WEND on the same level\n");
    // The text in front of the first rule is the line about a partner on a wrong level. The FOR is
    // still open when WEND comes, so WEND is on level 2 while its WHILE is on 1.
    EXPECT_EQ(c.err.substr(0, c.err.find("---")),
              "\nWEND found on level 2 (@56) instead of 1 (@0+)\n\n");
    // The totals are counted without regard to levels: two NEXT against one FOR.
    EXPECT_NE(c.err.find("Hint: There is/are 1 more NEXT or missing 1 FOR\n"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(CompilerTest, ProgressAndStatisticsLines) {
    std::string source;
    for (int i = 0; i < 20; ++i) source += "WHILE A\nWEND\n";
    // Progress output is switched on for this compile alone and back off before the checks, since
    // a failed ASSERT would leave the test early.
    process_state.quiet_mode = 0;
    Compiled c = compile(source, "loops.bas");
    process_state.quiet_mode = 1;
    ASSERT_TRUE(c.ok) << c.messages;
    const std::string& out = c.out;
    // standard output is not a terminal here, so the console drops the escape sequences
    EXPECT_EQ(out.rfind("VMT Initialization...\nFile: loops.bas\nSection: Main\nPASS1: Line 1\r", 0), 0u) << out;
    EXPECT_NE(out.find("\rPASS1: Line 42; finished\n"), std::string::npos);
    // The 20 loops give 40 block instructions, a WHILE and a WEND each. Progress is rewritten in
    // place with a carriage return, and here it shows at 0, 32 and the end, not for every node.
    EXPECT_NE(out.find("PASS2...\rPASS2: Node 0/40\rPASS2: Node 0/40\rPASS2: Node 32/40\rPASS2: Node 40/40\n"),
              std::string::npos);
    // The 18 variables are the 17 predefined ones plus A.
    EXPECT_NE(out.find("Creating byte-code...\nVariables  18\nLabels     0\nProc/Func  0\nCode size  "),
              std::string::npos);
}

}  // namespace
