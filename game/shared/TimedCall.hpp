#pragma once

#include <string_view>

#include "engine/Component.hpp"

namespace game {

/// A named method looked up once, for timed calls that are scheduled from per-frame steps:
/// scheduling it costs no search by name.
class TimedCall {
public:
    TimedCall(const engine::ComponentType& type, std::string_view method);

    /// Calls the method on `target` after `delay` seconds of game time, as Component::callLater does.
    void after(engine::Component& target, float delay) const;

private:
    const engine::Method* method_;
};

}  // namespace game
