/*
 * Queues texts from whatever thread posts them and hands them to the engine in one batch per
 * delivery. One mutex guards the queue, its byte count and the loss counters, and posting never
 * waits for room: a text that does not fit is counted and lost.
 */
#include "host/HostInbox.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"

namespace host {

HostInbox::Posted HostInbox::post(std::string objectName, std::string method, std::string text) {
    const std::size_t bytes = objectName.size() + method.size() + text.size();
    // Checked before the lock is taken, because refuseTooLarge locks the same mutex, which is not
    // recursive.
    if (bytes > maxTextBytes) {
        refuseTooLarge(bytes);
        return Posted::TooLarge;
    }
    const std::lock_guard lock(mutex_);
    // Whichever limit is met first counts: 64 texts of the full 16 KiB fill the 1 MiB, while short
    // texts stop at 1024.
    if (waiting_.size() >= maxWaitingTexts || waitingBytes_ + bytes > maxWaitingBytes) {
        ++losses_.droppedTexts;
        losses_.droppedBytes += bytes;
        return Posted::Dropped;
    }
    waiting_.push_back({std::move(objectName), std::move(method), std::move(text)});
    waitingBytes_ += bytes;
    return Posted::Accepted;
}

void HostInbox::refuseTooLarge(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    ++losses_.refusedTexts;
    losses_.largestRefused = std::max(losses_.largestRefused, bytes);
}

void HostInbox::deliverTo(engine::Engine& engine) {
    std::vector<Message> taken;
    Losses losses;
    {
        // The lock covers only the swap and resets, so a posting thread does not wait while the
        // engine logs and queues. Texts posted from here on belong to the next delivery.
        const std::lock_guard lock(mutex_);
        taken.swap(waiting_);
        waitingBytes_ = 0;
        losses = std::exchange(losses_, {});
    }
    report(engine, losses);
    for (Message& message : taken)
        engine.postMessage(std::move(message.objectName), std::move(message.method), std::move(message.text));
}

void HostInbox::report(engine::Engine& engine, const Losses& losses) {
    if (losses.droppedTexts > 0)
        engine.log().error("the host sent more than the game takes between two frames: " +
                           std::to_string(losses.droppedTexts) + " texts (" + std::to_string(losses.droppedBytes) +
                           " bytes) dropped; at most " + std::to_string(maxWaitingTexts) + " texts or " +
                           std::to_string(maxWaitingBytes) + " bytes wait at a time");
    if (losses.refusedTexts > 0)
        engine.log().error(std::to_string(losses.refusedTexts) + " host texts refused: a text may have " +
                           std::to_string(maxTextBytes) + " bytes, the largest had at least " +
                           std::to_string(losses.largestRefused));
}

}  // namespace host
