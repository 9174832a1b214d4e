// The exposure and the readout.
#pragma once

#include "acquire/outcome.h"

// Starts the exposure and moves the frame from the card's FIFO into the frame buffer.
[[nodiscard]] Outcome read_frame();
