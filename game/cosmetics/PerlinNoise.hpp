#pragma once

namespace game {

/// Two-dimensional gradient noise, smooth and repeatable, with values from 0 to 1.
float perlinNoise(float x, float y);

}  // namespace game
