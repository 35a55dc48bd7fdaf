// Every screen of the game on every shape of screen a phone or a tablet has when held sideways,
// with and without a notch's safe inset at either side or both: nothing drawn outside the safe
// screen, the groups a screen is made of clear of each other, and every touch target at least
// 48 dp across.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiWalk.hpp"
#include "game/GameDemo.hpp"
#include "game/frontend/GameOptions.hpp"
#include "game/signals/PlayerSignals.hpp"
#include "game/player/KZ_Viewport.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

using engine::CanvasRect;
using engine::Object;
using engine::UiPlacement;
using gametest::MatchWorld;

/// A screen shape and the density its touch targets are measured at. Phones are 1080 pixels on
/// their short side at 400 dpi (2.7 inches: phones of 6.1 to 6.7 inches); the tablets are a 9.7-inch
/// 4:3 one at 264 dpi and a 10-inch 16:10 one at 300 dpi.
struct Shape {
    const char* name;
    int width, height;
    float dpi;
};
constexpr Shape shapes[] = {
    {"16:9", 1920, 1080, 400}, {"18:9", 2160, 1080, 400},  {"19.5:9", 2340, 1080, 400},
    {"20:9", 2400, 1080, 400}, {"16:10", 2560, 1600, 300}, {"4:3", 2048, 1536, 264},
};

/// Safe insets as shares of the width.
struct Insets {
    const char* name;
    float left, right;
};
constexpr Insets insetChoices[] = {{"no inset", 0, 0}, {"8% left", 0.08f, 0}, {"8% right", 0, 0.08f}, {"8% each side", 0.08f, 0.08f}};

/// Android's smallest touch target, 48 dp, in pixels at `dpi` (a dp is a 160th of an inch).
float touchTargetPixels(float dpi) { return 48 * dpi / 160; }

bool overlap(const CanvasRect& a, const CanvasRect& b) {
    constexpr float touching = 0.5f;  // edges that meet do not cover each other
    return a.x + touching < b.right() && b.x + touching < a.right() && a.y + touching < b.top() &&
           b.y + touching < a.top();
}

CanvasRect merged(const CanvasRect& a, const CanvasRect& b) {
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
}

std::string describe(const CanvasRect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << " to " << r.right() << ", " << r.top() << ")";
    return out.str();
}

/// Widgets that follow a point of the world (the near-miss pop-up) are placed by it, not the layout.
bool followsTheWorld(const Object& object) { return object.getComponent<game::KZ_Viewport>() != nullptr; }

/// A button a finger can see or use: an inert one drawn as nothing (the held gas pedal) is none.
bool touchTarget(const Object& object) {
    const auto* button = object.getComponent<engine::Button>();
    return button && button->enabled() && (button->interactable || engine::drawsSomething(object));
}

bool inside(const CanvasRect& inner, const CanvasRect& outer) {
    return inner.x >= outer.x && inner.right() <= outer.right() && inner.y >= outer.y && inner.top() <= outer.top();
}

struct Placed {
    std::string path;
    CanvasRect rect;
    bool content = false;   // a group holding a text or a touch target, not only pictures
    bool pictured = false;  // a group drawing an image or a slider, not only texts
};

/// What one screen shows, as the layout places it at rest: every drawing widget, the groups the
/// screen is made of (the first drawing widgets or buttons below a canvas or below containers that
/// only hold others, each with all it draws) and the touch targets. A canvas with a backdrop of its
/// own covers whatever was drawn before it: what a dimming backdrop covers is still seen below.
class ScreenContents {
public:
    explicit ScreenContents(const engine::Engine& engine) : layout_(engine.uiLayout()) {
        std::vector<const engine::Canvas*> canvases;
        engine::drawnCanvases(engine, canvases);
        for (const engine::Canvas* canvas : canvases) {
            const Object& root = canvas->object();
            const UiPlacement placement = layout_.canvasPlacement(root);
            if (engine::drawsSomething(root)) {
                const auto* backdrop = root.getComponent<engine::Image>();
                if (backdrop && backdrop->color.a < 0.95f) covered.insert(covered.end(), groups.begin(), groups.end());
                else covered.clear();
                groups.clear();
                targets.clear();
                drawn.push_back({root.path(), placement.rect});
            }
            for (const auto& child : root.children()) {
                if (child->activeInHierarchy()) findGroups(*child, engine::UiLayout::place(*child, placement));
            }
        }
    }

