// The terminal key parser, the key ring and key reads at the end of the input.
#include <vector>

#include "devices_fake_console.h"

namespace {

// Feeds bytes through the fake console and checks which key codes reach the ring and what the poll
// returns. With a terminal as input, term_poll turns escape sequences into keys, cursor reports or
// breaks; with a stream, device_poll and device_read_key take plain bytes. The ring indices, the
// sequence table and run_state are global, and open_console sets up the device before each test
// uses them. This helper checks for an empty ring before each read, since a read on an empty ring
// goes on to the input.
std::vector<uint16_t> drain_ring() {
    std::vector<uint16_t> keys;
    while (!device_ring_empty()) keys.push_back(device_read_key());
    return keys;
}

struct KeyCase {
    const char* name;
    std::vector<int> bytes;
    // Counts input items handled, not keys pushed, or is -2 for a break. Escape followed by a
    // letter is one item but gives two keys, so {E, 'x', 'y'} returns 2 and leaves three keys.
    int poll_result;
    std::vector<uint16_t> keys;
};

class KeyParser : public DeviceTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyParser, BytesGiveKeyCodes) {
    open_console(true, false);
    const KeyCase& c = GetParam();
    con.input.assign(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(term_poll(), c.poll_result);
    EXPECT_EQ(drain_ring(), c.keys);
}

const int E = 27;
// A break replaces the count, but keys pushed before it stay in the ring. In the overlong case the
// k must arrive as a key of its own, not as the end of the sequence. GoogleTest builds test names
// from the name field, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Terminal, KeyParser,
    ::testing::Values(
        KeyCase{"plain_bytes", {'a', 'B', 13}, 3, {'a', 'B', 13}},
        KeyCase{"csi_left", {E, '[', 'D'}, 1, {KEY_LEFT}},
        KeyCase{"ss3_left", {E, 'O', 'D'}, 1, {KEY_LEFT}},
        KeyCase{"ss3_up_then_text", {E, 'O', 'A', 'x'}, 2, {KEY_UP, 'x'}},
        KeyCase{"csi_delete_tilde", {E, '[', '3', '~'}, 1, {KEY_DELETE}},
        KeyCase{"csi_f12", {E, '[', '2', '4', '~'}, 1, {KEY_F12}},
        KeyCase{"ss3_f1", {E, 'O', 'P'}, 1, {KEY_F1}},
        KeyCase{"linux_console_f1", {E, '[', '[', 'A'}, 1, {KEY_F1}},
        KeyCase{"lone_escape_then_pause", {E, FAKE_GAP, 'q'}, 2, {KEY_ESCAPE, 'q'}},
        KeyCase{"escape_escape", {E, E, '[', 'B'}, 1, {KEY_ESCAPE, KEY_DOWN}},
        KeyCase{"escape_before_letter_keeps_both", {E, 'x', 'y'}, 2, {KEY_ESCAPE, 'x', 'y'}},
        KeyCase{"escape_before_tab_keeps_both", {E, 9}, 1, {KEY_ESCAPE, 9}},
        KeyCase{"escape_before_ctrl_c_breaks", {E, 3}, -2, {KEY_ESCAPE}},
        KeyCase{"unknown_sequence_dropped", {E, '[', '9', '9', '~', 'z'}, 1, {'z'}},
        KeyCase{"modified_key_dropped", {E, '[', '1', ';', '5', 'D'}, 0, {}},
        KeyCase{"ctrl_c_ends_poll", {'a', 'b', 3, 'c'}, -2, {'a', 'b'}},
        KeyCase{"overlong_sequence_dropped",
                {E, '[', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', 'k'},
                1, {'k'}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, CursorReportIsStoredAndPushesNoKey) {
    open_console(true, false);
    // The terminal counts rows and columns from 1 and the stored report from 0, so 12;40 becomes
    // 11 and 39.
    con.feed("\033[12;40R");
    EXPECT_EQ(term_poll(), 1);
    EXPECT_TRUE(device_ring_empty());
    EXPECT_EQ(term.report_row, 11);
    EXPECT_EQ(term.report_col, 39);
    // The poll stops at the report; what follows is read by the next poll.
    con.feed("x");
    EXPECT_EQ(term_poll(), 1);
    EXPECT_EQ(drain_ring(), std::vector<uint16_t>{'x'});
}

// Reports out of any screen's range, or malformed, are consumed without changing the position.
TEST_F(DeviceTest, CursorReportsOutOfRangeAreIgnored) {
    open_console(true, false);
    const char* const reports[] = {"\033[-2147483648;1R", "\033[99999;1R", "\033[0;5R", "\033[3;R",
                                   "\033[3;4;5R", "\033[+3;4R"};
    for (const char* r : reports) {
        // Skips the escape byte so that the trace message stays readable.
        SCOPED_TRACE(r + 1);
        // Cleared before each report, so a wrongly accepted one would show.
        term.report_seen = false;
        con.feed(r);
        EXPECT_EQ(term_poll(), 1);
        EXPECT_FALSE(term.report_seen);
        EXPECT_TRUE(device_ring_empty());
    }
    // Four digits are still in range: row 9999 is accepted and stored as 9998.
    con.feed("\033[9999;1R");
    EXPECT_EQ(term_poll(), 1);
    EXPECT_EQ(term.report_row, 9998);
}

// A null, empty or overlong sequence is skipped without an error, which leaves the count
// unchanged.
TEST_F(DeviceTest, SequenceTableTakesOwnEntriesAndSkipsLongOnes) {
    open_console(true, false);
    int before = term.seq_count;
    term_key_seq_add(nullptr, 1);
    term_key_seq_add("", 1);
    term_key_seq_add("\033[0123456789abc~", 0xFF01);  // 16 bytes: does not fit
    EXPECT_EQ(term.seq_count, before);
    // Entries are searched in order: an earlier entry wins over the common one.
    term.seq_count = 0;
    term_key_seq_add("\033[D", 3);
    term_key_seq_add("\033[Z", 0xFF02);
    con.feed("\033[Z");
    EXPECT_EQ(term_poll(), 1);
    EXPECT_EQ(drain_ring(), std::vector<uint16_t>{KEY_PAGE_DOWN});
    con.feed("\033[D");
    EXPECT_EQ(term_poll(), -2);  // an entry coded 3 is a break
    EXPECT_TRUE(device_ring_empty());
}

TEST_F(DeviceTest, TerminalBackspaceByteFollowsItsDescription) {
    open_console(true, false);
    term_key_seq_add("\177", KEY_BACKSPACE);
    // Octal 177 is byte 127 and octal 010 is byte 8; both must give the same key.
    con.feed("\177\010");
    EXPECT_EQ(term_poll(), 2);
    EXPECT_EQ(drain_ring(), (std::vector<uint16_t>{KEY_BACKSPACE, KEY_BACKSPACE}));
}

// The ring keeps no count and no spare slot, so a full ring looks the same as an empty one and its
// keys are lost to the reader.
TEST_F(DeviceTest, RingWrapsWithoutGuard) {
    open_console(false, false);
    for (int i = 0; i < KEY_RING_SIZE; i++) device_push_key(static_cast<uint16_t>('a' + i % 26));
    EXPECT_EQ(device_key_waiting(), 0);  // 128 pushes bring the write index back to the read index
    device_push_key('x');
    device_push_key(KEY_F11);
    // Two keys are waiting but the answer is 1: it is a flag, not a count.
    EXPECT_EQ(device_key_waiting(), 1);
    EXPECT_EQ(device_read_key(), 'x');
    EXPECT_EQ(device_read_key(), KEY_F11);
    device_push_key('y');
    // Flushing sets both indices to 0 and does not merely make them equal.
    device_flush_keys();
    EXPECT_EQ(device_state.key_read, 0);
    EXPECT_EQ(device_state.key_write, 0);
}

TEST_F(DeviceTest, StreamInputGivesOneKeyPerPoll) {
    open_console(false, false);
    con.feed("ab");
    EXPECT_EQ(device_poll(0), 1);
    EXPECT_EQ(device_poll(0), 0);  // the ring still holds 'a': nothing more is taken
    EXPECT_EQ(device_read_key(), 'a');
    // The ring is empty here, so the read itself fetches the next byte from the stream.
    EXPECT_EQ(device_read_key(), 'b');
    // The queue is empty but not marked as ended, which counts as a quiet input.
    EXPECT_FALSE(device_input_ended());
}

// Bytes still queued are delivered before the end is reported. After that a read gives
// KEY_STOPPING and a waiting poll gives -1, so a program waiting for a key cannot hang.
TEST_F(DeviceTest, KeyReadsAtEndOfInputDoNotWait) {
    open_console(false, false);
    con.feed("k");
    con.ended = true;
    EXPECT_EQ(device_read_key(), 'k');
    EXPECT_EQ(device_read_key(), KEY_STOPPING);
    EXPECT_TRUE(device_input_ended());
    EXPECT_EQ(device_poll(1), -1);
    EXPECT_EQ(device_key_waiting(), 0);
}

// No input is fed and the input has not ended, so only the break can make the read return.
TEST_F(DeviceTest, KeyReadDuringBreakGivesStopping) {
    open_console(true, false);
    run_state = RS_BREAK;
    EXPECT_EQ(device_read_key(), KEY_STOPPING);
    EXPECT_EQ(device_poll(1), -2);
}

}  // namespace
