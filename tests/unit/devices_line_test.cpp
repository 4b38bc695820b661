// The line editor: key editing on a raw terminal, whole lines from a stream.
#include "devices_fake_console.h"

namespace {

// Drives device_read_line with scripted input and compares the returned text and, in several
// tests, the echoed bytes in con.output. A test opens the fake console, feeds it, then reads; the
// first flag of open_console makes the input a terminal, the second the output. Terminal input is
// edited key by key until Enter, while stream input is cut into lines at line feeds. Polls and
// single-key reads draw on the same input, so the order of calls decides where a line starts.
struct EditCase {
    const char* name;
    const char* keys;
    const char* text;
};

class LineEditKeys : public DeviceTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditKeys, EditsTheLine) {
    open_console(true, false);
    con.feed(GetParam().keys);
    char buf[64];
    EXPECT_STREQ(device_read_line(buf, sizeof buf), GetParam().text);
    EXPECT_EQ(con.output, std::string(GetParam().text) + " ");  // written once, then one space
}

// In insert_before_cursor the left key puts the cursor between a and b, so X goes in there; after
// the insert key X replaces b instead. In delete_at_cursor two left moves from the end of abc
// reach b, which is removed, leaving ac. Enter does not cut off keys of its own batch, so c still
// joins ab.
INSTANTIATE_TEST_SUITE_P(
    Terminal, LineEditKeys,
    ::testing::Values(
        EditCase{"insert_before_cursor", "ab\033[DX\r", "aXb"},
        EditCase{"overwrite_after_insert_key", "\033[2~ab\033[DX\r", "aX"},
        EditCase{"backspace", "abc\010\010d\n", "ad"},
        EditCase{"delete_at_cursor", "abc\033[D\033[D\033[3~\r", "ac"},
        EditCase{"home_and_end", "bc\033[Ha\033[Fd\r", "abcd"},
        EditCase{"keys_after_enter_in_same_batch", "ab\rc", "abc"},
        EditCase{"special_keys_ignored", "a\033OP\033[5~b\r", "ab"},
        EditCase{"left_at_start_beeps_only", "\033[Dz\r", "z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, EditorRefusesKeysBeyondCapacity) {
    open_console(true, false);
    con.feed("abcdef\r");
    // Three characters and the closing NUL fill the buffer, so d, e and f are refused while Enter
    // still ends the line.
    char buf[4];
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "abc");
}

TEST_F(DeviceTest, EditorOnTerminalRedrawsAtOrigin) {
    open_console(true, true);
    // The prompt takes columns 1 and 2, so the editor redraws from row 1, column 3: the 1;3 in the
    // expected bytes.
    device_write("? ");
    con.output.clear();
    con.feed("a");
    con.input.push_back(FAKE_GAP);  // ends the poll that takes 'a'
    con.input.push_back(FAKE_GAP);  // ends the look for more keys: 'a' is drawn
    con.feed("\r");
    char buf[16];
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "a");
    const std::string hide = "\033[?25l", show = "\033[?25h", origin = "\033[1;3H";
    EXPECT_EQ(con.output, hide + origin + " " + "\033[1;3H" + show +   // empty text
                              hide + origin + "a " + "\033[1;4H" + show +  // after 'a'
                              origin + "a ");                               // finish
}

TEST_F(DeviceTest, EditorStopsAtBreakAndAtEndOfInput) {
    open_console(true, false);
    con.feed("ab");
    // The break is pending before the read starts, so the fed ab is not returned.
    run_state = RS_BREAK;
    char buf[16];
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "");
    EXPECT_EQ(run_state, RS_BREAK_REPORTED);
    run_state = RS_RUNNING;
    con.input.clear();
    con.feed("xy");
    // Without Enter, xy is discarded when the input ends, unlike an unfinished last line from a
    // stream.
    con.ended = true;
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "");
    EXPECT_TRUE(device_input_ended());
}

TEST_F(DeviceTest, StreamLinesAreNeverMerged) {
    open_console(false, false);
    con.feed("5\r\nsecond line\n\nlast");
    con.ended = true;
    char buf[64];
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "5");
    EXPECT_EQ(con.output, "5 ");
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "second line");
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "");
    // An empty line and the end of input both return an empty text; device_input_ended tells them
    // apart.
    EXPECT_FALSE(device_input_ended());
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "last");
    EXPECT_FALSE(device_input_ended());  // the last line had no line feed, but it was a line
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "");
    EXPECT_TRUE(device_input_ended());
}

TEST_F(DeviceTest, StreamLineStartsWithKeyAlreadyPolled) {
    open_console(false, false);
    con.feed("hello\nworld\n");
    EXPECT_EQ(device_poll(0), 1);  // the executor's poll took 'h' into the ring
    char buf[64];
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "hello");
    EXPECT_EQ(device_read_key(), 'w');  // INKEY, INPUT(n): one byte at a time
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "orld");
}

TEST_F(DeviceTest, StreamLineLongerThanBufferIsCut) {
    open_console(false, false);
    con.feed("abcdefgh\nnext\n");
    char buf[4];
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "abc");
    // The rest of the long line, defgh, is dropped up to its line feed, so this read starts at
    // next.
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "nex");
}

TEST_F(DeviceTest, StreamLineWaitsThroughQuietInput) {
    open_console(false, false);
    con.feed("ab");
    // A gap means no input for now, not the end, so ab must be kept until c and the line feed
    // arrive.
    con.input.push_back(FAKE_GAP);
    con.input.push_back(FAKE_GAP);
    con.feed("c\n");
    char buf[16];
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "abc");
}

TEST_F(DeviceTest, StreamLineIgnoresNulBytes) {
    open_console(false, false);
    con.input = {0, 'a', 0, 'b', '\n', 0, '\n'};
    char buf[16];
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "ab");
    EXPECT_EQ(device_poll(0), 1);  // a NUL taken into the ring by a poll edits nothing either
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "");
    EXPECT_EQ(con.output, "ab  ");
}

TEST_F(DeviceTest, PipedLineOnTerminalOutputWritesNoCursorMove) {
    open_console(false, true);
    device_write("\n? ");
    con.output.clear();
    con.feed("5\n");
    char buf[16];
    EXPECT_STREQ(device_read_line(buf, sizeof buf), "5");
    EXPECT_EQ(con.output, "5 ");  // the followed row is a guess here: no absolute move
}

TEST_F(DeviceTest, LongPasteIntoTheEditorKeepsEveryKey) {
    open_console(true, false);
    std::string pasted;
    // The repeating alphabet makes a lost, doubled or swapped key show up as a mismatch.
    for (int i = 0; i < 300; i++) pasted += static_cast<char>('a' + i % 26);
    con.feed(pasted + "\r");
    char buf[512];
    EXPECT_EQ(std::string(device_read_line(buf, sizeof buf)), pasted);
}

}  // namespace
