#pragma once

#include <array>
#include <cstdint>

#include "engine/ui/CanvasRect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"

namespace desktop {

class UiView;

/// Mouse and fingers on the UI: a press on a button presses it (held controls such as fire and
/// steering see it go down), letting go over it releases and clicks it, and sliding off it lets it
/// go without a click; a press on a slider drags its value. Each finger is its own pointer, so one
/// can steer while another fires; a button two fingers hold stays pressed until both have left it.
class UiPointer {
public:
    static constexpr std::int64_t mouse = -1;
    static constexpr std::size_t maxPointers = 10;

    void press(std::int64_t pointer, engine::CanvasPoint point, const UiView& view);
    void move(std::int64_t pointer, engine::CanvasPoint point, const UiView& view);
    void release(std::int64_t pointer, engine::CanvasPoint point, const UiView& view);
    /// Lets go of everything without clicking (focus lost, scene changed).
    void cancelAll();
    /// Forgets every widget at once, when the scene that held them is gone.
    void forgetWidgets();

    /// The interactable button under the mouse, for its hover look.
    const engine::Button* hovered() const { return hovered_.get(); }

private:
    struct Held {
        std::int64_t pointer = 0;
        // A press may destroy its own widget (a menu that closes itself), or a load its scene.
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Slider> slider;
        bool active = false;
    };
    Held* find(std::int64_t pointer);
    bool heldByAnyone(const engine::Button& button) const;
    /// Lets go of a button a pointer has left, unless another still holds it.
    void letGo(engine::Button& button, bool overButton);
    static void drag(engine::Slider& slider, const engine::CanvasRect& rect, engine::CanvasPoint point);

    std::array<Held, maxPointers> held_{};
    std::array<engine::CanvasRect, maxPointers> sliderRects_{};
    engine::Ref<engine::Button> hovered_;
};

}  // namespace desktop
