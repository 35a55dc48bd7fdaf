/*
 * Covers templates from reading to use: cloning them at run time, placing them in scenes with
 * overrides, and refusing those that are missing, broken, nested too deep or circular. SetUp
 * writes a Turret whose parts refer to each other, which lets tests check that each clone refers
 * to its own parts. Templates are read on first request and then kept, so later requests give the
 * same object, or the same failure. Hooks and button calls show up in the shared journal, and
 * reported load failures in errors.
 */
#include "tests/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>

#include "engine/FieldText.hpp"
#include "engine/LoadError.hpp"
#include "engine/Resources.hpp"
#include "engine/ui/Button.hpp"

namespace enginetest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TemplateTest : public EngineTest {
protected:
    void SetUp() override {
        // References are paths starting at the template's own root. Root and barrel name each
        // other as partner, so copying has to cope with a cycle.
        writeAsset("templates/Turret.json", R"({"name": "Turret", "tag": "Enemy", "position": [0, 1, 0], "components": [
                {"type": "Recorder", "count": 7, "label": "base", "target": "Turret/Barrel", "partner": "Turret/Barrel",
                 "names": ["x", "y"]}],
            "children": [{"name": "Barrel", "position": [0, 0, 2], "components": [{"type": "Recorder", "partner": "Turret"}]},
                         {"name": "Fire", "components": [{"type": "Button", "onClick": [
                             {"target": "Turret/Barrel", "component": "Recorder", "method": "ping"}]}]}]})");
    }
    engine::Object& turret() { return engine().resources().getTemplate("Turret"); }
};

TEST_F(TemplateTest, AClonesNameEndsInCloneAndItsFieldsAreCopied) {
    engine::Object& copy = engine().instantiate(turret());
    EXPECT_EQ(copy.name(), "Turret(Clone)");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.child(0).name(), "Barrel") << "only the root's name changes";
    auto* recorder = copy.getComponent<Recorder>();
    EXPECT_EQ(recorder->count, 7);
    EXPECT_EQ(recorder->label, "base");
    EXPECT_THAT(recorder->names, ElementsAre("x", "y"));
    EXPECT_EQ(copy.transform().position(), (engine::Vec3{0, 1, 0}));
    EXPECT_EQ(engine().findPath("Turret(Clone)/Barrel"), &copy.child(0));
}

TEST_F(TemplateTest, ReferencesInsideTheTemplatePointIntoTheClone) {
    engine::Object& first = engine().instantiate(turret());
    // The position given here replaces the template's own {0, 1, 0}, which the clone made without
    // one keeps.
    engine::Object& second = engine().instantiate(turret(), {5, 0, 0}, engine::Quat::identity());
    for (engine::Object* copy : {&first, &second}) {
        auto* root = copy->getComponent<Recorder>();
        auto* barrel = copy->child(0).getComponent<Recorder>();
        EXPECT_EQ(root->target, &copy->child(0));
        EXPECT_EQ(root->partner, barrel);
        EXPECT_EQ(barrel->partner, root);
    }
    EXPECT_EQ(second.transform().position(), (engine::Vec3{5, 0, 0}));
    EXPECT_EQ(turret().getComponent<Recorder>()->target, &turret().child(0)) << "the template is untouched";

    // Creating the clones has already filled the journal, so it is emptied to leave only what the
    // click causes.
    journal.clear();
    second.find("Fire")->getComponent<engine::Button>()->click();
    EXPECT_THAT(journal, ElementsAre("Barrel.ping"));
    EXPECT_EQ(engine::formatField(engine::fieldRef(second.getComponent<Recorder>()->target), engine()),
              "Turret(Clone)/Barrel");
}

TEST_F(TemplateTest, ACloneDeactivatedAtOnceHasBeenCreated) {
    engine::Object& copy = engine().instantiate(turret());
    copy.setActive(false);
    // The created and enabled hooks have run before instantiate returns, so switching the clone
    // off straight away adds a disabled entry and cannot prevent creation. The filter leaves out
    // the barrel's entries, which do not carry the root's name.
    EXPECT_THAT(entriesWith("Turret"), ElementsAre("Turret(Clone).created", "Turret(Clone).enabled",
                                                   "Turret(Clone).disabled"));
    EXPECT_TRUE(copy.getComponent<Recorder>()->created());
}

