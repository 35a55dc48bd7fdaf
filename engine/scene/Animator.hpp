#pragma once

#include <string>

#include "engine/Component.hpp"

namespace engine {

/// Plays an object's animation; the front end reads `state` and the time since the last restart.
class Animator : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("state", state);
        v("speed", speed);
        v("unscaledTime", unscaledTime);
        v("restartWhenShown", restartWhenShown);
    }
    void onEnabled() override {
        if (restartWhenShown) restart();
    }
    void onFrame() override { stateTime_ += scaledStep(); }

    /// Starts again from the first state.
    void restart() { stateTime_ = 0; }
    float stateTime() const { return stateTime_; }

    std::string state;
    float speed = 1;
    bool unscaledTime = false;      // plays on real time, also while game time stands still (menus)
    bool restartWhenShown = false;  // starts again each time its object is shown

private:
    float scaledStep() const;
    float stateTime_ = 0;
};

}  // namespace engine
