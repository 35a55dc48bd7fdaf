#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/bridge/CallbackOwner.hpp"

namespace game {

/// Rewarded-advert callbacks by request text ("RewardBuyCar"), each waiting for the host's answer to
/// its request. The first callback registered under a text stays until it runs; a later one is
/// dropped, unless the first one's owner is gone, in which case the new one takes its place. An
/// answer is one advert watched: it runs the waiting callback once and consumes it.
class RewardCallbacks {
public:
    using Callback = std::function<void()>;

    /// A callback that lives as long as the registry; true when it was added.
    bool add(const std::string& requestText, Callback callback);
    /// A callback that dies with `owner`; true when it was added.
    bool add(const std::string& requestText, Callback callback, const CallbackOwner& owner);
    /// Runs the callback registered under `requestText` and removes it; false when there is none (or
    /// its owner is gone).
    bool run(std::string_view requestText);
    bool has(std::string_view requestText) const;

private:
    struct Entry {
        Callback callback;
        std::weak_ptr<const void> owner;
        bool owned = false;
    };
    static bool live(const Entry& entry) { return !entry.owned || !entry.owner.expired(); }
    bool insert(const std::string& requestText, Entry entry);

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace game