TEST_F(TemplateTest, TheTemplateItselfRunsNoHooks) {
    turret();
    runFrames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine().findPath("Turret"), nullptr) << "a template is no scene object";
}

TEST_F(TemplateTest, SceneObjectsMadeFromATemplateOverrideItsFields) {
    // The Recorder listed under the turret is matched by type with the template's: its count of 1
    // replaces 7, while the label and target stay. The object takes the given name without
    // "(Clone)". Aimer's target is written as an object with a "template" key and so means the
    // template itself, not a copy of it.
    writeScenes({{"Level", R"({"objects": [
        {"template": "Turret", "name": "Left turret", "position": [-3, 0, 0],
         "components": [{"type": "Recorder", "count": 1}]},
        {"name": "Aimer", "components": [{"type": "Recorder", "target": {"template": "Turret"}}]}]})"}});
    ASSERT_TRUE(engine().loadSceneNow(0)) << errors.front();
    engine::Object* left = engine().findPath("Left turret");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getComponent<Recorder>()->count, 1);
    EXPECT_EQ(left->getComponent<Recorder>()->label, "base");
    EXPECT_EQ(left->getComponent<Recorder>()->target, left->find("Barrel"));
    EXPECT_EQ(left->components().size(), 1u) << "the override changes the template's component, adds none";

    auto* aimer = engine().findPath("Aimer")->getComponent<Recorder>();
    EXPECT_EQ(aimer->target, &turret());
    EXPECT_EQ(engine::formatField(engine::fieldRef(aimer->target), engine()), "template:Turret");
}

TEST_F(TemplateTest, AMissingOrBrokenTemplateIsAClearError) {
    writeAsset("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Recorder", "mode": 3}]})");
    EXPECT_THROW(engine().resources().getTemplate("Missing"), engine::LoadError);
    // getTemplate throws, whereas findTemplate returns null and reports the problem in errors. The
    // single entry checked next is thus Broken's; the throw for Missing added none.
    EXPECT_EQ(engine().resources().findTemplate("Broken"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Broken.json: /components/0/mode"));

    // Asked for every frame, it is neither read nor reported again.
    writeAsset("templates/Broken.json", R"({"name": "Broken"})");
    EXPECT_EQ(engine().resources().findTemplate("Broken"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

// Each used to overflow the stack while the template was read.
TEST_F(TemplateTest, TemplatesNestedTooDeepAreRefused) {
    std::string nested;
    for (int i = 0; i < 10000; ++i) nested += R"({"name": "Part", "children": [)";
    for (int i = 0; i < 10000; ++i) nested += "]}";
    writeAsset("templates/Tower.json", nested);
    // Chain0 uses Chain1 and so on up to Chain100, so reading Chain0 would go 100 templates deep,
    // over the limit of 32. Each file is shallow in itself, so the limit on JSON nesting that
    // stops Tower does not help here.
    for (int i = 0; i < 100; ++i) {
        writeAsset("templates/Chain" + std::to_string(i) + ".json",
                   R"({"name": "Link", "children": [{"template": "Chain)" + std::to_string(i + 1) + R"("}]})");
    }
    writeAsset("templates/Chain100.json", R"({"name": "Last"})");

    EXPECT_EQ(engine().resources().findTemplate("Tower"), nullptr);
    EXPECT_EQ(engine().resources().findTemplate("Chain0"), nullptr);

    // One error for each request, not one for each link of the chain; stopping here on a wrong
    // count also guards the indexing below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("Tower.json: /: not valid JSON: nested deeper than 128 arrays and objects"));
    EXPECT_THAT(errors[1], HasSubstr("templates used inside templates more than 32 deep"));
    // Only ten more templates follow Chain90. Reading Chain0 gave up long before reaching it, so
    // no remembered failure stands in its way.
    EXPECT_NE(engine().resources().findTemplate("Chain90"), nullptr) << "a shorter chain is fine";
}

TEST_F(TemplateTest, ATemplateThatContainsItselfIsRefused) {
    // The file is valid JSON and barely nested; the loop appears only when the child's template is
    // looked up while Loop is still being read.
    writeAsset("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    try {
        engine().resources().getTemplate("Loop");
        ADD_FAILURE() << "accepted";
    } catch (const engine::LoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr("itself"));
    }
}

}  // namespace
}  // namespace enginetest
