#pragma once

#include <string>

#include "engine/Component.hpp"

namespace engine {
class Text;
}

namespace game {

/// A number that counts up to a class-level figure each time its object is shown (the coins on the
/// win screen), on real time, so it runs while game time stands still. It only draws the figure: the
/// figure itself is not touched.
class CountingNumber : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    std::string checkLoaded() override;
    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;

    /// The number shown `elapsed` seconds into a count to `total` that takes `seconds`: quick at
    /// first, slowing into the exact total.
    static int shownAt(int total, float elapsed, float seconds);

    engine::Ref<engine::Text> text;  // the object's own text when the scene names none
    std::string countTo;             // a class-level int field, e.g. "coinSystem.currentNo_ofCoins"
    float seconds = 1.2f;

private:
    const int* figure_ = nullptr;  // a class-level field: lives as long as the process
    int total_ = 0;
    int shown_ = 0;
    float elapsed_ = 0;
    void show(int value);
};

}  // namespace game
