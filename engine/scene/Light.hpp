/*
 * Holds a light's settings as plain fields, which `describeFields` hands to a visitor by name;
 * nothing here computes lighting.
 */
#pragma once

#include <array>
#include <span>

#include "engine/Component.hpp"

namespace engine {

enum class LightKind { Directional, Point, Spot };
// In the enumerators' order: Point has value 1 and its name is entry 1. A new kind needs its name
// at the matching place.
inline constexpr std::array<std::string_view, 3> lightKindNames = {"Directional", "Point", "Spot"};
// The argument's value is unused; its type picks the overload.
inline std::span<const std::string_view> enumNames(LightKind) { return lightKindNames; }

/// A light: the sun, or a lamp (headlight, brake light, indicator) drawn as a glow.
class Light : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("kind", kind);
        v("color", color);
        v("intensity", intensity);
        v("range", range, engine::Quantity::size);
        v("perVertex", perVertex);
        v("cullingMask", cullingMask);
    }

    LightKind kind = LightKind::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    bool perVertex = false;
    // -1 has every bit set.
    int cullingMask = -1;
};

}  // namespace engine
