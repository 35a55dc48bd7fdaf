/*
 * Turns texts such as "Space@10-25" into timed steps and plays them back as SDL key and mouse
 * events. A text that cannot be read throws while it is parsed; a button that cannot be clicked
 * makes post() return false with a message. A click goes from the step's name to a drawn button,
 * then to the hit that button left in the UI view, and from its middle to window pixels. Steps
 * fire only when the frame number matches exactly, so post() has to be called once for each frame,
 * without gaps.
 */
#include "desktop/ScriptedInput.hpp"

#include <charconv>
#include <stdexcept>

#include "desktop/UiView.hpp"
#include "engine/Engine.hpp"
#include "engine/ui/Button.hpp"

namespace desktop {

namespace {

// The whole text must be the number: "12x" stops at the x and is refused, as are an empty text, a
// value too big for an int, and 0 or less.
int parseFrame(std::string_view digits, std::string_view whole) {
    int frame = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), frame);
    if (error != std::errc() || end != digits.data() + digits.size() || frame < 1)
        throw std::invalid_argument("\"" + std::string(whole) + "\": \"" + std::string(digits) +
                                    "\" is not a frame number (1 or more)");
    return frame;
}

// Compares addresses, not names, so it finds this very button even where others are called the
// same.
const UiHit* drawnHit(const UiView& view, const engine::Button& button) {
    for (const UiHit& hit : view.hits())
        if (hit.button == &button) return &hit;
    return nullptr;
}

/// A button's full path from its scene root, the end of it from any object down ("PauseMenu/paused
/// menu/buttons/other level button" under the gameplay handler), or its bare name.
bool answersTo(const engine::Object& object, std::string_view what) {
    if (object.name() == what) return true;
    const std::string path = object.path();
    // The character before the match must be a slash: "play" answers for "menu/play" but not for
    // "menu/replay". Asking for a longer path first keeps that index from falling below zero.
    return path == what || (path.size() > what.size() && path.ends_with(what) && path[path.size() - what.size() - 1] == '/');
}

/// The drawn button that answers to the name, so that of several alike the one on screen is clicked.
const engine::Button* drawnButtonAnswering(const UiView& view, std::string_view what) {
    for (const UiHit& hit : view.hits())
        if (hit.button && answersTo(hit.button->object(), what)) return hit.button;
    return nullptr;
}

// Depth first, trying the path from each object before going into its children; the first match
// wins.
engine::Object* findBelow(engine::Object& object, std::string_view path) {
    if (engine::Object* found = object.find(path)) return found;
    for (const auto& child : object.children())
        if (engine::Object* found = findBelow(*child, path)) return found;
    return nullptr;
}

/// For saying why a button cannot be clicked: the object the name means, drawn or not.
engine::Object* findAnswering(const engine::Engine& engine, std::string_view what) {
    // From the strictest reading to the loosest: a full path, then a path that starts somewhere
    // below a root, then a bare name.
    if (engine::Object* object = engine.findPath(what)) return object;
    for (engine::Object* root : engine.roots())
        if (engine::Object* object = findBelow(*root, what)) return object;
    return engine.findByName(what, true);
}

}  // namespace

ScriptedInput::Step ScriptedInput::parseKey(std::string_view text) { return parse(text, true); }

ScriptedInput::Step ScriptedInput::parseClick(std::string_view text) { return parse(text, false); }

