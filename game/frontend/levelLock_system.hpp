#pragma once

#include <array>

#include "engine/Component.hpp"

namespace engine {
class Button;
}

namespace game {

/// Unlocks the level buttons whose predecessor has been won, once, when the level slider starts.
class levelLock_system : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onStart() override;

    static constexpr int levelCount = 10;
    /// Levels 1 to 9 have a completion flag; a flag of exactly 1 unlocks the next level.
    static constexpr int flaggedLevels = levelCount - 1;

    // Index i holds the level i + 1; button 1 is never changed, and levels 2 to 10 have a lock and a child.
    std::array<engine::Ref<engine::Button>, levelCount> buttons{};
    std::array<engine::Ref<engine::Object>, levelCount> locks{};
    std::array<engine::Ref<engine::Object>, levelCount> children{};
    bool reset = false;

private:
    void clearCompletionFlags();
    void unlock(int level);
};

}  // namespace game
