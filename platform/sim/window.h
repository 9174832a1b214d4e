// The simulated PC's monitor: a window on the desktop.
#pragma once

#include "platform/sim/picture.h"

namespace sim {

// Fails if there is no display. Updating and closing then do nothing.
[[nodiscard]] bool open_window();
bool window_is_open();

// Handles the window's events, and redraws it if they ask for that or the picture has changed.
void update_window(const Picture& picture, bool changed);

void close_window();

// Keys pressed in the window and not yet read. Closing the window counts as one.
extern int window_keys;

}  // namespace sim
