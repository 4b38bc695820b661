// The window that shows the graphics screen: SDL2 scales the picture with square pixels and
// delivers keys, the mouse, Ctrl-C and the close button.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "devices/device_state.h"
#include "devices/graph.h"
#include "devices/sdl_lib.h"

namespace {

constexpr uint32_t PRESENT_MS = 16;  // at most about 60 pictures a second

struct SdlWindow {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    uint32_t shown_at;  // SDL ticks of the last picture shown
    bool closed;        // the user closed the window
};
SdlWindow sdl;

// The largest whole factor that keeps the window on the desktop.
int scale_factor() {
    SDL_Rect r;
    if (sdl2.GetDisplayUsableBounds(0, &r) != 0) return 1;
    int k = std::min(r.w / graph.w, r.h / graph.h);
    return k < 1 ? 1 : k;
}

uint16_t special_key(SDL_Keycode k) {
    switch (k) {
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_UP: return KEY_UP;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_HOME: return KEY_HOME;
    case SDLK_END: return KEY_END;
    case SDLK_INSERT: return KEY_INSERT;
    case SDLK_DELETE: return KEY_DELETE;
    case SDLK_PAGEUP: return KEY_PAGE_UP;
    case SDLK_PAGEDOWN: return KEY_PAGE_DOWN;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_BACKSPACE: return KEY_BACKSPACE;
    case SDLK_TAB: return KEY_TAB;
    case SDLK_F11: return KEY_F11;
    case SDLK_F12: return KEY_F12;
    default: break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F10) return static_cast<uint16_t>(KEY_F1 + (k - SDLK_F1));
    return 0;
}

// The keypad without Num Lock moves the cursor; with it, its digits come as text.
uint16_t keypad_key(SDL_Keycode k) {
    switch (k) {
    case SDLK_KP_4: return KEY_LEFT;
    case SDLK_KP_6: return KEY_RIGHT;
    case SDLK_KP_8: return KEY_UP;
    case SDLK_KP_2: return KEY_DOWN;
    case SDLK_KP_7: return KEY_HOME;
    case SDLK_KP_1: return KEY_END;
    case SDLK_KP_9: return KEY_PAGE_UP;
    case SDLK_KP_3: return KEY_PAGE_DOWN;
    case SDLK_KP_0: return KEY_INSERT;
    case SDLK_KP_PERIOD: return KEY_DELETE;
    default: return 0;
    }
}

// A key press: -2 for Ctrl-C, 1 when a code went into the ring, 0 for keys that come as text.
int key_down(const SDL_KeyboardEvent& e) {
    SDL_Keycode k = e.keysym.sym;
    if ((e.keysym.mod & KMOD_CTRL) && k >= SDLK_a && k <= SDLK_z) {
        if (k == SDLK_c) return -2;
        device_push_key(static_cast<uint16_t>(k - SDLK_a + 1));
        return 1;
    }
    uint16_t code = special_key(k);
    if (!code && !(e.keysym.mod & KMOD_NUM)) code = keypad_key(k);
    if (!code) return 0;
    device_push_key(code);
    return 1;
}

int text_input(const char* text) {
    uint8_t bytes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
    int n = graph_text_bytes(text, bytes, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    for (int i = 0; i < n; i++) device_push_key(bytes[i]);
    return n;
}

int32_t button_bit(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

bool named(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

// Only the window systems the environment names: any other video driver SDL might fall back
// on (a console framebuffer, an off-screen one) would open a window nobody can see.
bool start_video() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A relative socket name needs XDG_RUNTIME_DIR; without it the Wayland library only complains.
    bool wayland_usable = named("WAYLAND_DISPLAY") && (wayland[0] == '/' || named("XDG_RUNTIME_DIR"));
    const char* candidates[] = {wayland_usable ? "wayland" : nullptr, named("DISPLAY") ? "x11" : nullptr};
    for (const char* driver : candidates) {
        if (!driver) continue;
        sdl2.SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (sdl2.InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    if (!*sdl2.GetError()) sdl2.SetError("no usable window system named");
    return false;
}

// The video subsystem goes; SDL itself (with its message-bus connection) only when nothing
// else, such as the sound layer's audio, still uses it.
void stop_video() {
    sdl2.QuitSubSystem(SDL_INIT_VIDEO);
    if (sdl2.WasInit(0) == 0) sdl2.Quit();
}

void sdl_close() {
    if (sdl.texture) sdl2.DestroyTexture(sdl.texture);
    if (sdl.renderer) sdl2.DestroyRenderer(sdl.renderer);
    if (sdl.window) sdl2.DestroyWindow(sdl.window);
    sdl = {};
    stop_video();
}

void sdl_present(bool now) {
    if (!sdl.texture || !graph.dirty) return;
    uint32_t t = sdl2.GetTicks();
    if (!now && t - sdl.shown_at < PRESENT_MS) return;
    // The framebuffer is a ring of rows: the part from the top row first, then the rest.
    int pitch = graph.w * static_cast<int>(sizeof(uint32_t));
    SDL_Rect upper = {0, 0, graph.w, graph.h - graph.top}, lower = {0, graph.h - graph.top, graph.w, graph.top};
    sdl2.UpdateTexture(sdl.texture, &upper, frame_row(0), pitch);
    if (graph.top > 0) sdl2.UpdateTexture(sdl.texture, &lower, graph.pixels, pitch);
    sdl2.RenderClear(sdl.renderer);
    sdl2.RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr);
    sdl2.RenderPresent(sdl.renderer);
    sdl.shown_at = t;
    graph.dirty = false;
}

void warn_no_window(const char* reason) { std::fprintf(stderr, "VGA: no window (%s), drawing without one\n", reason); }

bool sdl_open(const char* title) {
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return false;
    if (!sdl2_load()) {
        warn_no_window(sdl2_failure());
        return false;
    }
    sdl2.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl2.SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (!start_video()) {
        warn_no_window(sdl2.GetError());
        stop_video();
        return false;
    }
    int k = scale_factor();
    sdl.window = sdl2.CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, graph.w * k, graph.h * k,
                                  SDL_WINDOW_RESIZABLE);
    if (sdl.window) sdl.renderer = sdl2.CreateRenderer(sdl.window, -1, 0);
    if (sdl.renderer)
        sdl.texture = sdl2.CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, graph.w,
                                        graph.h);
    if (!sdl.texture) {
        warn_no_window(sdl2.GetError());
        sdl_close();
        return false;
    }
    sdl2.RenderSetLogicalSize(sdl.renderer, graph.w, graph.h);
    sdl2.StartTextInput();
    sdl.closed = false;
    graph.dirty = true;
    sdl_present(true);
    return true;
}

// Every queued event is taken; motion is merged into the last position, so a moving mouse
// never holds back keys or a break.
int sdl_poll() {
    if (!sdl.window) return 0;
    SDL_Event e;
    int events = 0;
    bool broke = false, moved = false;
    SDL_MouseMotionEvent motion = {};
    while (sdl2.PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            sdl.closed = true;
            broke = true;
            break;
        case SDL_KEYDOWN: {
            int r = key_down(e.key);
            if (r < 0) broke = true;
            events += r > 0;
            break;
        }
        case SDL_TEXTINPUT:
            events += text_input(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            motion = e.motion;
            moved = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (moved) pen_motion(motion.x, motion.y, motion.state & SDL_BUTTON_LMASK);
            moved = false;
            pen_button(button_bit(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
            events++;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                graph.dirty = true;
            break;
        default:
            break;
        }
    }
    if (moved) {
        pen_motion(motion.x, motion.y, motion.state & SDL_BUTTON_LMASK);
        events++;
    }
    if (broke) return -2;
    return events;
}

void sdl_wait(int ms) {
    if (!sdl.window) return;
    sdl_present(true);
    sdl2.WaitEventTimeout(nullptr, ms);
}

bool sdl_closed() { return sdl.closed; }

void sdl_wait_end_key() {
    if (!sdl.window) return;
    sdl_present(true);
    int breaks = break_total();
    SDL_Event e;
    while (break_total() == breaks) {
        if (!sdl2.WaitEventTimeout(&e, 50)) continue;
        if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && !e.key.repeat)) return;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            graph.dirty = true;
            sdl_present(true);
        }
    }
}

}  // namespace

const GraphWindowIo graph_io_sdl = {
    .open = sdl_open,
    .close = sdl_close,
    .present = sdl_present,
    .poll = sdl_poll,
    .wait = sdl_wait,
    .wait_end_key = sdl_wait_end_key,
    .closed = sdl_closed,
};
