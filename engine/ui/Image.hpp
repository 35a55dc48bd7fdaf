#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/Component.hpp"

namespace engine {

enum class FillMethod { None, Horizontal, Radial };
inline constexpr std::array<std::string_view, 3> fillMethodNames = {"None", "Horizontal", "Radial"};
inline std::span<const std::string_view> enumNames(FillMethod) { return fillMethodNames; }

/// A coloured UI panel, optionally partly filled (bars, radial timers).
class Image : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("color", color);
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount);
        v("sprite", sprite);
    }

    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0 to 1
    std::string sprite;    // name of a generated picture, empty for a plain panel
};

}  // namespace engine
