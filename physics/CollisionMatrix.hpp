#pragma once

#include <array>
#include <cstdint>

#include "engine/Layers.hpp"

namespace physics {

/// Which layers touch which: a symmetric table over the 32 layers, everything touching by default.
class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(~0u); }

    bool collides(int a, int b) const { return valid(a) && valid(b) && (rows_[a] >> b & 1u) != 0; }
    void setCollides(int a, int b, bool collide) {
        if (!valid(a) || !valid(b)) return;
        set(a, b, collide);
        set(b, a, collide);
    }
    /// The layers `layer` touches, as a layer mask.
    std::uint32_t mask(int layer) const { return valid(layer) ? rows_[layer] : 0u; }

private:
    static bool valid(int layer) { return layer >= 0 && layer < engine::Layers::count; }
    void set(int row, int column, bool on) {
        rows_[row] = on ? rows_[row] | (1u << column) : rows_[row] & ~(1u << column);
    }

    std::array<std::uint32_t, engine::Layers::count> rows_;
};

}  // namespace physics
