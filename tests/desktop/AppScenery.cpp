#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppScreensFixture.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "engine/ui/Text.hpp"
#include "game/enemies/enemyCar_AI.hpp"
#include "game/enemies/gameManager.hpp"
#include "game/enemies/jumptruck_ai.hpp"
#include "game/pickups/upgradeSpawner.hpp"
#include "game/traffic/KZ_TrafficCar.hpp"
#include "game/traffic/KZ_TrafficPooling.hpp"
#include "game/weapons/bulletManager.hpp"
#include "vehicle/VehicleController.hpp"

namespace {

struct Lab {
    float l, a, b;
};

float linear(std::uint8_t value) {
    const float c = value / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float labCurve(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; }

// CIE L*a*b* of an sRGB pixel (D65 white): distances in it follow how different colours look.
Lab toLab(const std::uint8_t* pixel) {
    const float r = linear(pixel[0]), g = linear(pixel[1]), b = linear(pixel[2]);
    const float x = labCurve((0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.9505f);
    const float y = labCurve(0.2126f * r + 0.7152f * g + 0.0722f * b);
    const float z = labCurve((0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.089f);
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

float deltaE(const std::uint8_t* a, const std::uint8_t* b) {
    const Lab p = toLab(a), q = toLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

bool same(const std::uint8_t* a, const std::uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

/// How much a thing changes the picture drawn without it: the pixels its body covers (drawn with
/// its lamps off) and the colour difference (CIE76 delta E) against what lies behind, summed over
/// every pixel it changes with its lamps on, per pixel of its body. A lamp's glow adds to what the
/// body shows; its faint rim does not water the measure down.
struct Standout {
    int pixels = 0;
    float colour = 0;      // with its lamps
    float paintAlone = 0;  // its body with the lamps off
};

std::ostream& operator<<(std::ostream& out, const Standout& s) {
    return out << s.pixels << " pixels, colour difference " << s.colour << " (lamps off: " << s.paintAlone << ")";
}

Standout standout(const Picture& with, const Picture& body, const Picture& without) {
    Standout result;
    double lit = 0, paint = 0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            const std::uint8_t *behind = without.pixel(x, y), *a = with.pixel(x, y), *b = body.pixel(x, y);
            if (!same(a, behind)) lit += deltaE(a, behind);
            if (same(b, behind)) continue;
            paint += deltaE(b, behind);
            ++result.pixels;
        }
    }
    if (result.pixels > 0) {
        result.colour = static_cast<float>(lit / result.pixels);
        result.paintAlone = static_cast<float>(paint / result.pixels);
    }
    return result;
}

float deltaE(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

/// The colour a thing shows: the mean of the pixels `with` changes from `without`, each weighed by how
/// much it changed, so that a glow's faint rim does not wash out its core; none when it changes none.
std::optional<Lab> changedColour(const Picture& with, const Picture& without) {
    double l = 0, a = 0, b = 0, weight = 0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            const Lab c = toLab(with.pixel(x, y));
            const double w = deltaE(c, toLab(without.pixel(x, y)));
            l += c.l * w, a += c.a * w, b += c.b * w;
            weight += w;
        }
    }
    if (weight <= 0) return std::nullopt;
    return Lab{static_cast<float>(l / weight), static_cast<float>(a / weight), static_cast<float>(b / weight)};
}

// What "standing out" asks of a thing on the road. A delta E of about 2 is the smallest difference
// people notice side by side; from 25 on, two colours read as different at a glance.
constexpr float leastColourDifference = 25;
constexpr int leastPixels = 8;   // the thing must be in view, not hidden behind something else
// An enemy's marker alone must read as plainly as a whole car, and the two sides' bullets must be told
// apart at a glance: their mean colours at least as far apart as a thing from the road.
constexpr float leastMarkerDifference = leastColourDifference;
constexpr float leastBulletDifference = 25;

// How far ahead of the player's car the things are put: one second at speed, and two.
constexpr float distancesAhead[] = {30, 60};

struct Scenery {
    const char* name;
    int scene;
};
constexpr Scenery sceneries[] = {{"ForestByDay", 1}, {"TownByNight", 2}, {"Desert", 3}, {"Snow", 4}};
void PrintTo(const Scenery& scenery, std::ostream* out) { *out << scenery.name; }

/// Something a player must see on the road, and how high above it it goes.
struct Thing {
    engine::Object* object;
    float height;
};

// Pick-ups lie from 0 to 1.2 above the road, by kind.
constexpr float pickupHeight = 0.5f;

/// Each kind once: every kind of traffic car and enemy car with an enemy's bullet, every pick-up and
/// the coin.
std::vector<Thing> thingsToSee(const engine::Engine& engine) {
    std::vector<Thing> things;
    std::vector<std::string> kinds;
    const auto addKind = [&](engine::Object* object, float height) {
        if (!object || std::find(kinds.begin(), kinds.end(), object->name()) != kinds.end()) return;
        kinds.push_back(object->name());
        things.push_back({object, height});
    };
    std::vector<game::KZ_TrafficCar*> traffic;
    engine.findComponents(traffic, true);
    for (game::KZ_TrafficCar* car : traffic) addKind(&car->object(), car->transform().position().y);
    if (const auto* spawner = engine.findComponent<game::gameManager>(true)) {
        for (const auto* enemy : {&spawner->temp1, &spawner->temp2, &spawner->temp3, &spawner->temp4}) {
            if (!*enemy) continue;
            addKind(enemy->get(), game::gameManager::spawnHeight);
            const auto* driver = (*enemy)->getComponent<game::enemyCar_AI>();
            const auto& muzzle = driver->gun.bulletInstantiatePos;
            if (!driver->gun.enemyBulletsList.empty() && muzzle)
                addKind(driver->gun.enemyBulletsList.front().get(),
                        game::gameManager::spawnHeight + muzzle->transform().localPosition().y);
        }
    }
    if (const auto* pickups = engine.findComponent<game::upgradeSpawner>(true)) {
        for (const auto* pickup : {&pickups->health, &pickups->ammo, &pickups->shield, &pickups->turbo,
                                   &pickups->monstor_kill, &pickups->mesile, &pickups->fire})
            addKind(pickup->get(), pickupHeight);
        if (!pickups->coinList.empty()) addKind(pickups->coinList.front().get(), pickupHeight);
    }
    return things;
}

/// A gameplay scene in a match at speed, with known things put on the road in the next lane ahead.
class AppScenery : public AppScreens, public testing::WithParamInterface<Scenery> {
protected:
    /// Puts `thing` on the road `ahead` of the player's car in the lane at `laneX` and photographs the
    /// match with it and without it.
    Standout photographWith(const Thing& seen, float laneX, float ahead, const std::string& name) {
        engine::Object& thing = *seen.object;
        const engine::Object& player = *engine->findWithTag("Player");
        const float z = player.transform().position().z + ahead;
        clearTheView(laneX, z);
        thing.transform().setPosition({laneX, seen.height, z});
        thing.setActive(true);
        // A car drives a few frames first, so that its lamps are lit as on the road (tail lamps at night).
        const bool isCar = thing.getComponent<game::KZ_TrafficCar>() || thing.getComponent<game::enemyCar_AI>();
        for (int frame = 0; isCar && frame < settlingFrames; ++frame) engine->frame(1.0f / 60);
        const Picture with = app->redraw();
        const Picture body = withoutLamps(thing);
        marker_.reset();
        if (engine::Object* marker = thing.find("marker")) {
            marker->setActive(false);
            marker_ = standout(with, with, app->redraw());
            marker->setActive(true);
        }
        thing.setActive(false);
        const Picture without = app->redraw();
        const Standout result = standout(with, body, without);
        colour_ = changedColour(with, without);
        if (result.colour < leastColourDifference || (marker_ && marker_->colour < leastMarkerDifference)) {
            std::string problem;
            Screenshot::writePng(screenshotPath(name), with, problem);
        }
        return result;
    }
    /// Of the last thing photographed: how its marker stood out, when it carries one, and its mean colour.
    std::optional<Standout> marker_;
    std::optional<Lab> colour_;
    static constexpr int settlingFrames = 12;

    /// The picture with `thing`'s lamps switched off.
    Picture withoutLamps(const engine::Object& thing) {
        std::vector<engine::Light*> lamps;
        thing.getComponentsInChildren(lamps, true);
        std::vector<bool> wasOn;
        for (engine::Light* lamp : lamps) {
            wasOn.push_back(lamp->enabled());
            lamp->setEnabled(false);
        }
        Picture picture = app->redraw();
        for (std::size_t i = 0; i < lamps.size(); ++i) lamps[i]->setEnabled(wasOn[i]);
        return picture;
    }

    /// Hides the cars and pick-ups between the camera and `far` in the lane at `laneX` and the lanes beside it.
    void clearTheView(float laneX, float far) {
        const float cameraZ = engine::Camera::main(*engine)->transform().position().z;
        for (engine::Object* object : thingsOnTheRoad()) {
            const engine::Vec3 p = object->transform().position();
            if (object->activeSelf() && std::abs(p.x - laneX) < 3.5f && p.z > cameraZ && p.z < far + 15)
                object->setActive(false);
        }
    }

    std::vector<engine::Object*> thingsOnTheRoad() const {
        std::vector<engine::Object*> things;
        for (const Thing& thing : thingsToSee(*engine)) things.push_back(thing.object);
        std::vector<game::KZ_TrafficCar*> traffic;
        engine->findComponents(traffic);
        for (game::KZ_TrafficCar* car : traffic) things.push_back(&car->object());
        std::vector<game::enemyCar_AI*> enemies;
        engine->findComponents(enemies);
        for (game::enemyCar_AI* enemy : enemies) things.push_back(&enemy->object());
        if (auto* ramp = engine->findComponent<game::jumptruck_ai>()) things.push_back(&ramp->object());
        return things;
    }
};

// At night dark paint sinks into the dark road and on snow white paint into the snow; every kind of
// car, bullet and pick-up must stand out from the road behind it in all four scenes, at speed. Cars are
// seen with their lamps as they are on the road.
TEST_P(AppScenery, CarsBulletsAndPickUpsStandOutAtSpeed) {
    const Scenery& scenery = GetParam();
    ScriptedInput script;
    script.add(ScriptedInput::parseClick("start button@320"));
    script.add(ScriptedInput::parseKey("Space@520-560"));
    photograph(scenery.scene, 560, std::string("app-scenery-") + scenery.name, std::move(script));
    if (HasFatalFailure()) return;

    const engine::Object* player = engine->findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const auto* controller = player->getComponent<vehicle::VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_GT(controller->speedKmh(), 120) << "the car is not at speed";

    // The volley in flight, against the same picture without it.
    std::optional<Lab> volleyColour;
    {
        const Picture with = app->redraw();
        std::vector<engine::Object*> bullets;
        for (const auto& bullet : engine->findComponent<game::bulletManager>()->bulletsList)
            if (bullet && bullet->activeSelf()) bullets.push_back(bullet.get());
        ASSERT_FALSE(bullets.empty()) << "the held fire key fired nothing";
        for (engine::Object* bullet : bullets) bullet->setActive(false);
        const Picture without = app->redraw();
        const Standout volley = standout(with, with, without);
        volleyColour = changedColour(with, without);
        EXPECT_GE(volley.pixels, leastPixels) << scenery.name << ": the volley is out of view";
        EXPECT_GE(volley.colour, leastColourDifference) << scenery.name << ", the volley: " << volley;
    }

    // The lane next to the player's, towards the middle of the road.
    const auto* pool = game::KZ_TrafficPooling::Instance(*engine);
    ASSERT_NE(pool, nullptr);
    std::vector<float> lanes;
    for (const auto& line : pool->lines) lanes.push_back(line->transform().position().x);
    ASSERT_EQ(lanes.size(), 4u);
    const engine::Vec3 car = player->transform().position();
    std::size_t own = 0;
    for (std::size_t i = 1; i < lanes.size(); ++i)
        if (std::abs(lanes[i] - car.x) < std::abs(lanes[own] - car.x)) own = i;
    const float laneX = lanes[own < 2 ? own + 1 : own - 1];

    // A picture of the scene in play, for people to look at (docs/TESTING.md's): the level's enemy put
    // 45 m ahead in the next lane among the traffic, and half a second of the match.
    if (const auto* spawner = engine->findComponent<game::gameManager>(true); spawner && spawner->temp1) {
        engine::Object& enemy = *spawner->temp1;
        const engine::Vec3 spot{laneX, game::gameManager::spawnHeight, car.z + 45};
        for (engine::Object* other : thingsOnTheRoad()) {
            const engine::Vec3 p = other->transform().position();
            if (other != &enemy && std::abs(p.x - spot.x) < 2.5f && std::abs(p.z - spot.z) < 10) other->setActive(false);
        }
        enemy.transform().setPosition(spot);
        enemy.setActive(true);
        for (int frame = 0; frame < 30; ++frame) engine->frame(1.0f / 60);
        std::string problem;
        const auto file = screenshotPath(std::string("app-scenery-") + scenery.name + "-in-play");
        EXPECT_TRUE(Screenshot::writePng(file, app->redraw(), problem)) << problem;
    }

    const std::vector<Thing> things = thingsToSee(*engine);
    for (const Thing& thing : things) thing.object->setActive(false);
    EXPECT_GE(things.size(), 8u + 4 + 1 + 8) << "fewer kinds of things on the road than the scene makes";
    for (const Thing& thing : things) {
        const std::string& kind = thing.object->name();
        for (const float ahead : distancesAhead) {
            const std::string name = std::string("app-scenery-") + scenery.name + "-" + kind + "-" +
                                     std::to_string(static_cast<int>(ahead));
            const Standout seen = photographWith(thing, laneX, ahead, name);
            std::cout << scenery.name << " " << kind << " at " << ahead << ": " << seen << "\n";
            EXPECT_GE(seen.pixels, leastPixels) << scenery.name << ", " << kind << " " << ahead << " ahead is out of view";
            EXPECT_GE(seen.colour, leastColourDifference)
                << scenery.name << ", " << kind << " " << ahead << " ahead does not stand out: " << seen;
            const bool isEnemy = thing.object->getComponent<game::enemyCar_AI>() != nullptr;
            EXPECT_EQ(marker_.has_value(), isEnemy) << kind << ": only the enemies carry a marker";
            if (marker_) {
                std::cout << "  its marker: " << *marker_ << "\n";
                EXPECT_GE(marker_->pixels, leastPixels) << scenery.name << ", " << kind << "'s marker is out of view";
                EXPECT_GE(marker_->colour, leastMarkerDifference)
                    << scenery.name << ", " << kind << "'s marker " << ahead << " ahead does not stand out: " << *marker_;
            }
            const bool isEnemyBullet = thing.object->hasTag("enemy bullets");
            if (isEnemyBullet && volleyColour && colour_) {
                const float apart = deltaE(*volleyColour, *colour_);
                std::cout << "  against the player's volley: " << apart << "\n";
                EXPECT_GE(apart, leastBulletDifference)
                    << scenery.name << ": the enemy's bullet " << ahead << " ahead looks like the player's";
            }
        }
    }
}

/// How a notice's letters stand apart from what surrounds them: the contrast ratio, as the web's
/// accessibility guidelines reckon it from luminance, between its letters (the pixels of its own
/// colour) and the other pixels it changes (its outline or shadow, and its edges).
float letterContrast(const Picture& with, const Picture& without, engine::Color colour) {
    const auto luminance = [](const std::uint8_t* p) {
        return 0.2126f * linear(p[0]) + 0.7152f * linear(p[1]) + 0.0722f * linear(p[2]);
    };
    const auto channel = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    const int own[] = {channel(colour.r), channel(colour.g), channel(colour.b)};
    double letters = 0, around = 0;
    int letterPixels = 0, aroundPixels = 0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            const std::uint8_t *p = with.pixel(x, y), *behind = without.pixel(x, y);
            if (same(p, behind)) continue;
            const bool letter =
                std::abs(p[0] - own[0]) < 24 && std::abs(p[1] - own[1]) < 24 && std::abs(p[2] - own[2]) < 24;
            (letter ? letters : around) += luminance(p);
            ++(letter ? letterPixels : aroundPixels);
        }
    }
    if (letterPixels == 0 || aroundPixels == 0) return 0;
    const float a = static_cast<float>(letters / letterPixels), b = static_cast<float>(around / aroundPixels);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// The least contrast the guidelines ask of large text.
constexpr float leastLetterContrast = 3;

// "ENEMY DESTROYED" was red on a blue sky, as dark as the sky: every notice shown over the match is
// read by its outline, high up against the sky and low down against the road, in all four scenes.
TEST_P(AppScenery, NoticesReadOnTheSkyAndOnTheRoad) {
    const Scenery& scenery = GetParam();
    ScriptedInput script;
    script.add(ScriptedInput::parseClick("start button@320"));
    photograph(scenery.scene, 420, std::string("app-notices-") + scenery.name, std::move(script));
    if (HasFatalFailure()) return;
    struct Notice {
        const char* path;
        const char* text;
    };
    const Notice notices[] = {{"KZ_GameplayCanvas/pickup notices/notice", "弹药已满"},
                              {"KZ_GameplayCanvas/pickup notices/enemy killed", nullptr},
                              {"KZ_GameplayCanvas/ammo ended warning", nullptr}};
    struct Place {
        const char* name;
        float y;  // from the middle of the canvas
    };
    const Place places[] = {{"against the sky", 210}, {"against the road", -170}};
    for (const Notice& notice : notices) {
        engine::Object* object = engine->findPath(notice.path);
        ASSERT_NE(object, nullptr) << notice.path;
        auto* text = object->getComponent<engine::Text>();
        if (notice.text) text->text = notice.text;
        for (const Place& place : places) {
            object->transform().setLocalPosition({0, place.y, 0});
            object->setActive(true);
            const Picture with = app->redraw();
            object->setActive(false);
            const Picture without = app->redraw();
            const float contrast = letterContrast(with, without, text->color);
            std::cout << scenery.name << " " << notice.path << " " << place.name << ": " << contrast << ":1\n";
            if (contrast < leastLetterContrast) {
                std::string problem;
                const std::string name = std::string("app-notices-") + scenery.name + "-" + object->name();
                Screenshot::writePng(screenshotPath(name), with, problem);
            }
            EXPECT_GE(contrast, leastLetterContrast) << scenery.name << ": " << notice.path << " " << place.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FourScenes, AppScenery, testing::ValuesIn(sceneries),
                         [](const testing::TestParamInfo<Scenery>& info) { return std::string(info.param.name); });

}  // namespace
