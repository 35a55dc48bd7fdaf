#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/Color.hpp"

namespace engine {
class Engine;
class Object;
}

namespace game {

/// The shared game settings: music, speed thresholds, the traffic-car layer and shared templates.
class KZ_VelostraProperties : public engine::Asset {
public:
    static constexpr std::string_view resourcePath = "KZ_Assets/KZ_VelostraProperties";
    /// The settings of this engine's assets folder, loaded on first use; null when missing or broken.
    static KZ_VelostraProperties* Instance(engine::Engine& engine);

    std::string_view typeName() const override { return "KZ_VelostraProperties"; }
    void describeFields(engine::FieldVisitor& v) override;

    std::vector<std::string> mainMenuClips;
    std::vector<std::string> gameplayClips;
    int _minimumSpeedForGainScore = 0;     // km/h
    int _minimumSpeedForHighSpeed = 0;     // km/h
    int _minimumCollisionForGameOver = 0;  // speed of impact
    int trafficCarsLayer = 0;              // layer mask
    std::string nearMissAudioClip;
    engine::Ref<engine::Object> explosionEffect;  // template
    engine::Ref<engine::Object> attachableSiren;  // template
    engine::Color _defaultBodyColor;
    bool _1MMoneyForTesting = false;
};

}  // namespace game
