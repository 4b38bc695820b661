// The graphics driver with a fake window and a fake console: what is mirrored, what the end of
// a run does with and without a window, and breaks from the window.
#include <sys/stat.h>
#include <unistd.h>

#include "devices/graph.h"
#include "devices/graph_window.h"
#include "devices_fake_console.h"

namespace {

struct FakeWindow {
    bool opens = false;        // open succeeds
    bool user_closed = false;  // closed() answers this
    int poll_result = 0;
    int opened = 0, closes = 0, end_waits = 0;
    bool shot_at_end_wait = false;  // the VNSHOT file existed when the closing wait began
    std::string title;
};
FakeWindow* fake_window = nullptr;
const char* const SHOT = "vn-graph-driver-test.png";

GraphWindowIo fake_window_io() {
    GraphWindowIo io = {};
    io.open = [](const char* title) {
        fake_window->title = title;
        fake_window->opened++;
        return fake_window->opens;
    };
    io.close = [] { fake_window->closes++; };
    io.present = [](bool) {};
    io.poll = [] { return fake_window->poll_result; };
    io.wait = [](int) {};
    io.wait_end_key = [] {
        struct stat st;
        fake_window->end_waits++;
        fake_window->shot_at_end_wait = stat(SHOT, &st) == 0;
    };
    io.closed = [] { return fake_window->user_closed; };
    return io;
}

class GraphDriverTest : public DeviceTest {
protected:
    FakeWindow win;

    void open_graphics(bool window) {
        win.opens = window;
        fake_window = &win;
        graph_io = fake_window_io();
        setenv("VNGRAF", "96x64", 1);
        setenv("VNSHOT", SHOT, 1);
        unlink(SHOT);
        con.in_terminal = con.out_terminal = false;
        fake_console = &con;
        term_io = fake_term_io();
        run_state = RS_RUNNING;
        device_set_title("prog.bas");
        device_open(1);
        con.output.clear();
    }

    void TearDown() override {
        DeviceTest::TearDown();
        graph_io = graph_io_sdl;
        fake_window = nullptr;
        unsetenv("VNGRAF");
        unsetenv("VNSHOT");
        unlink(SHOT);
    }

    // Pixels of the text row at y that are not white, counted in the picture as it is now.
    static int inked(int32_t y) {
        int n = 0;
        for (int32_t r = y; r < y + GLYPH_H; r++)
            for (int32_t x = 0; x < graph.w; x++) n += frame_pixel(x, r) != 0xFFFFFF;
        return n;
    }
};

TEST_F(GraphDriverTest, HeadlessMirrorsTextAndEndsWithoutWaiting) {
    open_graphics(false);
    EXPECT_EQ(win.opened, 1);
    EXPECT_EQ(device_screen_width(), 96);
    device_write("Hi\n");
    EXPECT_EQ(con.output, "Hi\n");
    EXPECT_GT(inked(0), 10);
    device_close(0);
    EXPECT_EQ(win.end_waits, 0);
    EXPECT_EQ(win.closes, 0);
    struct stat st;
    EXPECT_EQ(stat(SHOT, &st), 0);
}

TEST_F(GraphDriverTest, WindowGetsTheClosingLineAndThePictureBeforeTheWait) {
    open_graphics(true);
    EXPECT_EQ(win.title, "prog.bas");
    device_write("Hi\n");
    EXPECT_EQ(con.output, "");  // a window is not mirrored
    int32_t last_row = (graph.rows - 1) * GLYPH_H;
    EXPECT_EQ(inked(last_row), 0);
    // The closing line is drawn before the picture is taken and the wait begins.
    graph_io.wait_end_key = [] {
        fake_window->end_waits++;
        fake_window->shot_at_end_wait = access(SHOT, F_OK) == 0 && inked((graph.rows - 1) * GLYPH_H) > 50;
    };
    device_close(0);
    EXPECT_EQ(win.end_waits, 1);
    EXPECT_TRUE(win.shot_at_end_wait);
    EXPECT_EQ(win.closes, 1);
}

TEST_F(GraphDriverTest, ClosedWindowNeitherWritesNorWaits) {
    open_graphics(true);
    win.user_closed = true;
    static int last_row_ink;
    last_row_ink = -1;
    graph_io.close = [] {
        fake_window->closes++;
        last_row_ink = inked((graph.rows - 1) * GLYPH_H);
    };
    device_close(0);
    EXPECT_EQ(win.closes, 1);
    EXPECT_EQ(win.end_waits, 0);
    EXPECT_EQ(last_row_ink, 0);
}

TEST_F(GraphDriverTest, WindowBreakIsCountedAndReported) {
    open_graphics(true);
    int before = break_total();
    win.poll_result = -2;
    EXPECT_EQ(device_poll(0), -2);
    EXPECT_EQ(break_total(), before + 1);
    win.poll_result = 0;
}

TEST_F(GraphDriverTest, PrimitivesClipToThePicture) {
    open_graphics(false);
    device_set_colour(4);
    screen_hline(-1000000, 1000000, 10);
    screen_line(-5, -5, 200, 200);
    screen_box(90, 60, 500, 500, 1);
    screen_plot(96, 0);
    screen_plot(-1, 0);
    EXPECT_EQ(screen_pixel(0, 10), 4);
    EXPECT_EQ(screen_pixel(95, 10), 4);
    EXPECT_EQ(screen_pixel(63, 63), 4);
    EXPECT_EQ(screen_pixel(95, 63), 4);
    EXPECT_EQ(screen_pixel(96, 0), 0);  // outside reads 0
    device_move_to(90, 60);
    device_write("\033[1m\033[4mXYZ\r\n\n\n\n\n");  // bold, underline and bands at the edge
    EXPECT_EQ(run_state, RS_RUNNING);
}

}  // namespace
