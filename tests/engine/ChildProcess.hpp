#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace enginetest {

/// A program run beside the test, its standard output and error going to one file; killed if it
/// is still running when this goes.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Its exit status once it has ended (128 + the signal when one ended it), else nothing.
    std::optional<int> exitStatus();
    /// Waits up to `limit` for it to end; nothing if it was still running (it is killed then).
    std::optional<int> waitFor(std::chrono::milliseconds limit);
    /// Ends it with SIGKILL, wherever it is, and waits until it is gone.
    void kill();

private:
    int process_ = -1;
    std::optional<int> status_;
};

}  // namespace enginetest
