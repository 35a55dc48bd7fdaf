#include "tools/velostra-sim/StopSignals.hpp"

#include <cstdlib>
#include <initializer_list>

namespace sim {

void StopSignals::install() {
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction was {};
        sigaction(signal, nullptr, &was);
        if (was.sa_handler == SIG_IGN) continue;
        struct sigaction catching {};
        catching.sa_handler = &StopSignals::note;
        sigemptyset(&catching.sa_mask);
        // No SA_RESTART: a blocked read of the next command returns instead of waiting on.
        catching.sa_flags = 0;
        sigaction(signal, &catching, nullptr);
    }
}

void StopSignals::note(int signal) { caught_ = signal; }

void StopSignals::dieOfIt() {
    const int signal = caught_;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace sim
