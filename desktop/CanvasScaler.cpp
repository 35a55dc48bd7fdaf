#include "desktop/CanvasScaler.hpp"

#include <cmath>

namespace desktop {

void CanvasScaler::resize(int windowWidth, int windowHeight) {
    windowWidth_ = static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    windowHeight_ = static_cast<float>(windowHeight > 0 ? windowHeight : 1);
    // The geometric mean of the two ratios: halfway between matching width and matching height.
    scale_ = std::sqrt(windowWidth_ / referenceWidth * (windowHeight_ / referenceHeight));
}

CanvasPoint CanvasScaler::toCanvas(float windowX, float windowY) const {
    return {windowX / scale_, (windowHeight_ - windowY) / scale_};
}

CanvasPoint CanvasScaler::touchToCanvas(float normalisedX, float normalisedY) const {
    return toCanvas(normalisedX * windowWidth_, normalisedY * windowHeight_);
}

}  // namespace desktop
