#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Preferences.hpp"

namespace game {

/// An integer preference read in a per-frame step: looked up again only after the store changed.
class WatchedPreference {
public:
    explicit WatchedPreference(std::string_view key) : key_(key) {}

    int value(const engine::Preferences& preferences) {
        refresh(preferences);
        return value_;
    }

    /// Reads the preference again if the store changed since the last read; true when it did.
    bool refresh(const engine::Preferences& preferences) {
        if (read_ && preferences.revision() == revision_) return false;
        value_ = preferences.getInt(key_);
        revision_ = preferences.revision();
        read_ = true;
        return true;
    }

private:
    std::string_view key_;
    std::uint64_t revision_ = 0;
    int value_ = 0;
    bool read_ = false;
};

}  // namespace game
