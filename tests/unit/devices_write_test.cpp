// Console output on the text screen: exact bytes on a stream and on a terminal, the followed
// cursor, and the character graphics with their shadow buffer.
#include "devices_fake_console.h"

namespace {

struct WriteCase {
    const char* name;
    const char* text;
    const char* out;
    // Both count from 1 and hold after the whole text: hello fills columns 1 to 5, so xpos is 6.
    int xpos, ypos;
};

class StreamWrite : public DeviceTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(StreamWrite, BytesAndCursor) {
    open_console(false, false);
    const WriteCase& c = GetParam();
    device_write(c.text);
    EXPECT_EQ(con.output, c.out);
    EXPECT_EQ(device_xpos(), c.xpos);
    EXPECT_EQ(device_ypos(), c.ypos);
}

// Tabs stop at columns 9 and 17: ab leaves column 3, the tab goes to 9, c to 10, the next tab to
// 17. A sequence that does not fit is swallowed up to where parsing gave up and the rest is plain
// text, so the list 1;31m prints 31m. A form feed sends no byte on an open stream but puts the
// cursor back at 1,1.
INSTANTIATE_TEST_SUITE_P(
    Stream, StreamWrite,
    ::testing::Values(
        WriteCase{"plain", "hello", "hello", 6, 1},
        WriteCase{"colours_give_no_bytes", "\033[31ma\033[0m\033[7mb\033[80m\033[1mc", "abc", 4, 1},
        WriteCase{"column_move", "ab\033[5Gx", "abx", 6, 1},
        WriteCase{"column_out_of_range_ignored", "ab\033[0Gx\033[99Gy", "abxy", 5, 1},
        WriteCase{"two_digits_at_most", "\033[123G", "G", 2, 1},
        WriteCase{"list_is_not_a_colour", "\033[1;31m", "31m", 4, 1},
        WriteCase{"escape_without_bracket_dropped", "a\033b", "ab", 3, 1},
        WriteCase{"sequence_cut_by_end", "ab\033[3", "ab", 3, 1},
        WriteCase{"erase_to_eol", "ab\033[Kc", "abc", 4, 1},
        WriteCase{"tab_byte_and_column", "ab\tc\t", "ab\tc\t", 17, 1},
        WriteCase{"tab_from_column_8", "1234567\t", "1234567\t", 9, 1},
        WriteCase{"bell_is_written", "\a", "\a", 1, 1},
        WriteCase{"line_feed", "ab\ncd\n", "ab\ncd\n", 1, 3},
        WriteCase{"carriage_return", "abc\rX", "abc\rX", 2, 1},
        WriteCase{"form_feed_clears", "ab\ncd\fe", "ab\ncde", 2, 1},
        WriteCase{"other_controls_pass", "\001\033\x1f", "\001\x1f", 1, 1},
        WriteCase{"break_line",
                  "\n\033[0m\033[80m\a\033[7m * BREAK AT LINE 7 * \033[0m\n",
                  "\n\a * BREAK AT LINE 7 * \n", 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, StreamFollowsEightyColumnsAndScrolls) {
    open_console(false, false);
    // 80 characters fill row 1 and five go on row 2, leaving column 6; the wrap itself adds no
    // byte to the output.
    device_write(std::string(85, 'x').c_str());
    EXPECT_EQ(device_xpos(), 6);
    EXPECT_EQ(device_ypos(), 2);
    for (int i = 0; i < 30; i++) device_write("\n");
    EXPECT_EQ(device_ypos(), 24);  // the last row: further lines scroll
    // Moves count from 0 while xpos and ypos count from 1, hence 4 and 5.
    device_move_to(3, 4);
    EXPECT_EQ(device_xpos(), 4);
    EXPECT_EQ(device_ypos(), 5);
    device_move_to(-1, 2);  // outside the screen: ignored
    device_move_to(3, 25);
    EXPECT_EQ(device_cursor_x(), 3);
    EXPECT_EQ(device_cursor_y(), 4);
    EXPECT_EQ(con.output, std::string(85, 'x') + std::string(30, '\n'));
}

TEST_F(DeviceTest, WriteBytesKeepsBytesAfterNul) {
    open_console(false, false);
    // The explicit length carries the write past the NUL, which itself gives no output byte.
    device_write_bytes("a\0b", 3);
    device_write_format("%d-%s", 42, "z");
    EXPECT_EQ(con.output, "ab42-z");
}

TEST_F(DeviceTest, BeforeOpenTextIsWrittenInStreamForm) {
    FakeConsole c;
    fake_console = &c;
    term_io = fake_term_io();
    device_write("a\033[7mb\fc\033[5G\033[0m\n");
    EXPECT_EQ(c.output, "ab\fc\n");
    // The globals must be put back before c goes out of scope, or fake_console would point at a
    // dead object.
    term_io = term_io_std;
    fake_console = nullptr;
}

struct TermCase {
    const char* name;
    const char* text;
    const char* out;
};

class TerminalWrite : public DeviceTest, public ::testing::WithParamInterface<TermCase> {};

TEST_P(TerminalWrite, TranslatesToAnsi) {
    open_console(true, true);
    device_write(GetParam().text);
    EXPECT_EQ(con.output, GetParam().out);
}

// A colour change sends a full sequence: 0, then foreground, then background. So a blue background
// with the stored foreground 7 becomes 0;37;44, and reverse swaps 37;40 into 30;47. A return to
// the default is the bare 0.
INSTANTIATE_TEST_SUITE_P(
    Terminal, TerminalWrite,
    ::testing::Values(
        TermCase{"foreground_red", "\033[31mx", "\033[0;31;40mx"},
        TermCase{"background_blue_keeps_stored_fg", "\033[44m", "\033[0;37;44m"},
        TermCase{"reset_is_console_default", "\033[31m\033[0m", "\033[0;31;40m\033[0m"},
        TermCase{"bold_is_yellow", "\033[1m", "\033[0;93;40m"},
        TermCase{"reverse", "\033[7m \033[27m", "\033[0;30;47m \033[0m"},
        TermCase{"default_font_code_is_nothing", "\033[80m", ""},
        TermCase{"column_move_keeps_the_row", "ab\033[5Gx", "ab\033[5Gx"},
        TermCase{"erase", "\033[K", "\033[K"},
        TermCase{"form_feed", "a\f", "a\033[H\033[2J"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, TerminalColourClearAndMove) {
    open_console(true, true);
    device_set_text_colours(14, 1);
    // A colour of -1 keeps the current one, so the background stays 44; the rejected 99 on the
    // next call still sends the same sequence again.
    device_set_text_colours(2, -1);
    device_set_text_colours(99, -1);  // not a console colour: kept
    device_clear();
    device_move_to(9, 2);
    EXPECT_EQ(con.output, "\033[0;93;44m\033[0;32;44m\033[0;32;44m\033[H\033[2J\033[3;10H");
    EXPECT_EQ(device_xpos(), 10);
    EXPECT_EQ(device_ypos(), 3);
    // COLOR changes the console only: an escape reset goes back to the stored 7 on 0.
    con.output.clear();
    device_write("\033[27m");
    EXPECT_EQ(con.output, "\033[0m");
}

TEST_F(DeviceTest, TextMetricsAndScreenSize) {
    open_console(false, false);
    EXPECT_EQ(device_text_width("abc"), 3);
    EXPECT_EQ(device_text_height("abc"), 1);
    EXPECT_EQ(device_screen_width(), 80);
    EXPECT_EQ(device_screen_height(), 24);
    EXPECT_STREQ(device_os_name(), "Unix/Stream");
    EXPECT_FALSE(device_graphics_active());
}

TEST_F(DeviceTest, OsNameNamesTheTerminal) {
    const char* t = std::getenv("TERM");
    // Copied because setenv may invalidate the pointer from getenv; afterwards t only tells
    // whether TERM was set at all.
    std::string before = t ? t : "";
    setenv("TERM", "vt100", 1);
    con.in_terminal = con.out_terminal = false;
    fake_console = &con;
    term_io = fake_term_io();
    device_open(0);
    EXPECT_STREQ(device_os_name(), "Unix/Terminal:vt100");
    if (t)
        setenv("TERM", before.c_str(), 1);
    else
        unsetenv("TERM");
}

std::string shadow_row(int y, int x1, int x2) {
    std::string s;
    // The shadow holds three bytes per cell, row by row, with the character first: column 5 of row
    // 1 is at (80 + 5) * 3 = 255.
    for (int x = x1; x <= x2; x++) s += static_cast<char>(term.shadow[(y * 80 + x) * 3]);
    return s;
}

TEST_F(DeviceTest, RectangleOfCharacters) {
    open_console(false, false);
    term_driver.box(0, 0, 5, 2, 0);
    EXPECT_EQ(shadow_row(0, 0, 5), "+----+");
    EXPECT_EQ(shadow_row(1, 0, 5), std::string("|") + '\0' + '\0' + '\0' + '\0' + "|");
    EXPECT_EQ(shadow_row(2, 0, 5), "+----+");
    EXPECT_EQ(term_driver.pixel(0, 1), 7);
    EXPECT_EQ(con.output, "");  // a stream gets no drawing bytes
}

TEST_F(DeviceTest, PlotLineAndFilledBoxOnTerminal) {
    open_console(true, true);
    device_write("ab");
    con.output.clear();
    term_driver.plot(3, 1);
    EXPECT_EQ(con.output, "\033[2;4H@\033[1;3H");  // the cursor goes back where it was
    EXPECT_EQ(term_driver.pixel(3, 1), 7);
    EXPECT_EQ(term_driver.pixel(4, 1), 0);
    // The text goes to column 1 and writes two characters, so the cursor is at column 3 again and
    // later drawing still returns to 1;3.
    device_write("\033[1Gzz");  // text does not touch the shadow
    EXPECT_EQ(term_driver.pixel(3, 1), 7);
    term_driver.line(0, 5, 4, 7);
    EXPECT_EQ(shadow_row(5, 0, 4), std::string("@") + '\0' + '\0' + '\0' + '\0');
    EXPECT_EQ(shadow_row(7, 0, 4), std::string("") + '\0' + '\0' + '\0' + "@@");
    EXPECT_EQ(term_driver.pixel(2, 6), 7);
    con.output.clear();
    // Both corners belong to the box, so two cells are filled, each as a reversed space followed
    // by a move back to the text cursor; the colour reset comes once at the end.
    term_driver.box(1, 10, 2, 10, 1);
    EXPECT_EQ(con.output,
              "\033[0;30;47m\033[11;2H \033[1;3H\033[11;3H \033[1;3H\033[0m");
    EXPECT_EQ(term_driver.pixel(1, 10), 0);  // a filled cell reads back the stored background
}

}  // namespace