ScriptedInput::Step ScriptedInput::parse(std::string_view text, bool isKey) {
    // The last @ splits, so a button name may hold one.
    const std::size_t at = text.rfind('@');
    // An @ at the very start would leave the name empty.
    if (at == std::string_view::npos || at == 0)
        throw std::invalid_argument("\"" + std::string(text) + "\": expected NAME@FRAME or NAME@FRAME-UNTIL");
    Step step;
    step.isKey = isKey;
    step.what = std::string(text.substr(0, at));
    const std::string_view frames = text.substr(at + 1);
    const std::size_t dash = frames.find('-');
    step.from = parseFrame(frames.substr(0, dash), text);
    // Without a dash the step lasts one frame: "P@10" goes down at 10 and up at 11, while
    // "P@10-25" is held until 25.
    step.until = dash == std::string_view::npos ? step.from + 1 : parseFrame(frames.substr(dash + 1), text);
    // Equal frames are refused too: post() handles mouse releases before presses, so a click
    // ending on its own frame would never be let go.
    if (step.until <= step.from)
        throw std::invalid_argument("\"" + std::string(text) + "\": it must be let go after the frame it goes down");
    // Only key names can be checked this early; a button's name is looked up by press() when its
    // frame comes.
    if (isKey) {
        step.key = SDL_GetKeyFromName(step.what.c_str());
        if (step.key == SDLK_UNKNOWN)
            throw std::invalid_argument("\"" + std::string(text) + "\": no key is called \"" + step.what +
                                        "\" (names as SDL spells them: Escape, Space, Left, P)");
    }
    return step;
}

// Releases come first, then the steps in the order they were added. The first button that cannot
// be clicked ends the call, so steps after it are not posted for that frame.
bool ScriptedInput::post(int frame, const engine::Engine& engine, const UiView& view, std::string& problem) {
    // Releases are driven by the presses that went through, since only those have a position to
    // let go at.
    for (auto it = clicked_.begin(); it != clicked_.end();) {
        if (steps_[it->step].until != frame) {
            ++it;
            continue;
        }
        postMouse(SDL_MOUSEBUTTONUP, it->x, it->y);
        it = clicked_.erase(it);
    }
    for (const Step& step : steps_) {
        if (step.isKey) {
            if (step.from == frame) postKey(step.key, true);
            if (step.until == frame) postKey(step.key, false);
        } else if (step.from == frame && !press(step, engine, view, problem)) {
            return false;
        }
    }
    return true;
}

bool ScriptedInput::press(const Step& step, const engine::Engine& engine, const UiView& view, std::string& problem) {
    const std::string where = "clicking \"" + step.what + "\" at frame " + std::to_string(step.from) + ": ";
    const engine::Button* button = drawnButtonAnswering(view, step.what);
    if (!button) {
        engine::Object* object = findAnswering(engine, step.what);
        button = object ? object->getComponent<engine::Button>() : nullptr;
        if (!button) {
            problem = where + (object ? "it is not a button" : "no such object in the scene");
            return false;
        }
    }
    const UiHit* hit = drawnHit(view, *button);
    if (!hit) {
        problem = where + "it is not on screen";
        return false;
    }
    const CanvasPoint centre{hit->rect.x + hit->rect.width * 0.5f, hit->rect.y + hit->rect.height * 0.5f};
    // The click will land on whatever lies topmost at the middle, so that has to be this button
    // and not, say, a panel over it.
    const UiHit* top = view.hitAt(centre);
    if (!top || top->button != button) {
        problem = where + "something else is drawn over its middle";
        return false;
    }
    const engine::UiLayout& layout = engine.uiLayout();
    const float x = centre.x * layout.scale();
    // Canvas y grows upwards and window y downwards. With a scale of 2 and a screen 1080 high, a
    // middle at (100, 50) becomes (200, 980).
    const float y = static_cast<float>(layout.screen().height) - centre.y * layout.scale();
    // The pointer is moved before the button goes down, so whatever follows motion events already
    // has it in place.
    postMouse(SDL_MOUSEMOTION, x, y);
    postMouse(SDL_MOUSEBUTTONDOWN, x, y);
    // The index comes from the step's address, so `step` must be a reference into steps_, as
    // post() passes it, and never a copy.
    clicked_.push_back({static_cast<std::size_t>(&step - steps_.data()), x, y});
    return true;
}

void ScriptedInput::postKey(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // Filled in from the key code under the current layout, so that readers of either field see
    // the same key.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

// The type decides which member of the event union is filled: motion for a move, button for a
// press or release. Fractions of a pixel are cut off.
void ScriptedInput::postMouse(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<Sint32>(x);
        event.motion.y = static_cast<Sint32>(y);
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(x);
        event.button.y = static_cast<Sint32>(y);
    }
    SDL_PushEvent(&event);
}

}  // namespace desktop
