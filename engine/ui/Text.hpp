/*
 * Holds a block of UI text as plain data: describeFields hands each field to a visitor under a
 * fixed name, and nothing here draws or measures.
 */
#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/Component.hpp"

namespace engine {

// The name table below follows the order of these values, so a value's number is its index there:
// MiddleCenter is 4 in both. A value added or moved here needs the same change there.
enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
inline constexpr std::array<std::string_view, 9> textAlignmentNames = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
inline std::span<const std::string_view> enumNames(TextAlignment) { return textAlignmentNames; }

/// A line or block of UI text.
class Text : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("text", text);
        v("fontSize", fontSize);
        v("color", color);
        v("alignment", alignment);
        v("outlineColor", outlineColor);
    }

    std::string text;
    int fontSize = 24;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color outlineColor{0, 0, 0, 0};  // drawn round every glyph when not see-through, for text over the scene
};

}  // namespace engine
