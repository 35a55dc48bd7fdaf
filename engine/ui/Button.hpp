#pragma once

#include <vector>

#include "engine/Input.hpp"
#include "engine/ui/ButtonBinding.hpp"

namespace engine {

/// A pressable UI button. `onClick` runs on a click; `onPointerDown` and `onPointerUp` on press and
/// release, for controls that are held (fire, gas).
class Button : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("interactable", interactable);
        v("onClick", onClick);
        v("onPointerDown", onPointerDown);
        v("onPointerUp", onPointerUp);
    }
    std::string checkLoaded() override;

    /// A full click: press, release, click.
    void click();
    void pointerDown();
    void pointerUp();
    /// A press let go: released, and clicked when the pointer is still over the button.
    void pointerRelease(bool overButton);
    bool pressed() const { return pressed_; }

    bool interactable = true;
    std::vector<ButtonBinding> onClick;
    std::vector<ButtonBinding> onPointerDown;
    std::vector<ButtonBinding> onPointerUp;

private:
    void run(std::vector<ButtonBinding>& bindings);
    void runClick();
    void tell(ControlAction action);
    void press();
    void lift();
    bool pressed_ = false;
};

}  // namespace engine
