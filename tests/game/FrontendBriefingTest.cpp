/*
 * Checks the briefing panel that opens a match: it holds the enemy spawner, the traffic and the
 * match display back, shows the level's limits and the selected car's equipment, and offers a
 * start button after five seconds. Pressing start brings the display back at once and lets the
 * spawner and traffic go one second later, when the panel closes. Probe components take the place
 * of the spawner and the traffic and record when their start ran. Limits and the selected car are
 * written before the scene starts, because the panel reads them then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FrontendFixture.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/PlayerSignals.hpp"

namespace {

using frontendtest::FrontendEngine;
using testing::ElementsAre;

/// Stands in for the enemy spawner and the traffic pool: remembers when its start ran.
class StartProbe : public engine::Component {
public:
    // The scene refers to the probe by the name given with this type, so the type must be
    // registered with the engine before a scene using it is loaded.
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onStart() override { startedAt = engine().time(); }
    // Stays -1 until the start has run, which separates an object that never started from one that
    // started and was switched off later.
    double startedAt = -1;
};
const engine::ComponentType StartProbe::Type = engine::ComponentType::of<StartProbe>("StartProbe");

// The briefing comes first in the file, the spawner and the pool after it, as in the gameplay scenes.
const char* const briefingScene = R"({"objects": [
  {"name": "briefing", "components": [{"type": "levelInfo_pannelScript",
      "totalTime": "briefing/time", "totalEnemies": "briefing/enemies", "totalTurbos": "briefing/turbos",
      "totalMesiles": "briefing/missiles", "totalMkills": "briefing/mkills",
      "gameManager": "gameManager", "trafficpooling": "traffic",
      "healthBar": "hud/health", "ammoBar": "hud/ammo", "coinText": "hud/coins", "enemykilledText": "hud/kills",
      "timeText": "hud/time", "image1": "briefing/left", "image2": "briefing/right", "button": "briefing/start"}],
   "children": [
     {"name": "time", "components": [{"type": "Text", "text": "--"}]},
     {"name": "enemies", "components": [{"type": "Text", "text": "--"}]},
     {"name": "turbos", "components": [{"type": "Text", "text": "--"}]},
     {"name": "missiles", "components": [{"type": "Text", "text": "--"}]},
     {"name": "mkills", "components": [{"type": "Text", "text": "--"}]},
     {"name": "left", "components": [{"type": "Animator", "enabled": false}]},
     {"name": "right", "components": [{"type": "Animator", "enabled": false}]},
     {"name": "start", "active": false, "components": [{"type": "Button", "onClick": [
       {"target": "briefing", "component": "levelInfo_pannelScript", "method": "buttonPressed"}]}]}]},
  {"template": "HostLink"},
  {"name": "gameManager", "components": [{"type": "StartProbe"}]},
  {"name": "traffic", "components": [{"type": "StartProbe"}]},
  {"name": "hud", "children": [{"name": "health"}, {"name": "ammo"}, {"name": "coins"}, {"name": "kills"},
                               {"name": "time"}]}
]})";

class Briefing : public testing::Test {
protected:
    // The briefing is the second scene in the list, so it has index 1, the one start() loads.
    Briefing() : game({"", briefingScene}) {
        game.write("templates/HostLink.json", R"({"name": "SendMsgAndroidUtil", "components": [{"type": "SendMsgAndroidUtil"}]})");
        game.engine().componentTypes().add(StartProbe::Type);
    }
    // Loads the scene afresh and runs one frame, so that the panel's start has happened before a
    // test looks at anything.
    void start() {
        game.start(1);
        game.frames(1, step);
    }
    StartProbe& probe(const char* path) { return *game.object(path).getComponent<StartProbe>(); }
    // The five elements must switch together; a mixture fails the test here, whatever the caller
    // expects.
    bool hudShown() {
        int shown = 0;
        for (const char* element : {"health", "ammo", "coins", "kills", "time"})
            shown += game.object(std::string("hud/") + element).activeSelf();
        EXPECT_TRUE(shown == 0 || shown == 5) << shown << " of the five match display elements shown";
        return shown == 5;
    }
    /// A press on the start button as the player makes it: a hidden button takes none.
    void press() {
        // Calling click() directly would skip the check for a hidden button, so it is made here.
        auto* button = game.object("briefing/start").getComponent<engine::Button>();
        if (button->isActiveAndEnabled()) button->click();
    }

    static constexpr float step = 0.1f;
    FrontendEngine game;
};

TEST_F(Briefing, HoldsTheEnemiesTheTrafficAndTheMatchDisplayBack) {
    start();
    EXPECT_FALSE(game.active("gameManager"));
    EXPECT_FALSE(game.active("traffic"));
    // Being inactive is not enough: a start that ran before the briefing switched the object off
    // would have begun its schedule too early.
    EXPECT_EQ(probe("gameManager").startedAt, -1);
    EXPECT_EQ(probe("traffic").startedAt, -1);
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(game.active("briefing/start"));
}

TEST_F(Briefing, ShowsTheLevelsTimeLimitAndKillTarget) {
    struct Row {
        float timeLimit;
        int kills;
        const char *timeText, *killText;
    };
    // Whole limits appear without a decimal point, while 104.5 keeps its fraction. A target of 0
    // is shown as 0 and not left blank.
    for (const Row row : {Row{200, 8, "200", "8"}, Row{104, 10, "104", "10"}, Row{100, 25, "100", "25"},
                          Row{104.5f, 0, "104.5", "0"}}) {
        // The values go in before start(), and each row loads the scene again so that the panel
        // reads them anew.
        game::signals::coinSystem::TotalTime = row.timeLimit;
        game::signals::scoreManager::totalEnemyKillto_win = row.kills;
        start();
        EXPECT_EQ(game.text("briefing/time"), row.timeText);
        EXPECT_EQ(game.text("briefing/enemies"), row.killText);
    }
}

TEST_F(Briefing, TheStartButtonAppearsFiveSecondsAfterTheSceneStarts) {
    start();
    game.frames(48, step);  // 4.8 s after the briefing's start
    EXPECT_FALSE(game.active("briefing/start"));
    game.takeReports();
    // The earlier reports have just been taken, so anything the hidden button caused would stand
    // out.
    press();  // the button is hidden: nothing happens
    EXPECT_TRUE(game.takeReports().empty());
    EXPECT_FALSE(hudShown());
    // Three more frames bring the time to about 5.1 s, just past the five seconds.
    game.frames(3, step);
    EXPECT_TRUE(game.active("briefing/start"));
    // Two seconds are longer than the one second between a press and the closing, so an early
    // press that had scheduled it would show here.
    game.frames(20, step);  // no closing was scheduled
    EXPECT_TRUE(game.active("briefing"));
    EXPECT_FALSE(game.active("gameManager"));
}

TEST_F(Briefing, StartBringsTheMatchDisplayBackAndTheEnemiesAndTrafficOneSecondLater) {
    start();
    // The button must be on screen before press() has an effect, so the five seconds are run
    // first.
    game.frames(51, step);
    game.takeReports();
    // Both camera values are set to what the press must change, so the checks below do not pass on
    // leftovers from another test.
    game::signals::CarCamera::calc_sctichcunt = false;
    game::signals::CarCamera::switchcont = 0;
    const double pressedAt = game.engine().time();
    press();
    EXPECT_TRUE(hudShown());
    EXPECT_FALSE(game.active("briefing/start"));
    EXPECT_TRUE(game::signals::CarCamera::calc_sctichcunt);
    EXPECT_EQ(game::signals::CarCamera::switchcont, 1);
    EXPECT_TRUE(game.object("briefing/left").getComponent<engine::Animator>()->enabled());
    EXPECT_TRUE(game.object("briefing/right").getComponent<engine::Animator>()->enabled());
    EXPECT_THAT(game.takeReports(), ElementsAre("ClickbuttonPressed"));

    // The press is now 0.9 s old and the panel must still hold everything back. Two more frames
    // make 1.1 s, past the one second delay.
    game.frames(9, step);
    EXPECT_FALSE(game.active("gameManager"));
    EXPECT_TRUE(game.active("briefing"));
    game.frames(2, step);
    EXPECT_TRUE(game.active("gameManager"));
    EXPECT_TRUE(game.active("traffic"));
    EXPECT_FALSE(game.active("briefing"));
    EXPECT_THAT(game.debugs, testing::Contains("deactivate"));
    // Their schedules count from the moment the briefing let them go.
    EXPECT_GE(probe("gameManager").startedAt, pressedAt + 1.0);
    EXPECT_GE(probe("traffic").startedAt, pressedAt + 1.0);
}

// The three texts the panel should show for one selected car, kept as text because car 0 shows a
// word and not a number.
struct EquipmentRow {
    int selectedCar;
    const char *turbos, *missiles, *mkills;
};
// GoogleTest uses this to name the row when a case fails, instead of printing its raw bytes.
void PrintTo(const EquipmentRow& row, std::ostream* out) { *out << "car " << row.selectedCar; }

class BriefingEquipment : public Briefing, public testing::WithParamInterface<EquipmentRow> {};

TEST_P(BriefingEquipment, ShowsTheSelectedCarsSpecialPickUps) {
    const EquipmentRow row = GetParam();
    // The panel reads the selection when it starts, so the preference must be stored first.
    game.setPref("SelectedPlayerCarIndex", row.selectedCar);
    start();
    EXPECT_EQ(game.text("briefing/turbos"), row.turbos);
    EXPECT_EQ(game.text("briefing/missiles"), row.missiles);
    EXPECT_EQ(game.text("briefing/mkills"), row.mkills);
}

INSTANTIATE_TEST_SUITE_P(Cars, BriefingEquipment,
                         testing::Values(EquipmentRow{0, "无", "无", "无"}, EquipmentRow{1, "01", "06", "01"},
                                         EquipmentRow{2, "02", "06", "02"}, EquipmentRow{3, "05", "12", "05"},
                                         // Any other index leaves the scene's texts.
                                         EquipmentRow{4, "--", "--", "--"}, EquipmentRow{-1, "--", "--", "--"}));

}  // namespace
