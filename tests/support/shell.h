// Running the built programs as a user would, and the files around them.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

Bytes load(const std::string& name);
std::string load_text(const std::string& name);
void save(const std::string& name, const Bytes& bytes);

std::string hex(unsigned number, int digits);

// Asks again and again, until the answer is yes or a generous deadline has passed.
bool eventually(const std::function<bool()>& condition);

// Gives a test an empty working folder, the programs on its PATH, and no display.
class ShellTest : public testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

private:
    std::filesystem::path folder_;
};

// A shell command in the background, which is ended if it outlives this object.
class Process {
public:
    explicit Process(const std::string& command, const std::string& input = "/dev/null");
    Process(const Process&) = delete;
    ~Process();

    // The exit code, or 128 plus the signal that ended the command; -1 if it will not end.
    int wait();

private:
    pid_t pid_;
};

struct Result {
    int exit_code;
    std::string output;
    std::string errors;
};

Result run(const std::string& command);

// A pseudo-terminal to give a process as its input.
class Terminal {
public:
    Terminal();
    Terminal(const Terminal&) = delete;
    ~Terminal();

    std::string name() const;
    void type(char key) const;
    bool echoes_and_waits_for_enter() const;

private:
    int master_;
};
