// Everything that uses SDL: showing a picture, and the window's keys.
#include "platform/sim/window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <utility>
#include <vector>

// SDL and the fifty libraries behind it take longer to load than a viewer takes to run, so they
// are loaded only when there is a display. SDL(Init) stands for SDL_Init.
#define SDL(name) reinterpret_cast<decltype(&SDL_##name)>(dlsym(library, "SDL_" #name))

int sim::window_keys = 0;

namespace {

// Every mode fills the same 4:3 monitor, so the pixels of mode 13h are taller than wide.
constexpr int monitor_width = 640;
constexpr int monitor_height = 480;

void* library = nullptr;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;

bool names_a_display(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != 0;
}

[[nodiscard]] bool start_sdl() {
    const bool x11 = names_a_display("DISPLAY");
    if (!x11 && !names_a_display("WAYLAND_DISPLAY")) {
        return false;
    }
    library = dlopen("libSDL2-2.0.so.0", RTLD_LAZY);
    if (library == nullptr) {
        return false;
    }
    // Left to itself, SDL would settle for a driver that shows nothing. On X11 it can also do
    // without OpenGL, which a still picture does not need.
    SDL(SetHint)(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    SDL(SetHint)(SDL_HINT_FRAMEBUFFER_ACCELERATION, x11 ? "0" : "1");
    SDL(SetHint)(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL(Init)(SDL_INIT_VIDEO) == 0;
}

void draw(const sim::Picture& picture) {
    std::vector<uint32_t> colours(picture.width * picture.height);
    for (size_t i = 0; i < colours.size(); ++i) {
        colours[i] = picture.colour(picture.pixels[i]);
    }
    SDL_Texture* texture = SDL(CreateTexture)(
        renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    SDL(UpdateTexture)(texture, nullptr, colours.data(), 4 * picture.width);
    SDL(RenderClear)(renderer);
    SDL(RenderCopy)(renderer, texture, nullptr, nullptr);
    SDL(RenderPresent)(renderer);
    SDL(DestroyTexture)(texture);
}

void press(SDL_Keysym key) {
    // As on a PC, Shift, Ctrl and Alt are no keys by themselves.
    const bool modifier = key.scancode >= SDL_SCANCODE_LCTRL && key.scancode <= SDL_SCANCODE_RGUI;
    if (key.sym == SDLK_c && (key.mod & KMOD_CTRL) != 0) {
        std::raise(SIGINT);
    } else if (!modifier) {
        ++sim::window_keys;
    }
}

}  // namespace

bool sim::open_window() {
    SDL_Rect desktop;
    if (!start_sdl() || SDL(GetDisplayUsableBounds)(0, &desktop) != 0) {
        return false;
    }
    const int zoom = desktop.w >= 2 * monitor_width && desktop.h >= 2 * monitor_height ? 2 : 1;
    window = SDL(CreateWindow)("KW310", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               zoom * monitor_width, zoom * monitor_height, SDL_WINDOW_RESIZABLE);
    renderer = SDL(CreateRenderer)(window, -1, SDL_RENDERER_SOFTWARE);
    return SDL(RenderSetLogicalSize)(renderer, monitor_width, monitor_height) == 0;
}

bool sim::window_is_open() {
    return renderer != nullptr;
}

void sim::update_window(const Picture& picture, bool changed) {
    if (!window_is_open()) {
        return;
    }
    for (SDL_Event event; SDL(PollEvent)(&event) != 0;) {
        switch (event.type) {
            case SDL_KEYDOWN: press(event.key.keysym); break;
            case SDL_QUIT: ++window_keys; break;
            case SDL_WINDOWEVENT: changed = true; break;
            default: break;
        }
    }
    if (changed) {
        draw(picture);
    }
}

void sim::close_window() {
    if (window != nullptr) {
        SDL(DestroyRenderer)(std::exchange(renderer, nullptr));
        SDL(DestroyWindow)(std::exchange(window, nullptr));
    }
}
