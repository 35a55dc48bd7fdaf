/*
 * Walks the laid-out UI in drawing order and answers questions about single widgets. visitLaidOut
 * collects and sorts the canvases, then goes down each one depth first, handing every child the
 * placement just worked out for its parent, so no widget has to climb back to its root.
 */
#include "engine/ui/UiWalk.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

void visitBelow(const Object& object, const UiPlacement& placement,
                const std::function<void(const Object&, const UiPlacement&)>& visit) {
    // The parent is visited before its children, so what is visited later lies on top.
    visit(object, placement);
    for (const auto& child : object.children()) {
        // An inactive child is skipped together with everything below it.
        if (child->activeInHierarchy()) visitBelow(*child, UiLayout::place(*child, placement), visit);
    }
}

}  // namespace

void drawnCanvases(const Engine& engine, std::vector<const Canvas*>& out) {
    out.clear();
    for (const Component* component : engine.components()) {
        if (component && component->isActiveAndEnabled() && component->type().isA(Canvas::Type))
            out.push_back(static_cast<const Canvas*>(component));
    }
    // An insertion sort: equal sort orders keep their scene order, and nothing is allocated.
    for (std::size_t i = 1; i < out.size(); ++i) {
        // The strict comparison keeps equals in place: orders 2, 1, 1 become 1, 1, 2 with the two
        // 1s still in scene order.
        for (std::size_t j = i; j > 0 && out[j - 1]->sortOrder > out[j]->sortOrder; --j) std::swap(out[j - 1], out[j]);
    }
}

void visitLaidOut(const Engine& engine, const std::function<void(const Object&, const UiPlacement&)>& visit) {
    std::vector<const Canvas*> canvases;
    drawnCanvases(engine, canvases);
    for (const Canvas* canvas : canvases) {
        const Object& root = canvas->object();
        visitBelow(root, engine.uiLayout().canvasPlacement(root), visit);
    }
}

bool drawsSomething(const Object& object) {
    const auto* text = object.getComponent<Text>();
    // An empty or transparent text does not settle the answer, since an image or slider on the
    // same object may still draw.
    if (text && text->enabled() && !text->text.empty() && text->color.a > 0) return true;
    const auto* image = object.getComponent<Image>();
    if (image && image->enabled() && image->color.a > 0) return true;
    const auto* slider = object.getComponent<Slider>();
    // A slider counts whatever the alpha of its two colours.
    return slider && slider->enabled();
}

// A hundredth of a pixel of slack for rounding: a widget laid flush with an edge is inside.
bool insideSafeArea(const UiLayout& layout, const CanvasRect& rect) {
    const CanvasRect safe = layout.toPixels(layout.safeArea());
    const CanvasRect pixels = layout.toPixels(rect);
    constexpr float slack = 0.01f;
    return pixels.x >= safe.x - slack && pixels.right() <= safe.right() + slack && pixels.y >= safe.y - slack &&
           pixels.top() <= safe.top() + slack;
}

}  // namespace engine
