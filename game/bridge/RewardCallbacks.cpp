/*
 * Both add overloads go through insert, and insert, run and has all judge an entry by live, so a
 * callback whose owner is gone counts as absent. Its entry stays in the map until a run erases it
 * or a new callback under the same text overwrites it.
 */
#include "game/bridge/RewardCallbacks.hpp"

namespace game {

bool RewardCallbacks::add(const std::string& requestText, Callback callback) {
    // The false matters: the empty weak pointer reads as expired, so without it this entry would
    // count as dead.
    return insert(requestText, {std::move(callback), {}, false});
}

bool RewardCallbacks::add(const std::string& requestText, Callback callback, const CallbackOwner& owner) {
    return insert(requestText, {std::move(callback), owner.token(), true});
}

bool RewardCallbacks::insert(const std::string& requestText, Entry entry) {
    const auto it = entries_.find(requestText);
    if (it != entries_.end() && live(it->second)) return false;
    entries_.insert_or_assign(requestText, std::move(entry));
    return true;
}

bool RewardCallbacks::run(std::string_view requestText) {
    const auto it = entries_.find(requestText);
    if (it == entries_.end()) return false;
    if (!live(it->second)) {
        entries_.erase(it);
        return false;
    }
    // Taken out before it runs: it may register again, even under its own text.
    const Callback callback = std::move(it->second.callback);
    entries_.erase(it);
    callback();
    return true;
}

bool RewardCallbacks::has(std::string_view requestText) const {
    const auto it = entries_.find(requestText);
    return it != entries_.end() && live(it->second);
}

}  // namespace game
