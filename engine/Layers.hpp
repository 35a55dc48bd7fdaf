#pragma once

#include <array>
#include <string_view>

namespace engine {

/// The 32 physics and drawing layers, by number and name. A layer mask has bit n set for layer n.
class Layers {
public:
    static constexpr int count = 32;
    /// The layer's number, or -1 for an unknown name.
    static int byName(std::string_view name);
    /// The layer's name; empty for an unnamed slot.
    static std::string_view name(int layer);
    static constexpr int mask(int layer) { return layer >= 0 && layer < count ? int(1u << layer) : 0; }
};

}  // namespace engine
