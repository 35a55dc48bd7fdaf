#pragma once

#include "engine/Component.hpp"
#include "game/frontend/SceneLoadMode.hpp"

namespace game {

/// The attract scene's show: a splash for 5 s, then the backdrop in slow motion and the play button.
class mainManu3d : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onStart() override;

    void enableGameobjects();
    void playClicked();

    static constexpr float splashSeconds = 5;
    static constexpr float backdropTimeScale = 0.1f;

    engine::Ref<engine::Object> canvas;
    engine::Ref<engine::Object> splashImage;
    engine::Ref<engine::Object> playbutton;
    engine::Ref<engine::Object> gamemanager;
    engine::Ref<engine::Object> enemy2;
    engine::Ref<engine::Object> enemy3;
    SceneLoadMode mode = SceneLoadMode::Single;
};

}  // namespace game