    std::vector<Placed> drawn, groups, targets, covered;

private:
    void findGroups(const Object& object, const UiPlacement& placement) {
        if (followsTheWorld(object)) return;
        if (engine::drawsSomething(object) || touchTarget(object)) {
            Placed group{object.path(), placement.rect};
            gather(object, placement, group);
            groups.push_back(group);
            return;
        }
        for (const auto& child : object.children()) {
            if (child->activeInHierarchy()) findGroups(*child, engine::UiLayout::place(*child, placement));
        }
    }

    void gather(const Object& object, const UiPlacement& placement, Placed& group) {
        if (engine::drawsSomething(object)) {
            drawn.push_back({object.path(), placement.rect});
            group.rect = merged(group.rect, placement.rect);
            const auto* text = object.getComponent<engine::Text>();
            if (text && text->enabled() && !text->text.empty()) group.content = true;
            const auto* image = object.getComponent<engine::Image>();
            if ((image && image->enabled() && image->color.a > 0) || object.getComponent<engine::Slider>()) group.pictured = true;
        }
        if (touchTarget(object)) {
            targets.push_back({object.path(), placement.rect});
            group.content = true;
        }
        for (const auto& child : object.children()) {
            if (child->activeInHierarchy() && !followsTheWorld(*child))
                gather(*child, engine::UiLayout::place(*child, placement), group);
        }
    }

    const engine::UiLayout& layout_;
};

/// What is wrong with the screen as it is laid out now, one line each.
std::vector<std::string> faults(const engine::Engine& engine, float dpi) {
    const engine::UiLayout& layout = engine.uiLayout();
    const ScreenContents contents(engine);
    std::vector<std::string> found;
    for (const Placed& widget : contents.drawn) {
        if (!engine::insideSafeArea(layout, widget.rect))
            found.push_back(widget.path + " lies outside the safe screen " + describe(layout.safeArea()) + ": " +
                            describe(widget.rect));
    }
    // Pictures alone (bands, shutters) may lie under the rest, and a group wholly on another is on
    // its panel; any other two groups that meet cover each other.
    for (std::size_t i = 0; i < contents.groups.size(); ++i) {
        for (std::size_t j = i + 1; j < contents.groups.size(); ++j) {
            const Placed &a = contents.groups[i], &b = contents.groups[j];
            if (!a.content || !b.content || inside(a.rect, b.rect) || inside(b.rect, a.rect)) continue;
            if (overlap(a.rect, b.rect))
                found.push_back(b.path + " " + describe(b.rect) + " covers " + a.path + " " + describe(a.rect));
        }
    }
    // A text standing on a dimming backdrop is read against what the backdrop dims, unless a panel
    // of its own is under it.
    for (const Placed& text : contents.groups) {
        if (!text.content || text.pictured) continue;
        const bool onPanel = std::any_of(contents.groups.begin(), contents.groups.end(),
                                         [&](const Placed& panel) { return panel.pictured && inside(text.rect, panel.rect); });
        if (onPanel) continue;
        for (const Placed& below : contents.covered) {
            if (below.content && overlap(text.rect, below.rect))
                found.push_back(text.path + " " + describe(text.rect) + " is written over " + below.path + " " +
                                describe(below.rect) + ", dimmed below it");
        }
    }
    const float least = touchTargetPixels(dpi);
    for (std::size_t i = 0; i < contents.targets.size(); ++i) {
        const Placed& target = contents.targets[i];
        const CanvasRect pixels = layout.toPixels(target.rect);
        if (std::min(pixels.width, pixels.height) < least - 0.01f) {
            std::ostringstream out;
            out << target.path << " is " << pixels.width << " x " << pixels.height << " pixels, less than 48 dp ("
                << least << ")";
            found.push_back(out.str());
        }
        for (std::size_t j = i + 1; j < contents.targets.size(); ++j) {
            if (overlap(target.rect, contents.targets[j].rect))
                found.push_back(contents.targets[j].path + " lies over the touch target " + target.path);
        }
    }
    return found;
}

