#pragma once

#include "engine/Component.hpp"

namespace engine {

/// Where a widget sits on its parent's rectangle, in canvas units (the reference resolution is
/// 1280 x 720): `anchor` picks a point of the parent (0,0 bottom left to 1,1 top right), the
/// object's local position offsets from it, and `pivot` is the widget's own point put there. Its
/// width is `size.x` plus `stretch.x` times the parent's width (so stretch 1 and size 0 span the
/// parent, size -40 leaves 20 on each side); the height likewise.
class UiRect : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("anchor", anchor);
        v("size", size);
        v("pivot", pivot);
        v("stretch", stretch);
    }

    Vec3 anchor{0.5f, 0.5f, 0};
    Vec3 size{100, 30, 0};
    Vec3 pivot{0.5f, 0.5f, 0};
    Vec3 stretch{0, 0, 0};
};

}  // namespace engine
