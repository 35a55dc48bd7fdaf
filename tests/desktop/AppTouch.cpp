// Fingers on a phone's screen, as SDL reports them: each finger its own pointer, several at once, on
// the on-screen controls and the menus of the real game.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "AppScreensFixture.hpp"
#include "engine/ui/Button.hpp"
#include "game/frontend/GameOptions.hpp"
#include "game/weapons/bulletManager.hpp"
#include "vehicle/SteerButton.hpp"

namespace {

/// Puts fingers down, slides and lifts them through SDL's event queue, where the UI was last drawn.
/// Their events are read with the next frame's.
class Fingers {
public:
    Fingers(const DesktopApp& app, const engine::Engine& engine) : app_(app), engine_(engine) {}

    /// Puts a finger on the middle of the button at `path`; false when it is not on screen.
    bool down(SDL_FingerID finger, std::string_view path) {
        const CanvasRect* rect = drawnRect(path);
        if (!rect) return false;
        place(SDL_FINGERDOWN, finger, {rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f});
        return true;
    }
    void slideTo(SDL_FingerID finger, engine::CanvasPoint point) { place(SDL_FINGERMOTION, finger, point); }
    void up(SDL_FingerID finger) { place(SDL_FINGERUP, finger, at_[finger]); }

private:
    const CanvasRect* drawnRect(std::string_view path) const {
        const engine::Object* object = engine_.findPath(path);
        for (const UiHit& hit : app_.uiView().hits())
            if (object && hit.button && &hit.button->object() == object) return &hit.rect;
        ADD_FAILURE() << path << " is not on screen";
        return nullptr;
    }

    void place(Uint32 type, SDL_FingerID finger, engine::CanvasPoint point) {
        const engine::UiLayout& layout = engine_.uiLayout();
        const float width = static_cast<float>(layout.screen().width), height = static_cast<float>(layout.screen().height);
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        // SDL gives a finger's place as shares of the window, from its top left.
        event.tfinger.x = point.x * layout.scale() / width;
        event.tfinger.y = (height - point.y * layout.scale()) / height;
        event.tfinger.pressure = type == SDL_FINGERUP ? 0 : 1;
        SDL_PushEvent(&event);
        at_[finger] = point;
    }

    const DesktopApp& app_;
    const engine::Engine& engine_;
    std::map<SDL_FingerID, engine::CanvasPoint> at_;
};

}  // namespace

// START by a tap; then one finger steers while another fires, the steering finger lets go while the
// other holds fire, that finger slides off FIRE (which lets it go), and a tap on the pause button and
// one on RESUME each press their button once.
TEST_F(AppWalk, FingersSteerFireAndTapAsOnAPhone) {
    engine->preferences().setInt("ControllerType", game::GameOptions::screenSteering);
    Fingers fingers(*app, *engine);
    const char* steerLeft = "KZ_GameplayCanvas/screen steering/steer left";
    const char* fire = "KZ_GameplayCanvas/fire button";
    const auto steering = [&] { return engine->findPath(steerLeft)->getComponent<vehicle::SteerButton>()->pressed; };
    const auto firing = [&] { return engine->findComponent<game::bulletManager>()->firePressed; };
    struct Seen {
        bool steering = false, firing = false;
    };
    Seen both, fireAlone, slidOff;
    bool briefingGone = false, paused = false, resumed = false;
    unsigned clicksBeforeResume = 0, clicksAfterResume = 0;
    int frame = 0;
    const auto play = [&] {
        switch (++frame) {
            case 320: fingers.down(0, "LevelBriefing/panel/start button"); break;
            case 322: fingers.up(0); break;
            case 400:
                briefingGone = !activeAt(*engine, "LevelBriefing/panel");
                fingers.down(1, steerLeft);
                break;
            case 405: fingers.down(2, fire); break;
            case 415:
                both = {steering(), firing()};
                fingers.up(1);
                break;
            case 420:
                fireAlone = {steering(), firing()};
                fingers.slideTo(2, {640, 420});  // the open road above the dashboard
                break;
            case 425:
                slidOff = {steering(), firing()};
                fingers.up(2);
                break;
            case 430: fingers.down(3, "KZ_GameplayCanvas/pause button"); break;
            case 432: fingers.up(3); break;
            case 440:
                paused = engine->timeScale() == 0;
                clicksBeforeResume = engine->input().buttonClicks;
                fingers.down(4, "GameplayHandler/PauseMenu/paused menu/buttons/resume button");
                break;
            case 442: fingers.up(4); break;
            case 450:
                resumed = engine->timeScale() == 1;
                clicksAfterResume = engine->input().buttonClicks;
                break;
            default: break;
        }
    };
    photograph(1, 452, "app-touch", {}, play);
    EXPECT_TRUE(briefingGone) << "a tap on START did not start the match";
    EXPECT_TRUE(both.steering && both.firing) << "two fingers did not steer and fire at once";
    EXPECT_FALSE(fireAlone.steering) << "the steering finger was lifted, yet the car still steers";
    EXPECT_TRUE(fireAlone.firing) << "lifting the steering finger let go of fire too";
    EXPECT_FALSE(slidOff.firing) << "sliding off FIRE did not let it go";
    EXPECT_TRUE(paused) << "a tap on the pause button did not pause";
    EXPECT_TRUE(resumed) << "a tap on RESUME did not resume";
    EXPECT_EQ(clicksAfterResume - clicksBeforeResume, 1u) << "a tap on RESUME pressed it other than once";
}