/// How a player gets to a screen from a fresh game, and an object that shows it is there.
struct Screen {
    const char* name;
    std::function<void(MatchWorld&)> reach;
    const char* shown;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

void click(MatchWorld& world, const std::string& path) {
    engine::Object* object = world.engine().findPath(path);
    if (!object) object = world.engine().findByName(path);
    auto* button = object ? object->getComponent<engine::Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled()) throw std::runtime_error("no button to press at " + path);
    button->click();
}

void show(MatchWorld& world, const std::string& path) { world.object(path).setActive(true); }

void title(MatchWorld& world) {
    world.load(0);
    world.frames(2);
}

void garage(MatchWorld& world) {
    title(world);
    click(world, "main manue/play button");
    world.frames(2);
}

void garageThen(MatchWorld& world, const std::string& button) {
    garage(world);
    click(world, button);
    world.frames(2);
}

void workshop(MatchWorld& world, const char* tab) {
    garageThen(world, "car selection/mods panel/modify button");
    click(world, std::string("workshop/shop/tabs/") + tab);
    world.frames(2);
}

void briefing(MatchWorld& world, int controllerType = 0) {
    world.engine().preferences().setInt("ControllerType", controllerType);
    world.load(game::GameDemo::launch(world.engine()));
    world.run(5.5f);
}

/// The match with every one of its displays up at once: timer bars, notices, the missile button.
void match(MatchWorld& world, int controllerType) {
    briefing(world, controllerType);
    click(world, "LevelBriefing/panel/start button");
    world.run(2);
    for (const char* path : {"KZ_GameplayCanvas/missile button", "KZ_GameplayCanvas/radial bar shield",
                             "KZ_GameplayCanvas/radial bar turbo", "KZ_GameplayCanvas/pickup notices/notice",
                             "KZ_GameplayCanvas/pickup notices/enemy killed"})
        show(world, path);
}

void paused(MatchWorld& world) {
    match(world, 0);
    click(world, "pause button");
    world.frames(2);
}

/// Level 1's match ended at once: won when no kill is asked for (NEXT LEVEL then shown), lost when
/// the clock is too short.
void matchEnded(MatchWorld& world, int killTarget, float timeLimit) {
    game::signals::KZ_MainMenuHandler::levelNO = 1;
    game::signals::scoreManager::totalEnemyKillto_win = killTarget;
    game::signals::coinSystem::TotalTime = timeLimit;
    world.load(1);
    world.frames(200);
}

