#pragma once
// SDL2, opened when the window or the audio device is first wanted: `sdl2.Name(...)` calls
// `SDL_Name`. Only sdl_lib.cpp knows the library's file.
#include <SDL2/SDL.h>

// Every SDL function the window and the audio device use, one list for the record and the loader.
#define VN_SDL_FUNCTIONS(X)                                                                                \
    X(GetError) X(SetError) X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(WasInit) X(Quit) X(Delay)        \
    X(GetTicks) X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(QueueAudio)                    \
    X(GetQueuedAudioSize) X(ClearQueuedAudio) X(GetDisplayUsableBounds) X(CreateWindow) X(DestroyWindow)     \
    X(CreateRenderer) X(DestroyRenderer) X(CreateTexture) X(DestroyTexture) X(UpdateTexture)                \
    X(RenderSetLogicalSize) X(RenderClear) X(RenderCopy) X(RenderPresent) X(StartTextInput) X(PollEvent)    \
    X(WaitEventTimeout)

struct SdlLib {
#define VN_SDL_MEMBER(name) decltype(&SDL_##name) name;  // SDL_name
    VN_SDL_FUNCTIONS(VN_SDL_MEMBER)
#undef VN_SDL_MEMBER
};
extern SdlLib sdl2;

// Opens SDL2 on the first call; false when it cannot be loaded (`sdl2_failure` says why).
bool sdl2_load();
const char* sdl2_failure();
