// What the garage's screens show, on the real main menu scene: the workshop's open tab readable,
// price bars beside their swatches, the car's equipment shown once, and a sign on every level button
// telling whether it is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

using gametest::MatchWorld;

float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(engine::Color c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }
/// The contrast ratio of two colours as the web's accessibility guidelines reckon it, 1 to 21.
float contrast(engine::Color a, engine::Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// What the guidelines ask of text of a label's size.
constexpr float leastLabelContrast = 4.5f;

void click(MatchWorld& world, const std::string& path) {
    auto* button = world.object(path).getComponent<engine::Button>();
    ASSERT_TRUE(button && button->isActiveAndEnabled()) << "no button to press at " << path;
    button->click();
    world.frames(2);
}

class GarageLooks : public testing::Test {
protected:
    void openGarage() {
        world.load(0);
        world.frames(2);
        click(world, "main manue/play button");
    }
    /// The texts shown anywhere with exactly this text.
    int shownTexts(const std::string& text) {
        std::vector<engine::Text*> texts;
        world.engine().findComponents(texts);
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const engine::Text* t) {
            return t->text == text && t->object().activeInHierarchy();
        }));
    }
    MatchWorld world;
};

TEST_F(GarageLooks, TheOpenWorkshopTabAndTheOthersAreReadable) {
    openGarage();
    click(world, "car selection/mods panel/modify button");
    const char* tabs[] = {"paint button", "rims button", "upgrades button"};
    const auto checkOpen = [&](const std::string& open) {
        engine::Color openColour{};
        for (const char* tab : tabs) {
            engine::Object& button = world.object(std::string("workshop/shop/tabs/") + tab);
            const engine::Color back = button.getComponent<engine::Image>()->color;
            const engine::Color label = button.getComponent<engine::Text>()->color;
            EXPECT_GE(contrast(label, back), leastLabelContrast) << tab << "'s label with " << open << " open";
            if (tab == open) openColour = back;
        }
        for (const char* tab : tabs) {
            if (tab == open) continue;
            const engine::Color other = world.object(std::string("workshop/shop/tabs/") + tab).getComponent<engine::Image>()->color;
            EXPECT_GE(contrast(openColour, other), 1.5f) << "the open tab " << open << " does not stand out from " << tab;
        }
    };
    // The workshop opens on its paint, and says so before any tab is clicked.
    EXPECT_TRUE(world.object("workshop/shop/paint").activeInHierarchy());
    checkOpen("paint button");
    for (const char* open : tabs) {
        click(world, std::string("workshop/shop/tabs/") + open);
        checkOpen(open);
    }
    // Opened again after another tab, it starts on its paint once more.
    click(world, "workshop/back button");
    click(world, "car selection/mods panel/modify button");
    EXPECT_TRUE(world.object("workshop/shop/paint").activeInHierarchy());
    EXPECT_FALSE(world.object("workshop/shop/upgrades").activeInHierarchy());
    checkOpen("paint button");
}

TEST_F(GarageLooks, NoPriceBarLiesOverASwatch) {
    openGarage();
    click(world, "car selection/mods panel/modify button");
    const engine::UiLayout& layout = world.engine().uiLayout();
    int checked = 0;
    for (const char* shelf : {"workshop/shop/paint", "workshop/shop/rims"}) {
        for (const auto& item : world.object(shelf).children()) {
            const engine::Object* swatch = item->find("swatch");
            const engine::Object* price = item->find("price");
            if (!swatch || !price) continue;
            const engine::CanvasRect a = layout.placementOf(*swatch).rect, b = layout.placementOf(*price).rect;
            EXPECT_FALSE(a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top())
                << item->path() << ": its price bar lies over its swatch";
            ++checked;
        }
    }
    EXPECT_EQ(checked, 14) << "ten colours and four rims";
}

TEST_F(GarageLooks, TheCarsEquipmentIsShownOnce) {
    openGarage();
    EXPECT_EQ(shownTexts("TURBO"), 1) << "the garage";
    EXPECT_EQ(shownTexts("MONSTER KILL"), 1) << "the garage";
}

// Each level button shows a padlock, closed or open; winning level 1 opens level 2's.
TEST_F(GarageLooks, EveryLevelButtonShowsWhetherItIsOpen) {
    const auto expectSigns = [&](int openLevels) {
        for (int level = 1; level <= 10; ++level) {
            const std::string path = "Slider/level slider/level " + std::to_string(level);
            const engine::Object* lock = world.object(path).find("lock");
            const engine::Object* unlocked = world.object(path).find("unlocked");
            ASSERT_NE(unlocked, nullptr) << path << " has no open padlock";
            const bool open = level <= openLevels;
            EXPECT_EQ(unlocked->activeInHierarchy(), open) << path;
            EXPECT_EQ(lock && lock->activeInHierarchy(), !open) << path;
            EXPECT_EQ(unlocked->getComponent<engine::Image>()->sprite, "unlocked") << path;
        }
    };
    openGarage();
    expectSigns(1);
    world.engine().preferences().setInt("level 1 complete", 1);
    openGarage();
    expectSigns(2);
}

}  // namespace