const Screen screens[] = {
    {"title", title, "main manue"},
    {"garage", garage, "car selection/select button"},
    {"garage with a car for sale", [](MatchWorld& w) { garageThen(w, "car selection/next car"); }, "car selection/buy button"},
    {"options", [](MatchWorld& w) { garageThen(w, "car selection/options button"); }, "Options/window"},
    {"modes", [](MatchWorld& w) { garageThen(w, "car selection/modes button"); }, "scene selection/window"},
    {"best scores", [](MatchWorld& w) { garageThen(w, "car selection/scores button"); }, "mods/window"},
    {"coins", [](MatchWorld& w) { garageThen(w, "car selection/coins button"); }, "coins/window"},
    {"credits",
     [](MatchWorld& w) {
         title(w);
         click(w, "main manue/credits button");
         w.frames(2);
     },
     "credits/window"},
    {"workshop paint", [](MatchWorld& w) { workshop(w, "paint button"); }, "workshop/shop/paint"},
    {"workshop rims", [](MatchWorld& w) { workshop(w, "rims button"); }, "workshop/shop/rims"},
    {"workshop upgrades", [](MatchWorld& w) { workshop(w, "upgrades button"); }, "workshop/shop/upgrades"},
    {"other level list",
     [](MatchWorld& w) {
         game::signals::KZ_OptionsHandler::showLevels = true;
         title(w);
     },
     "Slider/back button"},
    {"loading",
     [](MatchWorld& w) {
         garage(w);
         click(w, "Slider/level slider/level 1");
     },
     "loading screen"},
    {"briefing", [](MatchWorld& w) { briefing(w); }, "LevelBriefing/panel/start button"},
    {"match", [](MatchWorld& w) { match(w, 0); }, "KZ_GameplayCanvas/gameplay items/time"},
    {"match steered on screen", [](MatchWorld& w) { match(w, game::GameOptions::screenSteering); },
     "KZ_GameplayCanvas/screen steering"},
    {"refill offer",
     [](MatchWorld& w) {
         match(w, 0);
         show(w, "KZ_GameplayCanvas/ammo ended warning");
         show(w, "KZ_GameplayCanvas/ammo upgrade dialogue");
     },
     "KZ_GameplayCanvas/ammo upgrade dialogue"},
    {"pause", paused, "GameplayHandler/PauseMenu/paused menu/buttons"},
    {"pause options",
     [](MatchWorld& w) {
         paused(w);
         click(w, "GameplayHandler/PauseMenu/paused menu/buttons/options button");
         w.frames(2);
     },
     "GameplayHandler/PauseMenu/paused menu/options"},
    {"won", [](MatchWorld& w) { matchEnded(w, 0, 200); }, "GameplayHandler/GameWinScreen/next level button"},
    {"lost", [](MatchWorld& w) { matchEnded(w, 8, 2); }, "GameplayHandler/GameOverScreen"},
    {"attract",
     [](MatchWorld& w) {
         w.load(5);
         w.run(8);
     },
     "play/play button"},
};

class ScreenFit : public testing::TestWithParam<Screen> {};

