// Files, processes and terminals for the tests.
#include "tests/support/shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

// Gives each test a folder of its own and runs shell commands in it. ShellTest makes the folder
// current and clears the display settings, so relative names in load, save and run all refer to it
// and child processes inherit both. A Process forks bash, and run waits for one and collects its
// output through two files. Waiting is done by polling in eventually, so that a stuck command
// cannot hang the tests.
std::string load_text(const std::string& name) {
    std::ostringstream text;
    text << std::ifstream(name, std::ios::binary).rdbuf();
    return text.str();
}

Bytes load(const std::string& name) {
    const std::string text = load_text(name);
    return {text.begin(), text.end()};
}

void save(const std::string& name, const Bytes& bytes) {
    std::ofstream(name, std::ios::binary) << std::string(bytes.begin(), bytes.end());
}

std::string hex(unsigned number, int digits) {
    std::ostringstream text;
    text << std::hex << std::uppercase << std::setw(digits) << std::setfill('0') << number;
    return text.str();
}

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

ShellTest::ShellTest() {
    std::string pattern = testing::TempDir() + "kw310-XXXXXX";
    folder_ = mkdtemp(pattern.data());
    std::filesystem::current_path(folder_);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "KW310_SCREEN"}) {
        unsetenv(name);
    }
    setenv("PATH", BUILD_FOLDER "/bin:/usr/local/bin:/usr/bin:/bin", 1);
}

ShellTest::~ShellTest() {
    // The working folder moves out first, so that the process is not left in a deleted one.
    std::filesystem::current_path(folder_.parent_path());
    std::filesystem::remove_all(folder_);
}

Process::Process(const std::string& command, const std::string& input) : pid_(fork()) {
    if (pid_ == 0) {
        setsid();  // so that a terminal given as input becomes the controlling one
        dup2(open(input.c_str(), O_RDWR), STDIN_FILENO);
        // An ignored signal stays ignored across exec, so without this a command might not react
        // to Ctrl-C.
        std::signal(SIGINT, SIG_DFL);
        execlp("bash", "bash", "-c", command.c_str(), nullptr);
        _exit(127);
    }
}

Process::~Process() {
    // After a successful wait this is 0, and kill would then signal the tests' own process group.
    if (pid_ > 0) {
        // The child leads its own group since setsid, so the negative number also reaches the
        // commands that bash started in that group.
        kill(-pid_, SIGTERM);
        wait();
    }
}

int Process::wait() {
    int status = 0;
    if (!eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) {
        return -1;
    }
    pid_ = 0;
    // A command ended by SIGTERM, which is 15, gives 143, as a shell would report it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Result run(const std::string& command) {
    // The braces make the redirections cover a whole list of commands, not just its last one.
    const int exit_code = Process("{ " + command + "; } >.output 2>.errors").wait();
    return {exit_code, load_text(".output"), load_text(".errors")};
}

Terminal::Terminal() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    unlockpt(master_);
}

Terminal::~Terminal() {
    close(master_);
}

std::string Terminal::name() const {
    return ptsname(master_);
}

void Terminal::type(char key) const {
    ASSERT_EQ(write(master_, &key, 1), 1);
}

bool Terminal::echoes_and_waits_for_enter() const {
    termios state{};
    tcgetattr(master_, &state);
    // On Linux the master side reports the settings that the program made on its own side.
    return (state.c_lflag & (ECHO | ICANON)) == (ECHO | ICANON);
}
