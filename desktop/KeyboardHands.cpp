#include "desktop/KeyboardHands.hpp"

#include <algorithm>

#include "desktop/ScriptedInput.hpp"

namespace desktop {

namespace {

// The frames of the menu walk (counted from the title menu's first), each once the buttons have slid
// in: Enter on PLAY, then in the garage three times Right (SELECT CAR, MODIFY, the next car's >,
// LEVEL 1) and Enter.
constexpr int enterPlay = 40, firstRight = 100, rightGap = 10, rights = 3, enterLevel = 140;

}  // namespace

void KeyboardHands::Key::hold(bool wanted) {
    if (wanted == down) return;
    down = wanted;
    ScriptedInput::postKey(code, down);
}

void KeyboardHands::tap(Key& key, bool& wanted) {
    key.hold(wanted && !key.down);
    wanted = false;
}

bool KeyboardHands::launch(int level, int car) {
    if (!knowsTheWay(level, car)) return false;
    menuWalk_ = true;
    ++menuFrames_;
    if (menuFrames_ == enterPlay || menuFrames_ == enterLevel) enterWanted_ = true;
    for (int i = 0; i < rights; ++i)
        if (menuFrames_ == firstRight + i * rightGap) rightWanted_ = true;
    // Launched once the level's Enter has been read, in the frame after it was posted.
    return menuFrames_ > enterLevel + 1;
}

void KeyboardHands::endFrame() {
    // Steering by whole key presses, as often as the wanted share: what a frame does not give is owed.
    owed_ = std::clamp(owed_ + steer_, -1.0f, 1.0f);
    const bool right = owed_ >= 0.5f, left = owed_ <= -0.5f;
    if (right) owed_ -= 1;
    if (left) owed_ += 1;
    if (menuWalk_) {
        tap(right_, rightWanted_);
    } else {
        right_.hold(right);
    }
    left_.hold(left);
    fire_.hold(fireWanted_);
    tap(missile_, missileWanted_);
    tap(enter_, enterWanted_);
    steer_ = 0;
    fireWanted_ = false;
    menuWalk_ = false;
}

}  // namespace desktop
