/*
 * Starts a program and collects its end exactly once. status_ stays empty until waitpid() has
 * handed the process over, and answers from then on; exitStatus() polls for that, waitFor()
 * repeats the poll until its deadline, and kill(), which the destructor also calls, forces it.
 */
#include "tests/engine/ChildProcess.hpp"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace enginetest {

namespace {

// A process ended by SIGKILL (9) gives 137. The value has to come from a process that has ended,
// not from a stopped one.
int statusOf(int waited) {
    if (WIFEXITED(waited)) return WEXITSTATUS(waited);
    return 128 + WTERMSIG(waited);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<char*> argv;
    // These pointers borrow the strings of `arguments`, which must not be empty. posix_spawn()
    // does not search PATH, so the first has to be a path.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Duplicating the descriptor, rather than opening the file twice, gives both streams one file
    // position, so they do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t process = -1;
    const int failure = ::posix_spawn(&process, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error("cannot start " + arguments[0]);
    process_ = process;
}

ChildProcess::~ChildProcess() { kill(); }

std::optional<int> ChildProcess::exitStatus() {
    if (!status_) {
        int waited = 0;
        if (::waitpid(process_, &waited, WNOHANG) == process_) status_ = statusOf(waited);
    }
    return status_;
}

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polling before looking at the clock lets even a limit of zero report a process that has
    // already ended.
    while (!exitStatus()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill();
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return status_;
}

void ChildProcess::kill() {
    // Once collected, the process id may belong to another process, which must not be signalled.
    if (status_) return;
    ::kill(process_, SIGKILL);
    int waited = 0;
    if (::waitpid(process_, &waited, 0) == process_) status_ = statusOf(waited);
}

}  // namespace enginetest
