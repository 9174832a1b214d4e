// The ways in which a run of acquire can end.
#pragma once

// The numbers are the exit codes.
enum class Outcome {
    success = 0,
    program_rejected = 1,
    card_unresponsive = 2,
    frame_lost = 3,
    write_failed = 4,
};
