/*
 * Loads the shared settings asset from its fixed path and passes each field to a visitor under the
 * field's own name.
 */
#include "game/settings/KZ_VelostraProperties.hpp"

#include "engine/Engine.hpp"
#include "engine/Resources.hpp"

namespace game {

KZ_VelostraProperties* KZ_VelostraProperties::Instance(engine::Engine& engine) {
    return engine.resources().load<KZ_VelostraProperties>(resourcePath);
}

void KZ_VelostraProperties::describeFields(engine::FieldVisitor& v) {
    v("mainMenuClips", mainMenuClips);
    v("gameplayClips", gameplayClips);
    // The two speed thresholds carry Quantity::speed, which tells the visitor they are speeds; the
    // collision threshold after them is passed as a plain number.
    v("_minimumSpeedForGainScore", _minimumSpeedForGainScore, engine::Quantity::speed);
    v("_minimumSpeedForHighSpeed", _minimumSpeedForHighSpeed, engine::Quantity::speed);
    v("_minimumCollisionForGameOver", _minimumCollisionForGameOver);
    v("trafficCarsLayer", trafficCarsLayer);
    v("nearMissAudioClip", nearMissAudioClip);
    v("explosionEffect", explosionEffect);
    v("attachableSiren", attachableSiren);
    v("_defaultBodyColor", _defaultBodyColor);
    v("_1MMoneyForTesting", _1MMoneyForTesting);
}

}  // namespace game
