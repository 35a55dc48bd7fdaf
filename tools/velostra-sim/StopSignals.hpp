#pragma once

#include <csignal>

namespace sim {

/// SIGINT and SIGTERM turned into a request to stop, so that the runner ends its script between
/// frames and its temporary folder is removed on the way out. The handler only notes the signal;
/// a read of standard input it interrupts ends as the end of the script would.
class StopSignals {
public:
    /// Catches both, except one that was ignored when the runner started (as under nohup).
    static void install();
    static bool requested() { return caught_ != 0; }
    /// Ends the process by the signal that stopped it, as it would have without the handler.
    [[noreturn]] static void dieOfIt();

private:
    static void note(int signal);
    static inline volatile std::sig_atomic_t caught_ = 0;
};

}  // namespace sim