TEST_P(ScreenFit, FitsEveryShapeWithAndWithoutInsets) {
    MatchWorld world;
    ASSERT_NO_THROW(GetParam().reach(world)) << "the way to the screen is gone";
    ASSERT_TRUE(world.object(GetParam().shown).activeInHierarchy()) << GetParam().name << " is not showing";
    for (const Shape& shape : shapes) {
        for (const Insets& insets : insetChoices) {
            const auto inset = [&](float share) { return static_cast<int>(share * static_cast<float>(shape.width) + 0.5f); };
            world.engine().uiLayout().setScreen({shape.width, shape.height, inset(insets.left), inset(insets.right)});
            for (const std::string& fault : faults(world.engine(), shape.dpi))
                ADD_FAILURE() << GetParam().name << " at " << shape.name << ", " << insets.name << ": " << fault;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit, testing::ValuesIn(screens), [](const testing::TestParamInfo<Screen>& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace

namespace {

/// A view of the chase camera, by the switch count that selects it.
struct View {
    const char* name;
    int switchCount;
};
constexpr View views[] = {{"ThirdPerson", 1}, {"Top", 0}};

/// The screen box (canvas units) around every mesh of the player's car.
CanvasRect carOnScreen(const engine::Engine& engine, const engine::Camera& camera, engine::CanvasPoint canvas) {
    std::vector<engine::Mesh*> meshes;
    engine.findWithTag("Player")->getComponentsInChildren(meshes, false);
    float left = canvas.x, right = 0, bottom = canvas.y, top = 0;
    for (const engine::Mesh* mesh : meshes) {
        const engine::Transform& placement = mesh->transform();
        const engine::Vec3 half = engine::scale(mesh->size, {0.5f, 0.5f, 0.5f});
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
            const auto seen = camera.worldToScreen(placement.transformPoint(local), canvas.x, canvas.y);
            if (!seen) continue;
            left = std::min(left, seen->x), right = std::max(right, seen->x);
            bottom = std::min(bottom, seen->y), top = std::max(top, seen->y);
        }
    }
    return {left, bottom, right - left, top - bottom};
}

/// The chase camera's picture against the display over it, on every shape: the player's car clear of
/// the speed box, the far road where enemies come into view (from where they appear, 150 m and more
/// ahead, to the vanishing point, in every lane, up to a car's roof) clear of the clock and the pause
/// button, and the road ahead of the car clear of the refill offer.
class CameraFraming : public testing::TestWithParam<View> {};

TEST_P(CameraFraming, TheCarAndTheFarRoadClearOfTheDisplay) {
    MatchWorld world;
    briefing(world);
    click(world, "LevelBriefing/panel/start button");
    world.run(2);
    game::signals::CarCamera::switchcont = GetParam().switchCount;
    game::signals::CarCamera::calc_sctichcunt = true;
    world.run(4);
    const engine::Camera& camera = *engine::Camera::main(world.engine());
    const engine::Vec3 eye = camera.transform().position();
    const float carZ = world.engine().findWithTag("Player")->transform().position().z;
    world.object("KZ_GameplayCanvas/ammo upgrade dialogue").setActive(true);
    const float roadAhead[] = {150, 210, 100000};
    const float nearRoad[] = {5, 10, 20, 40, 80};
    const float lanes[] = {-5.0625f, -1.6875f, 1.6875f, 5.0625f};
    const float heights[] = {0, 1.5f};
    for (const Shape& shape : shapes) {
        for (const Insets& insets : insetChoices) {
            const auto inset = [&](float share) { return static_cast<int>(share * static_cast<float>(shape.width) + 0.5f); };
            engine::UiLayout& layout = world.engine().uiLayout();
            layout.setScreen({shape.width, shape.height, inset(insets.left), inset(insets.right)});
            const engine::CanvasPoint canvas = layout.canvasSize();
            const std::string where = std::string(GetParam().name) + " at " + shape.name + ", " + insets.name + ": ";
            const CanvasRect car = carOnScreen(world.engine(), camera, canvas);
            const CanvasRect speedBox = layout.placementOf(world.object("KZ_GameplayCanvas/dashboard")).rect;
            EXPECT_FALSE(overlap(car, speedBox)) << where << "the speed box " << describe(speedBox) << " covers the car " << describe(car);
            const CanvasRect offer = layout.placementOf(world.object("KZ_GameplayCanvas/ammo upgrade dialogue")).rect;
            for (const float ahead : nearRoad) {
                for (const float x : lanes) {
                    const auto seen = camera.worldToScreen({x, 0, carZ + ahead}, canvas.x, canvas.y);
                    if (seen && offer.contains({seen->x, seen->y}))
                        ADD_FAILURE() << where << "the refill offer " << describe(offer) << " covers the road " << ahead
                                      << " m ahead of the car at x " << x;
                }
            }
            for (const char* path : {"KZ_GameplayCanvas/gameplay items/time", "KZ_GameplayCanvas/pause button"}) {
                const CanvasRect cover = layout.placementOf(world.object(path)).rect;
                for (const float ahead : roadAhead) {
                    for (const float x : lanes) {
                        for (const float y : heights) {
                            const auto seen = camera.worldToScreen({x, y, eye.z + ahead}, canvas.x, canvas.y);
                            if (seen && cover.contains({seen->x, seen->y}))
                                ADD_FAILURE() << where << path << " " << describe(cover) << " covers the road " << ahead
                                              << " m ahead at x " << x << ", " << y << " up, seen at " << seen->x << ", " << seen->y;
                        }
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, CameraFraming, testing::ValuesIn(views),
                         [](const testing::TestParamInfo<View>& info) { return std::string(info.param.name); });

}  // namespace
