// The graphics half of the device layer: colour numbers, the viewport and the world window, the
// world-to-screen mapping with line clipping, and the drawing operations that every drawing
// statement uses. They work on the graphics screen (pixels) and on the text screen (cells).
#pragma once
#include <cstdint>

inline constexpr int32_t PALETTE_SIZE = 16;
inline constexpr int32_t COLOUR_RGB_MAX = 0xFFFFFF;  // RGB numbers run from -COLOUR_RGB_MAX to -1

// Colour numbers: 0..15 palette indices, -(R * 65536 + G * 256 + B) RGB numbers (as RGB() gives).
bool colour_valid(int32_t colour);    // a palette index or an RGB number; others are ignored
uint32_t colour_rgb(int32_t colour);  // 0xRRGGBB of a valid colour number (black otherwise)
int32_t colour_number(uint32_t rgb);  // the palette index equal to rgb, else its RGB number

// Inclusive corners and the sizes the mapping divides by (signed for the world window, whose
// span can exceed 32 bits).
struct GraphRect {
    int32_t x1, y1, x2, y2;
    int64_t w, h;
};

struct GraphWindow {
    GraphRect view;   // screen pixels (cells on the text screen) that drawing may touch
    GraphRect world;  // user coordinates mapped onto the viewport
};
extern GraphWindow graph_window;

void graph_window_reset();  // viewport and world window to the whole screen (device start)

struct GraphPoint {
    int32_t x, y;
};

int32_t graph_coord(double v);  // a real coordinate as an integer, saturated; NaN gives 0
GraphPoint graph_to_screen(int32_t x, int32_t y);  // world to screen, saturated to 32 bits
void graph_to_screen64(int32_t x, int32_t y, int64_t* sx, int64_t* sy);  // the same, not saturated
bool graph_inside(GraphPoint p);                   // inside the viewport
// Cohen-Sutherland clipping of a screen segment to the viewport; false when nothing is left.
bool graph_clip(GraphPoint* a, GraphPoint* b);
// The same clipping to any rectangle of sorted inclusive corners (drivers clip to the screen).
bool graph_clip_to(GraphPoint* a, GraphPoint* b, const GraphRect& r);

// Device operations in world coordinates, clipped to the viewport, in the drawing colour.
void device_set_colour(int32_t colour);  // foreground and drawing colour; invalid numbers ignored
int32_t device_colour();                 // the current foreground index (colour number)
int32_t device_background();             // the current background index
void device_restore_colour(int32_t saved);  // a colour read with device_colour, put back unchecked
void device_plot(int32_t x, int32_t y);
int32_t device_pixel(int32_t x, int32_t y);  // colour number at a world point; 0 outside
void device_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void device_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int fill);
// A viewport is refused ("Viewport out of screen") when a corner is off the screen, unless the
// corners coincide in x or y (which means the whole screen).
bool device_viewport_fits(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void device_set_viewport(int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // may raise that error
void device_set_world(int32_t x1, int32_t y1, int32_t x2, int32_t y2);     // WINDOW's corners
void device_pen_enable(int on);
int32_t device_pen_query(int32_t code);

// Draws with a statement's colour argument and puts the foreground back afterwards; without
// an argument (given false), or with the current colour, nothing changes.
class DrawColour {
public:
    DrawColour(bool given, int32_t colour);
    ~DrawColour();
    DrawColour(const DrawColour&) = delete;
    DrawColour& operator=(const DrawColour&) = delete;

private:
    bool restore_;
    int32_t saved_;
};

// Screen primitives for fills and other bulk drawing: screen coordinates, clipped to the whole
// screen (not the viewport), in the drawing colour, on either kind of screen.
void screen_plot(int32_t x, int32_t y);
void screen_hline(int32_t x1, int32_t x2, int32_t y);  // both ends included, either order
void screen_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void screen_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int fill);
int32_t screen_pixel(int32_t x, int32_t y);  // colour number; 0 outside the screen
