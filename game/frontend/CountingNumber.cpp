/*
 * Runs an eased count from 0 to a shared int field. Creation resolves the field's name to a
 * pointer, enabling copies the figure and restarts the clock, and the frame step redraws the text
 * when the rounded value changes.
 */
#include "game/frontend/CountingNumber.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/SharedFields.hpp"
#include "engine/ui/Text.hpp"
#include "game/shared/ShownNumber.hpp"

namespace game {

const engine::ComponentType CountingNumber::Type = engine::ComponentType::of<CountingNumber>("CountingNumber");

namespace {

const int* intField(engine::Engine& engine, std::string_view name) {
    const engine::FieldRef* field = engine.sharedFields().find(name);
    return field && field->kind == engine::FieldKind::Int ? static_cast<const int*>(field->data) : nullptr;
}

}  // namespace

void CountingNumber::describeFields(engine::FieldVisitor& v) {
    v("text", text);
    v("countTo", countTo);
    v("seconds", seconds);
}

std::string CountingNumber::checkLoaded() {
    if (!intField(engine(), countTo)) return "countTo \"" + countTo + "\" is not a class-level whole-number field";
    // shownAt divides by seconds; written as a negated comparison, the test turns away NaN as well
    // as zero and negatives.
    if (!(seconds > 0)) return "seconds must be above 0";
    return {};
}

void CountingNumber::onCreated() {
    if (!text) text = object().getComponent<engine::Text>();
    figure_ = intField(engine(), countTo);
}

void CountingNumber::onEnabled() {
    // The total is copied here, so a figure that changes during the count shows only at the next
    // enabling.
    total_ = figure_ ? *figure_ : 0;
    elapsed_ = 0;
    show(0);
}

void CountingNumber::onFrame() {
    if (shown_ == total_ && elapsed_ >= seconds) return;
    elapsed_ += engine().unscaledDeltaTime();
    const int now = shownAt(total_, elapsed_, seconds);
    if (now != shown_) show(now);
}

int CountingNumber::shownAt(int total, float elapsed, float seconds) {
    const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    if (t >= 1) return total;
    // Cubic ease-out: for a total of 100 at half time, 1 - 0.5 * 0.5 * 0.5 = 0.875, which rounds
    // to 88.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    return static_cast<int>(std::lround(static_cast<double>(total) * eased));
}

void CountingNumber::show(int value) {
    shown_ = value;
    showNumber(text, value);
}

}  // namespace game
