#pragma once

namespace engine {

/// How richly a front end draws the scene; the game sets it from the player's options.
struct RenderQuality {
    bool lampGlows = true;     // glows around lamps, and the full draw distance
    bool bloom = false;        // a soft halo around bright lamps
    bool lensFlare = false;    // a flare across the view when looking towards the sun
};

}  // namespace engine
