#pragma once

#include <cstddef>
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
/// place another thread enters. It holds a bounded amount: a host that sends faster than the game
/// takes loses the rest, and the game's log says how much in one line a delivery.
class HostInbox {
public:
    /// One text, its object's and method's names included: a host's answer is a few words.
    static constexpr std::size_t maxTextBytes = 16 << 10;
    /// What may wait between two deliveries, in texts and in bytes (names included).
    static constexpr std::size_t maxWaitingTexts = 1024;
    static constexpr std::size_t maxWaitingBytes = 1 << 20;

    enum class Posted { Accepted, Dropped, TooLarge };

    Posted post(std::string objectName, std::string method, std::string text);
    /// Notes a text of `bytes` (at least) that was refused before it was even copied.
    void refuseTooLarge(std::size_t bytes);
    /// Moves everything posted so far to the engine's message queue, in the order posted, and logs
    /// what was dropped or refused since the last delivery.
    void deliverTo(engine::Engine& engine);

private:
    struct Message {
        std::string objectName, method, text;
    };
    /// What went missing between two deliveries.
    struct Losses {
        std::size_t droppedTexts = 0, droppedBytes = 0;
        std::size_t refusedTexts = 0, largestRefused = 0;
    };
    static void report(engine::Engine& engine, const Losses& losses);

    std::mutex mutex_;
    std::vector<Message> waiting_;
    std::size_t waitingBytes_ = 0;
    Losses losses_;
};

}  // namespace host
