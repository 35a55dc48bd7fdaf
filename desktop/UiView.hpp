#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/ComponentCache.hpp"
#include "desktop/UiAnimation.hpp"
#include "desktop/Translations.hpp"
#include "desktop/UiRenderer.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {
class Animator;
class Button;
class Canvas;
class Engine;
class Image;
class Object;
class Slider;
class Text;
}  // namespace engine

namespace desktop {

/// Something on screen that takes pointer presses or stops them reaching what lies below.
struct UiHit {
    CanvasRect rect;
    engine::Button* button = nullptr;
    engine::Slider* slider = nullptr;
};

/// A text as the last draw placed it.
struct PlacedText {
    CanvasRect rect;
    CanvasRect ink;  // what the glyphs cover
    const engine::Text* text = nullptr;
    std::string_view shown;  // the text as drawn, in the language shown
    int fontSize = 0;
    std::size_t hitsBefore = 0;  // hits drawn before it; those after may cover it
};

/// Draws the engine's UI: every enabled canvas in sort order, each widget where the engine's layout
/// puts it, moved by a playing animation, and records where the pressable ones ended up.
class UiView {
public:
    UiView();

    /// Draws on the screen the engine's layout is set for.
    void draw(const engine::Engine& engine, UiRenderer& ui, const engine::Button* hovered);
    /// What the last draw put on screen, bottom first.
    const std::vector<UiHit>& hits() const { return hits_; }
    const std::vector<PlacedText>& texts() const { return texts_; }
    /// The topmost thing at a canvas point, or null.
    const UiHit* hitAt(CanvasPoint point) const;
    /// Forgets what it learnt about widgets, when a scene goes: also what the last draw put on
    /// screen, whose buttons went with the scene (the keyboard's highlight reads them before the next
    /// draw).
    void forgetWidgets() {
        sprites_.clear();
        clips_.clear();
        shownTexts_.clear();
        hits_.clear();
        texts_.clear();
    }
    /// Texts are drawn in the engine's display language through this table; without one, as the
    /// game wrote them.
    void useTranslations(Translations translations) {
        translations_ = std::move(translations);
        shownTexts_.clear();
    }

private:
    enum class Sprite { Plain, Disc, Pause, Lock, Unlocked, Pedal };
    /// The buttons below a playing slide-in, counted in drawing order as they are met.
    struct ButtonSlide {
        UiAnimation::Clip clip = UiAnimation::Clip::None;
        float seconds = 0;
        int next = 0;
    };

    void drawObject(const engine::Object& object, const engine::UiPlacement& parent, bool parentTakesPointer);
    /// Starts counting the buttons below `object` when its animator plays a slide-in.
    bool beginButtonSlide(const engine::Object& object);
    UiAnimation::Clip clipOf(const engine::Animator& animator);
    void drawWidgets(const engine::Object& object, const engine::UiPlacement& placement, bool takesPointer);
    UiMotion motionOf(const engine::Object& object);
    void drawImage(const engine::Image& image, const CanvasRect& rect, const engine::Button* button);
    Sprite spriteOf(const engine::Image& image);
    void drawLock(const CanvasRect& rect, engine::Color colour);
    void drawUnlocked(const CanvasRect& rect, engine::Color colour);
    void drawPedal(const CanvasRect& rect, engine::Color colour);
    std::string_view shownText(const engine::Text& text);

    UiRenderer* ui_ = nullptr;
    const engine::Button* hovered_ = nullptr;
    std::vector<const engine::Canvas*> canvases_;
    std::vector<UiHit> hits_;
    std::vector<PlacedText> texts_;
    ComponentCache<Sprite> sprites_{256};           // by the image's sprite name
    ComponentCache<UiAnimation::Clip> clips_{64};  // by the animator's state
    ButtonSlide slide_;

    /// A text's translation, kept until the game changes the text.
    struct ShownText {
        std::string translated;
        bool translates = false;
    };
    Translations translations_;
    engine::Language language_ = engine::Language::English;
    ComponentCache<ShownText> shownTexts_{256};
};

}  // namespace desktop
