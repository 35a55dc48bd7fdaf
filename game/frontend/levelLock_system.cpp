/*
 * Opens levels in the menu from saved completion flags. On start it zeroes the flags if asked to,
 * then reads them and opens the level after each flag that equals 1. Levels are numbered from 1 in
 * the field names and preference keys, and unlock turns that number into an array index.
 */
#include "game/frontend/levelLock_system.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "game/shared/LevelProgress.hpp"
#include "game/shared/Visibility.hpp"

namespace game {

const engine::ComponentType levelLock_system::Type = engine::ComponentType::of<levelLock_system>("levelLock_system");

namespace {

using LevelFieldNames = std::array<std::string, levelLock_system::levelCount>;

/// `prefix` followed by each level's number: "button1" … "button10".
LevelFieldNames levelFieldNames(const std::string& prefix) {
    LevelFieldNames names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = prefix + std::to_string(i + 1);
    return names;
}

}  // namespace

void levelLock_system::describeFields(engine::FieldVisitor& v) {
    // The scene names the fields after the level they belong to: button1 … button10, lock2 …, child2 ….
    static const LevelFieldNames buttonNames = levelFieldNames("button");
    // Static, so the names are built on the first call and the same strings serve later calls.
    static const LevelFieldNames lockNames = levelFieldNames("lock");
    static const LevelFieldNames childNames = levelFieldNames("child");
    for (int i = 0; i < levelCount; ++i) v(buttonNames[i], buttons[i]);
    // Starts at index 1, giving lock2 to lock10, because level 1 has no lock to describe.
    for (int i = 1; i < levelCount; ++i) v(lockNames[i], locks[i]);
    for (int i = 1; i < levelCount; ++i) v(childNames[i], children[i]);
    v("reset", reset);
}

void levelLock_system::onStart() {
    // Must run before the loop, which then reads zeros and unlocks nothing.
    if (reset) clearCompletionFlags();
    const engine::Preferences& preferences = engine().preferences();
    for (int level = 1; level <= flaggedLevels; ++level) {
        // A flag of 1 for level 3 opens level 4; the last flag, 9, opens level 10.
        if (preferences.getInt(LevelProgress::completionKey(level)) == 1) unlock(level + 1);
    }
}

void levelLock_system::clearCompletionFlags() {
    engine::Preferences& preferences = engine().preferences();
    for (int level = 1; level <= flaggedLevels; ++level) preferences.setInt(LevelProgress::completionKey(level), 0);
}

void levelLock_system::unlock(int level) {
    // Not range-checked: callers must pass 1 to levelCount, so level 10 uses index 9.
    const int index = level - 1;
    if (buttons[index]) buttons[index]->interactable = true;
    show(children[index]);
    hide(locks[index]);
}

}  // namespace game
