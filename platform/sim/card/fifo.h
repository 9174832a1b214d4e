// The FIFO between the converter and the PC. Its depth is a guess.
#pragma once

#include <cstdint>
#include <queue>

namespace sim {

class Fifo {
public:
    // A word that finds no room is lost, and the flag for that stays down.
    void push(uint16_t word) {
        if (words_.size() == depth) {
            intact_ = false;
        } else {
            words_.push(word);
        }
    }

    uint16_t pop() {
        if (words_.empty()) {
            return 0xFFFF;  // nothing drives the bus
        }
        const uint16_t word = words_.front();
        words_.pop();
        return word;
    }

    uint8_t status() const {
        return (words_.size() < depth / 2 ? not_half_full : 0) | (words_.empty() ? 0 : not_empty) |
               (intact_ ? not_overflowed : 0);
    }

private:
    static constexpr size_t depth = 4096;
    static constexpr uint8_t not_half_full = 1 << 5;
    static constexpr uint8_t not_empty = 1 << 6;
    static constexpr uint8_t not_overflowed = 1 << 7;

    std::queue<uint16_t> words_;
    bool intact_ = true;
};

}  // namespace sim
