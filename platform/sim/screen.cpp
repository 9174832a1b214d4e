// Everything that uses SDL: showing a picture, saving it, and the window's keys.
#include "platform/sim/screen.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/sim/stop.h"

// Shows a simulated picture in a desktop window and can write the same picture to a BMP file.
// open_screen leaves window and renderer null when there is no display, and update_screen then
// returns at once, so the run goes on unseen. While there is a window, update_screen is also what
// reads its events: it turns key presses into counts in window_keys. Drawing and saving share
// make_surface, so the file gets the same colours as the window.
int sim::window_keys = 0;

namespace {

// Every mode fills the same 4:3 monitor, so the pixels of mode 13h are taller than wide.
constexpr int monitor_width = 640;
constexpr int monitor_height = 480;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;

const char* setting(const char* name) {
    // A variable set to an empty string counts as unset.
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0 ? value : nullptr;
}

const char* screen_file() {
    return setting("KW310_SCREEN");
}

[[nodiscard]] bool open_window() {
    // Left to itself, SDL would settle for a driver that shows nothing.
    if (setting("DISPLAY") != nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // a still picture needs no OpenGL
    } else if (setting("WAYLAND_DISPLAY") != nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    } else {
        return false;
    }
    // Otherwise SDL would catch SIGINT and turn it into SDL_QUIT, which counts as a key here, and
    // Ctrl+C would not end the run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Rect desktop;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
        return false;
    }
    // Whole-number division keeps the zoom integral: 1920 x 1040 gives min(3, 2) = 2, and a
    // desktop smaller than the monitor gives 0, raised to 1.
    const int zoom =
        std::clamp(std::min(desktop.w / monitor_width, desktop.h / monitor_height), 1, 2);
    window = SDL_CreateWindow("KW310", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              zoom * monitor_width, zoom * monitor_height, SDL_WINDOW_RESIZABLE);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return SDL_RenderSetLogicalSize(renderer, monitor_width, monitor_height) == 0;
}

auto make_surface(const sim::Picture& picture) {
    // The surface borrows the picture's pixels without copying them, so it must not outlive them.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels, picture.width, picture.height, 8,
                                           picture.width, SDL_PIXELFORMAT_INDEX8),
        SDL_FreeSurface);
    // Repeating the top two bits at the bottom stretches the range fully: 63 becomes 252 | 3 =
    // 255, and 0 stays 0.
    const auto widen = [](uint8_t six_bits) -> uint8_t { return six_bits << 2 | six_bits >> 4; };
    int index = 0;
    for (const auto [red, green, blue] : picture.palette) {
        const SDL_Color colour{widen(red), widen(green), widen(blue), SDL_ALPHA_OPAQUE};
        SDL_SetPaletteColors(surface->format->palette, &colour, index++, 1);
    }
    return surface;
}

void draw(const sim::Picture& picture) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, make_surface(picture).get());
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
}

void press(SDL_Keysym key) {
    // As on a PC, Shift, Ctrl and Alt are no keys by themselves.
    const bool modifier = key.scancode >= SDL_SCANCODE_LCTRL && key.scancode <= SDL_SCANCODE_RGUI;
    if (key.sym == SDLK_c && (key.mod & KMOD_CTRL) != 0) {
        // The window has the keyboard focus, so the terminal cannot turn this Ctrl+C into a
        // signal.
        std::raise(SIGINT);
    } else if (!modifier) {
        ++sim::window_keys;
    }
}

}  // namespace

void sim::open_screen() {
    if (!open_window() && screen_file() == nullptr && isatty(STDIN_FILENO) != 0) {
        std::fputs("No display: set KW310_SCREEN=FILE to save the screen as a BMP.\n", stderr);
    }
}

void sim::update_screen(const Picture& picture, bool changed) {
    if (renderer == nullptr) {
        return;
    }
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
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

void sim::close_screen(const Picture& picture) {
    const char* file = screen_file();
    // Saving needs no window, so it also works where open_window failed.
    if (file != nullptr && SDL_SaveBMP(make_surface(picture).get(), file) != 0) {
        complain("cannot save the screen as %s: %s", file, SDL_GetError());
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // With renderer null again, a later update_screen does nothing until the screen is reopened.
    renderer = nullptr;
    window = nullptr;
}
