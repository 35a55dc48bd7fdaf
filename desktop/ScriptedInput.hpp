#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

namespace engine {
class Engine;
}

namespace desktop {

class UiView;

/// Input played back at given frames, for screenshots and checks with nobody at the keys. Keys go
/// through the keyboard mapping and buttons are clicked with the mouse where they are drawn, so a
/// script reaches only what a player could.
class ScriptedInput {
public:
    struct Step {
        bool isKey = false;
        std::string what;  // a key name ("Escape", "Left", "Space") or a button's object path or name
        SDL_Keycode key = SDLK_UNKNOWN;
        int from = 1;   // frame the key or mouse button goes down
        int until = 2;  // frame it is let go
    };

    /// Reads "NAME@FRAME" or "NAME@FRAME-UNTIL" (held from FRAME until frame UNTIL). Throws
    /// std::invalid_argument saying what is wrong with the text.
    static Step parseKey(std::string_view text);
    static Step parseClick(std::string_view text);

    void add(Step step) { steps_.push_back(std::move(step)); }
    bool empty() const { return steps_.empty(); }

    /// Posts the SDL events due at `frame`, before that frame's events are read. A button to click
    /// must be drawn and not covered in the last drawn UI; if not, returns false and says why.
    bool post(int frame, const engine::Engine& engine, const UiView& view, std::string& problem);

    /// Posts a key going down or up, as the keyboard does.
    static void postKey(SDL_Keycode key, bool down);

private:
    struct Clicked {
        std::size_t step;
        float x, y;  // window pixels
    };
    static Step parse(std::string_view text, bool isKey);
    static void postMouse(Uint32 type, float x, float y);
    bool press(const Step& step, const engine::Engine& engine, const UiView& view, std::string& problem);

    std::vector<Step> steps_;
    std::vector<Clicked> clicked_;
};

}  // namespace desktop
