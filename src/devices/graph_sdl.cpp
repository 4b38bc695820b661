// The window that shows the graphics screen: SDL2 scales the picture with square pixels and
// delivers keys, the mouse, Ctrl-C and the close button.
#include <SDL2/SDL.h>

#include <cstdio>

#include "devices/device_state.h"
#include "devices/graph.h"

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
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return 1;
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

// A key press: -2 for Ctrl-C, 1 when a code went into the ring, 0 for keys that come as text.
int key_down(const SDL_KeyboardEvent& e) {
    SDL_Keycode k = e.keysym.sym;
    if ((e.keysym.mod & KMOD_CTRL) && k >= SDLK_a && k <= SDLK_z) {
        if (k == SDLK_c) return -2;
        device_push_key(static_cast<uint16_t>(k - SDLK_a + 1));
        return 1;
    }
    uint16_t code = special_key(k);
    if (!code) return 0;
    device_push_key(code);
    return 1;
}

// Printable text; characters beyond ASCII have no single byte and are left out.
int text_input(const char* text) {
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
        if (*p >= 32 && *p < 127) {
            device_push_key(*p);
            n++;
        }
    return n;
}

void pen_position(int32_t x, int32_t y, bool left_held) {
    PenState& p = graph.pen;
    p.x = x;
    p.y = y;
    if (!left_held) return;
    if (!(p.buttons & 1)) {
        p.down_x = x;
        p.down_y = y;
    }
    p.fresh = true;
    p.press_x = x;
    p.press_y = y;
    p.buttons |= 1;
}

int32_t button_bit(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

void mouse_button(const SDL_MouseButtonEvent& e, bool down) {
    int32_t bit = button_bit(e.button);
    if (down && bit == 1) {
        pen_position(e.x, e.y, true);
        return;
    }
    graph.pen.x = e.x;
    graph.pen.y = e.y;
    if (down)
        graph.pen.buttons |= bit;
    else
        graph.pen.buttons &= ~bit;
}

}  // namespace

bool sdl_open(const char* title) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "VGA: no window (%s), drawing without one\n", SDL_GetError());
        return false;
    }
    int k = scale_factor();
    sdl.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, graph.w * k, graph.h * k,
                                  SDL_WINDOW_RESIZABLE);
    if (sdl.window) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    if (sdl.renderer)
        sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, graph.w,
                                        graph.h);
    if (!sdl.texture) {
        std::fprintf(stderr, "VGA: no window (%s), drawing without one\n", SDL_GetError());
        sdl_close();
        return false;
    }
    SDL_RenderSetLogicalSize(sdl.renderer, graph.w, graph.h);
    SDL_StartTextInput();
    sdl.closed = false;
    graph.dirty = true;
    sdl_present(true);
    return true;
}

void sdl_close() {
    if (sdl.texture) SDL_DestroyTexture(sdl.texture);
    if (sdl.renderer) SDL_DestroyRenderer(sdl.renderer);
    if (sdl.window) SDL_DestroyWindow(sdl.window);
    sdl = {};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

void sdl_present(bool now) {
    if (!sdl.texture || !graph.dirty) return;
    uint32_t t = SDL_GetTicks();
    if (!now && t - sdl.shown_at < PRESENT_MS) return;
    SDL_UpdateTexture(sdl.texture, nullptr, graph.pixels, graph.w * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderClear(sdl.renderer);
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr);
    SDL_RenderPresent(sdl.renderer);
    sdl.shown_at = t;
    graph.dirty = false;
}

// Every queued event is taken; motion is merged into the last position, so a moving mouse
// never holds back keys or a break.
int sdl_poll() {
    if (!sdl.window) return 0;
    SDL_Event e;
    int events = 0;
    bool broke = false, moved = false;
    SDL_MouseMotionEvent motion = {};
    while (SDL_PollEvent(&e)) {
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
            if (moved) pen_position(motion.x, motion.y, motion.state & SDL_BUTTON_LMASK);
            moved = false;
            mouse_button(e.button, e.type == SDL_MOUSEBUTTONDOWN);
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
        pen_position(motion.x, motion.y, motion.state & SDL_BUTTON_LMASK);
        events++;
    }
    if (broke) return -2;
    return events;
}

void sdl_wait(int ms) {
    if (!sdl.window) return;
    sdl_present(true);
    SDL_WaitEventTimeout(nullptr, ms);
}

bool sdl_closed() { return sdl.closed; }

void sdl_wait_end_key() {
    if (!sdl.window || sdl.closed) return;
    sdl_present(true);
    int breaks = break_total();
    SDL_Event e;
    while (break_total() == breaks) {
        if (!SDL_WaitEventTimeout(&e, 50)) continue;
        if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && !e.key.repeat)) return;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            graph.dirty = true;
            sdl_present(true);
        }
    }
}
