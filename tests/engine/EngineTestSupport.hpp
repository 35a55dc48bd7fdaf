#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"

namespace enginetest {

enum class Mode { Idle, Chase, Bomb };
inline constexpr std::array<std::string_view, 3> modeNames = {"Idle", "Chase", "Bomb"};
inline std::span<const std::string_view> enumNames(Mode) { return modeNames; }

struct Waypoint {
    engine::Vec3 at;
    float wait = 0;
    void describeFields(engine::FieldVisitor& v) {
        v("at", at);
        v("wait", wait);
    }
};

/// A component that writes "<object name>.<what>" into the journal for every hook and named
/// method, with a field of every kind.
class Recorder : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    /// Where every recorder writes; the fixture points it at its own list.
    static inline std::vector<std::string>* journal = nullptr;

    void describeFields(engine::FieldVisitor& v) override {
        v("flag", flag);
        v("count", count);
        v("copies", copies, engine::Quantity::copies);
        v("speed", speed, engine::Quantity::speed);
        v("label", label);
        v("offset", offset, engine::Quantity::position);
        v("turn", turn);
        v("tint", tint);
        v("mode", mode);
        v("target", target);
        v("partner", partner);
        v("route", route);
        v("names", names);
        v("home", home);
        v("hideTargetOnStart", hideTargetOnStart);
    }

    void onCreated() override { record("created"); }
    void onEnabled() override { record("enabled"); }
    void onStart() override;
    void onPhysicsStep() override { record("physics"); }
    void onFrame() override { record("frame"); }
    void onAfterMovement() override { record("after"); }
    void onDisabled() override { record("disabled"); }
    void onDestroyed() override { record("destroyed"); }

    // Named methods.
    void ping() { record("ping"); }
    void add(int amount) { count += amount; record("add " + std::to_string(amount)); }
    void setSpeed(float value) { speed = value; record("setSpeed"); }
    void setFlag(bool value) { flag = value; record(value ? "setFlag true" : "setFlag false"); }
    void say(const std::string& text) { record("say " + text); }
    void pingLater() { callLater("ping", 0.25f); }
    void pingNow() { callLater("ping", 0); }
    void cancelAll() { record("cancelAll"); cancelTimedCalls(); }
    void hideTarget() { if (target) target->setActive(false); }
    void loadScene(int buildIndex) { record("loadScene"); engine().loadScene(buildIndex); }

    void record(std::string_view what) const;

    bool flag = false;
    int count = 0;
    int copies = 0;
    float speed = 0;
    std::string label;
    engine::Vec3 offset;
    engine::Quat turn;
    engine::Color tint;
    Mode mode = Mode::Idle;
    engine::Ref<engine::Object> target;
    engine::Ref<Recorder> partner;
    std::vector<Waypoint> route;
    std::vector<std::string> names;
    Waypoint home;
    bool hideTargetOnStart = false;
};

/// A class derived from Recorder, for look-ups by base class.
class LoudRecorder : public Recorder {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
};

/// A fresh folder for assets and preferences, an engine made on first use (so a test can write its
/// scenes first), the recorders' journal and the errors logged.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    const std::filesystem::path& folder() const { return folder_.path(); }
    void writeAsset(const std::filesystem::path& relative, std::string_view text) const;
    /// Writes the build list and one scene file per entry: {name, scene JSON}.
    void writeScenes(const std::vector<std::pair<std::string, std::string>>& scenes) const;

    engine::Engine& engine();
    engine::Object& makeObject(std::string name, engine::Object* parent = nullptr);
    Recorder& addRecorder(engine::Object& object);
    void runFrames(int count, float seconds = 0.02f);
    /// Journal entries containing `part`, in order.
    std::vector<std::string> entriesWith(std::string_view part) const;

    std::vector<std::string> journal;
    std::vector<std::string> errors;
    std::vector<std::string> debugLines;

private:
    engine::TemporaryFolder folder_{"velostra-engine-test"};
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace enginetest
