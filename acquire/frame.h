// The one frame of a run.
#pragma once

#include "acquire/outcome.h"

// Takes the frame, shows it, and stores it if a file was named. A lost frame touches neither the
// screen nor the file.
[[nodiscard]] Outcome acquire_frame();
