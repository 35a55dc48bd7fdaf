/*
 * Collects messages from other threads under a mutex and passes them to the engine in the order
 * posted.
 */
#include "host/HostInbox.hpp"

#include "engine/Engine.hpp"

namespace host {

void HostInbox::post(std::string objectName, std::string method, std::string text) {
    const std::lock_guard lock(mutex_);
    waiting_.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void HostInbox::deliverTo(engine::Engine& engine) {
    std::vector<Message> taken;
    {
        const std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: the engine is called without it, and a post made
        // meanwhile waits for the next delivery.
        taken.swap(waiting_);
    }
    for (Message& message : taken)
        engine.postMessage(std::move(message.objectName), std::move(message.method), std::move(message.text));
}

}  // namespace host
