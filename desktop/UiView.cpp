/*
 * Walks the engine's canvases and their objects, places objects within their parents and draws
 * their widgets through the renderer, noting as it goes where pointers can hit and where texts
 * ended up. Placement and pointer access pass down as arguments, while the renderer, the hovered
 * button and the running button slide are members shared by the walk. hitAt() then answers from
 * the hits of the latest draw. Sprites, clips and translated texts are cached per widget, so they
 * are not worked out anew for every frame.
 */
#include "desktop/UiView.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiWalk.hpp"

namespace desktop {

UiView::UiView() {
    canvases_.reserve(32);
    hits_.reserve(256);
    texts_.reserve(256);
}

void UiView::draw(const engine::Engine& engine, UiRenderer& ui, const engine::Button* hovered) {
    ui_ = &ui;
    hovered_ = hovered;
    // Cached texts are keyed by their source text, not by language, so a language change must
    // empty the cache before anything is drawn.
    if (engine.displayLanguage().shown != language_) {
        language_ = engine.displayLanguage().shown;
        shownTexts_.clear();
    }
    hits_.clear();
    texts_.clear();
    engine::drawnCanvases(engine, canvases_);
    for (const engine::Canvas* canvas : canvases_) {
        const engine::Object& root = canvas->object();
        const engine::UiPlacement placement = engine.uiLayout().canvasPlacement(root);
        const bool takesPointer = motionOf(root).takesPointer;
        // A slide belongs to one canvas; without the reset it would carry on into the next.
        slide_ = {};
        beginButtonSlide(root);
        drawWidgets(root, placement, takesPointer);
        for (const auto& child : root.children()) drawObject(*child, placement, takesPointer);
    }
}

void UiView::drawObject(const engine::Object& object, const engine::UiPlacement& parent, bool parentTakesPointer) {
    if (!object.activeInHierarchy()) return;
    engine::UiPlacement placement = engine::UiLayout::place(object, parent);
    CanvasRect& rect = placement.rect;
    UiMotion motion = motionOf(object);
    if (slide_.clip != UiAnimation::Clip::None) {
        const auto* button = object.getComponent<engine::Button>();
        // Only enabled buttons take a number, in walking order, so each gets its own place in the
        // slide: 0, 1, 2 and so on.
        if (button && button->enabled()) motion.slideX += UiAnimation::buttonMotion(slide_.clip, slide_.seconds, slide_.next++).slideX;
    }
    // Motion is measured in widths: -0.5 on a widget 200 wide moves it 100 to the left. Children
    // are placed inside the moved rectangle and travel along.
    rect.x += motion.slideX * rect.width;
    const bool takesPointer = parentTakesPointer && motion.takesPointer;
    // If this object starts its own slide, its siblings resume the outer one afterwards. Otherwise
    // slide_ is left alone, because restoring it would lose the numbers its child buttons have
    // taken.
    const ButtonSlide outer = slide_;
    const bool slideBegins = beginButtonSlide(object);
    drawWidgets(object, placement, takesPointer);
    for (const auto& child : object.children()) drawObject(*child, placement, takesPointer);
    if (slideBegins) slide_ = outer;
}

// Leaves slide_ untouched unless an enabled animator plays a clip that slides buttons in; the
// numbering then starts again at 0.
bool UiView::beginButtonSlide(const engine::Object& object) {
    const auto* animator = object.getComponent<engine::Animator>();
    if (!animator || !animator->enabled()) return false;
    const UiAnimation::Clip clip = clipOf(*animator);
    if (!UiAnimation::slidesButtonsIn(clip)) return false;
    slide_ = {clip, animator->stateTime(), 0};
    return true;
}

void UiView::drawWidgets(const engine::Object& object, const engine::UiPlacement& placement, bool takesPointer) {
    const CanvasRect& rect = placement.rect;
    auto* button = object.getComponent<engine::Button>();
    if (button && !button->enabled()) button = nullptr;
    const auto* image = object.getComponent<engine::Image>();
    if (image && image->enabled()) drawImage(*image, rect, button);
    // An image without a button is recorded too: hitAt() returns it and a press finds nothing to
    // hold, so it shields whatever lies beneath.
    if (takesPointer && ((image && image->enabled()) || button)) hits_.push_back({rect, button, nullptr});
    if (auto* slider = object.getComponent<engine::Slider>(); slider && slider->enabled()) {
        SliderLook look;
        look.track = slider->trackColor;
        look.fill = slider->fillColor;
        ui_->drawSlider(rect, slider->value, slider->minValue, slider->maxValue, slider->interactable, look);
        // Added after the image, so on one object the slider wins the hit.
        if (takesPointer && slider->interactable) hits_.push_back({rect, nullptr, slider});
    }
    if (const auto* text = object.getComponent<engine::Text>(); text && text->enabled()) {
        const int fontSize = engine::UiLayout::fontSize(text->fontSize, placement.scaleY);
        engine::Color colour = text->color;
        if (button && !button->interactable) colour.a *= 0.5f;
        const std::string_view shown = shownText(*text);
        engine::Color outline = text->outlineColor;
        // The outline fades with its text: an opaque outline on a half transparent text is drawn
        // at 0.5.
        outline.a *= colour.a;
        const CanvasRect ink = ui_->drawText(rect, shown, fontSize, colour, text->alignment, outline);
        // The number of hits so far marks the text's place in the drawing order: hits from that
        // index on were drawn later. The stored view points into the text or the cache, so it
        // lasts only until either changes.
        texts_.push_back({rect, ink, text, shown, fontSize, hits_.size()});
    }
}

void UiView::drawImage(const engine::Image& image, const CanvasRect& rect, const engine::Button* button) {
    // The order decides: a button that cannot be pressed looks disabled even while held or
    // hovered, and pressed wins over hover.
    const ButtonLook look = !button                  ? ButtonLook::Normal
                            : !button->interactable ? ButtonLook::Disabled
                            : button->pressed()     ? ButtonLook::Pressed
                            : button == hovered_    ? ButtonLook::Hover
                                                    : ButtonLook::Normal;
    const engine::Color colour = UiRenderer::buttonColour(image.color, look);
    switch (spriteOf(image)) {
        case Sprite::Disc: ui_->drawDisc(rect, colour); return;
        case Sprite::Pause: {
            ui_->drawDisc(rect, colour);
            const engine::Color bars{1, 1, 1, std::max(0.7f, colour.a)};
            const float w = rect.width * 0.12f, h = rect.height * 0.42f, y = rect.y + (rect.height - h) * 0.5f;
            // Both bars stand 0.6 of a bar from the centre: at width 100 a bar is 12 wide, and
            // they cover 30.8 to 42.8 and 57.2 to 69.2.
            ui_->drawPanel({rect.x + rect.width * 0.5f - w * 1.6f, y, w, h}, bars);
            ui_->drawPanel({rect.x + rect.width * 0.5f + w * 0.6f, y, w, h}, bars);
            return;
        }
        case Sprite::Lock: drawLock(rect, colour); return;
        case Sprite::Unlocked: drawUnlocked(rect, colour); return;
        case Sprite::Pedal: drawPedal(rect, colour); return;
        case Sprite::Plain:
            // drawButton() applies the look itself, so it gets the image's own colour; passing the
            // adjusted one would darken a pressed button twice, to 0.49 instead of 0.7.
            if (button) ui_->drawButton(rect, image.color, look);
            else ui_->drawImage(rect, colour, image.fillMethod, image.fillAmount);
            return;
    }
}

// A padlock: a body on the lower part, a shackle arching over it.
void UiView::drawLock(const CanvasRect& rect, engine::Color colour) {
    const float bodyHeight = rect.height * 0.58f;
    ui_->drawPanel({rect.x, rect.y, rect.width, bodyHeight}, colour);
    const float bar = std::max(1.5f, rect.width * 0.16f);
    const float left = rect.x + rect.width * 0.18f, right = rect.x + rect.width * 0.82f;
    const float top = rect.top();
    ui_->drawPanel({left, rect.y + bodyHeight, bar, top - rect.y - bodyHeight}, colour);
    ui_->drawPanel({right - bar, rect.y + bodyHeight, bar, top - rect.y - bodyHeight}, colour);
    ui_->drawPanel({left, top - bar, right - left, bar}, colour);
    const float hole = std::max(1.5f, rect.width * 0.14f);
    ui_->drawPanel({rect.x + (rect.width - hole) * 0.5f, rect.y + bodyHeight * 0.3f, hole, bodyHeight * 0.35f},
                   {0, 0, 0, 0.5f * colour.a});
}

// An open padlock: the body, its shackle swung up off the right-hand side.
void UiView::drawUnlocked(const CanvasRect& rect, engine::Color colour) {
    const float bodyHeight = rect.height * 0.5f;
    ui_->drawPanel({rect.x, rect.y, rect.width * 0.8f, bodyHeight}, colour);
    const float bar = std::max(1.5f, rect.width * 0.14f);
    const float left = rect.x + rect.width * 0.5f, right = rect.right();
    const float top = rect.top();
    ui_->drawPanel({left, top - bar, right - left, bar}, colour);
    ui_->drawPanel({left, rect.y + bodyHeight, bar, top - rect.y - bodyHeight}, colour);
    // The right post starts 12% of the height above the body, which leaves the gap: at height 100
    // it covers 62 to 100, the left one 50 to 100.
    ui_->drawPanel({right - bar, rect.y + bodyHeight + rect.height * 0.12f, bar, top - rect.y - bodyHeight - rect.height * 0.12f},
                   colour);
}

// A pedal: a plate with grip ridges across it.
void UiView::drawPedal(const CanvasRect& rect, engine::Color colour) {
    ui_->drawPanel(rect, colour);
    const engine::Color ridge{colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, std::max(colour.a, 0.8f)};
    constexpr int ridges = 4;
    // Five equal steps hold four ridges: at height 100 they are centred on 20, 40, 60 and 80, each
    // 4.4 thick.
    const float step = rect.height / (ridges + 1);
    const float thickness = std::max(2.0f, step * 0.22f);
    for (int i = 1; i <= ridges; ++i) {
        const float y = rect.y + step * static_cast<float>(i) - thickness * 0.5f;
        ui_->drawPanel({rect.x + rect.width * 0.15f, y, rect.width * 0.7f, thickness}, ridge);
    }
}

// Named pictures are generated shapes; a name is looked at when it changes, not every frame.
UiView::Sprite UiView::spriteOf(const engine::Image& image) {
    if (image.sprite.empty()) return Sprite::Plain;
    return sprites_.get(image, image.sprite, [&](Sprite& sprite) {
        const std::string& name = image.sprite;
        sprite = name == "pause"                                          ? Sprite::Pause
                 : name == "lock"                                         ? Sprite::Lock
                 : name == "unlocked"                                     ? Sprite::Unlocked
                 : name == "pedal"                                        ? Sprite::Pedal
                 : name == "coin" || name == "circle" || name == "knob" ? Sprite::Disc
                                                                          : Sprite::Plain;
    });
}

// A text is looked up in the table only when the game has changed it since it was last drawn.
std::string_view UiView::shownText(const engine::Text& text) {
    if (translations_.size() == 0 || text.text.empty()) return text.text;
    const ShownText& shown = shownTexts_.get(text, text.text, [&](ShownText& made) {
        made.translates = translations_.translate(text.text, language_, made.translated);
    });
    // The view refers to the cache entry or the text component, not to a copy.
    return shown.translates ? std::string_view(shown.translated) : std::string_view(text.text);
}

// Only a playing animator moves its widget; its clip is looked up by name when its state changes.
UiMotion UiView::motionOf(const engine::Object& object) {
    const auto* animator = object.getComponent<engine::Animator>();
    if (!animator || !animator->enabled()) return {};
    return UiAnimation::motion(clipOf(*animator), animator->stateTime());
}

UiAnimation::Clip UiView::clipOf(const engine::Animator& animator) {
    return clips_.get(animator, animator.state,
                      [&](UiAnimation::Clip& clip) { clip = UiAnimation::clipOf(animator.state); });
}

// Searches backwards, as later hits were drawn on top. The result points into hits_, so it is good
// only until the next draw.
const UiHit* UiView::hitAt(CanvasPoint point) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (it->rect.contains(point)) return &*it;
    }
    return nullptr;
}

}  // namespace desktop
