#pragma once

#include "engine/Component.hpp"
#include "game/frontend/SceneLoadMode.hpp"
#include "game/signals/FrontendSignals.hpp"

namespace game {

/// Marks its scene as the attract scene, whose play button starts a match in gameplay scene 1.
class mainmanuHandler : public engine::Component, public signals::mainmanuHandler {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { v("mode", mode); }
    void onStart() override;

    void playClicked();

    SceneLoadMode mode = SceneLoadMode::Single;

};

}  // namespace game
