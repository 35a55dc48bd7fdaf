/*
 * Checks a registry that knows static variables by name, remembers their start values and can
 * write those back. The fixture registers six statics of a plain struct before a test and resets
 * them afterwards, so a test may change them without disturbing the next one. The start value
 * belongs to the process and not to one registry, which is why a second registry still restores
 * the first value. The last test takes the other way in: adding a component type to an engine
 * registers the fields that type lists, under its class name.
 */
#include "engine/SharedFields.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.hpp"

namespace enginetest {
namespace {

using testing::ElementsAre;

// Class-level fields of an imagined game class.
struct Match {
    // The reset test repeats these initial values as literals, so a change here must be made there
    // too.
    static inline bool isGamewin = false;
    static inline int kills = 3;
    static inline float totalTime = 200;
    static inline std::string levelName = "start";
    static inline Mode mode = Mode::Chase;
    static inline engine::Ref<engine::Object> player;
};

class SharedFieldsTest : public EngineTest {
protected:
    void SetUp() override {
        fields.add("Match.isGamewin", Match::isGamewin);
        fields.add("Match.kills", Match::kills);
        // The name is free text and need not match the C++ member: here it has a capital T where
        // the variable has none.
        fields.add("Match.TotalTime", Match::totalTime);
        fields.add("Match.levelName", Match::levelName);
        fields.add("Match.mode", Match::mode);
        fields.add("Match.player", Match::player);
    }
    void TearDown() override { fields.resetToStartValues(); }

    engine::SharedFields fields;
};

TEST_F(SharedFieldsTest, FieldsAreFoundByTheirNames) {
    // Names come back sorted by character code, not in the order of registration. Upper-case T
    // sorts before the lower-case letters, so the third field added is listed first.
    EXPECT_THAT(fields.names(), ElementsAre("Match.TotalTime", "Match.isGamewin", "Match.kills", "Match.levelName",
                                            "Match.mode", "Match.player"));
    const engine::FieldRef* kills = fields.find("Match.kills");
    ASSERT_NE(kills, nullptr);
    // The entry holds the address of the variable itself, which is how a reset can write to it.
    EXPECT_EQ(kills->data, &Match::kills);
    EXPECT_EQ(fields.find("Match.deaths"), nullptr);
    EXPECT_EQ(fields.find("match.kills"), nullptr) << "names are exact";
}

TEST_F(SharedFieldsTest, ResettingWritesEveryFieldBackToItsStartValue) {
    engine::Object& anObject = makeObject("Player");
    Match::isGamewin = true;
    Match::kills = 99;
    Match::totalTime = 1.5f;
    Match::levelName = "changed";
    Match::mode = Mode::Bomb;
    Match::player = anObject;

    fields.resetToStartValues();
    EXPECT_FALSE(Match::isGamewin);
    EXPECT_EQ(Match::kills, 3);
    EXPECT_EQ(Match::totalTime, 200.0f);
    EXPECT_EQ(Match::levelName, "start");
    EXPECT_EQ(Match::mode, Mode::Chase);
    EXPECT_FALSE(Match::player);
}

// Every engine of a process registers the same fields again; the start value stays the first one seen.
TEST_F(SharedFieldsTest, ALaterRegistryKeepsTheProcessStartValue) {
    // SetUp has already recorded 3 for this field. The second registry meets the value 50, which
    // must not become a new start value.
    Match::kills = 50;
    engine::SharedFields again;
    again.add("Match.kills", Match::kills);
    again.resetToStartValues();
    EXPECT_EQ(Match::kills, 3);
}

TEST_F(SharedFieldsTest, ANameIsRegisteredOnce) {
    // The limit holds within one registry; the test above adds the same name to a second one
    // without an exception.
    EXPECT_THROW(fields.add("Match.kills", Match::kills), std::logic_error);
}

// A component class that lists its own class-level fields, and one derived from it that adds none.
class Referee : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    static inline int rounds = 4;
    static inline engine::Ref<engine::Object> winner;
    // StrictReferee inherits this static function, so a lookup through the derived class finds it
    // as well. Registration has to tell an inherited list from an own one, or the same variables
    // would appear under two class names.
    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("rounds", rounds);
        visit("winner", winner);
    }
};
class StrictReferee : public Referee {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
};
const engine::ComponentType Referee::Type = engine::ComponentType::of<Referee>("Referee");
const engine::ComponentType StrictReferee::Type =
    engine::ComponentType::of<StrictReferee>("StrictReferee", {}, &Referee::Type);

TEST_F(SharedFieldsTest, RegisteringAClassRegistersItsClassLevelFieldsUnderItsName) {
    // This is the engine's own registry, not the fixture's, so TearDown does not reset the Referee
    // fields.
    engine::SharedFields& shared = engine().sharedFields();
    // The derived type goes first, to show that it does not bring in the fields of its base.
    engine().componentTypes().add(StrictReferee::Type);
    EXPECT_EQ(shared.find("Referee.rounds"), nullptr) << "an inherited list belongs to the base class";
    engine().componentTypes().add(Referee::Type);
    engine().componentTypes().add(Referee::Type);  // again: no second registration
    const engine::FieldRef* rounds = shared.find("Referee.rounds");
    ASSERT_NE(rounds, nullptr);
    EXPECT_EQ(rounds->data, &Referee::rounds);
    ASSERT_NE(shared.find("Referee.winner"), nullptr);
    EXPECT_EQ(shared.find("StrictReferee.rounds"), nullptr);

    Referee::rounds = 9;
    Referee::winner = makeObject("Winner");
    shared.resetToStartValues();
    EXPECT_EQ(Referee::rounds, 4);
    EXPECT_FALSE(Referee::winner);
}

}  // namespace
}  // namespace enginetest
