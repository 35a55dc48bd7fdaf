#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace host {

/// Texts the host application sends to named methods of named scene objects. A host on another
/// thread (a phone's Java side) posts here at any time; the driver hands them to the engine between
/// frames, so the game sees them on its own thread at the start of the next frame. This is the one
/// place another thread enters.
class HostInbox {
public:
    void post(std::string objectName, std::string method, std::string text);
    /// Moves everything posted so far to the engine's message queue, in the order posted.
    void deliverTo(engine::Engine& engine);

private:
    struct Message {
        std::string objectName, method, text;
    };
    std::mutex mutex_;
    std::vector<Message> waiting_;
};

}  // namespace host
