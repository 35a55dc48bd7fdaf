#pragma once

#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

/// The saved currency, the "Currency" preference (0 when missing).
class SavedCurrency {
public:
    static constexpr std::string_view preferenceKey = "Currency";

    explicit SavedCurrency(engine::Preferences& preferences) : preferences_(preferences) {}

    int amount() const;
    void set(int amount);
    /// Adds `change` (a match's coins may be negative); a sum beyond the range of the saved integer
    /// stops at its end instead of wrapping round.
    void add(int change);

private:
    engine::Preferences& preferences_;
};

}  // namespace game
