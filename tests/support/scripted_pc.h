// A third side of the seam, for tests: its ports answer from a script, and it logs every call.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "tests/support/shell.h"

// The successive answers of each port; the last one repeats. Other ports read 0.
using Script = std::map<int, std::deque<uint8_t>>;

// One entry a call: "22A?" is a port read and "22D=1F" a write, "220?w" reads a word and
// "220?2048" a block. The rest are "print", "mode13", "key?", "open", "write" and "close".
using Log = std::vector<std::string>;

struct ScriptedPc {
    Script script;
    Script script_in_graphics_mode;  // takes over at the mode switch
    std::string failing_call;        // "open", "write" or "close"
    int polls_before_key = 0;

    Log log;
    std::string output;
    std::string file_name;
    Bytes memory = Bytes(1 << 20);
    uint16_t words_read = 0;  // the n-th word read from any port is n, counting from 1
};

extern ScriptedPc pc;

// What exit_program throws.
struct Exit {
    int code;
};
