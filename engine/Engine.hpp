#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/DisplayLanguage.hpp"
#include "engine/ComponentTypes.hpp"
#include "engine/Input.hpp"
#include "engine/LiveIndex.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/OrderedComponents.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/Preferences.hpp"
#include "engine/Random.hpp"
#include "engine/RenderQuality.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "engine/SharedFields.hpp"
#include "engine/audio/SoundMix.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {

class AssetFiles;
class HostBridge;
class Resources;

struct EngineSettings {
    // A folder, or a zip archive whose root holds what the folder holds: scenes/build.json, scenes,
    // templates, settings assets, texts.
    std::filesystem::path assetRoot;
    std::filesystem::path preferencesFile;  // where the preferences are kept
    std::uint64_t seed = 1;
    Log::Sink logSink;  // where log lines go from the start (opening the preferences may log); empty: stderr
    std::vector<std::filesystem::path> moreAssetRoots;  // searched in turn for what assetRoot lacks

    /// The asset folder or archive the environment variable VELOSTRA_ASSETS names, whole by itself;
    /// else `builtIn` with `madeAtBuild` (what the build makes, as the UI font) behind it.
    void findAssets(std::filesystem::path builtIn, std::filesystem::path madeAtBuild);
};

/// The engine: the scene and its objects, the frame loop, game time, timed calls and the services
/// every component reaches through it.
class Engine {
public:
    static constexpr float fixedStep = 0.02f;
    static constexpr float maxFrameStep = 0.1f;

    explicit Engine(EngineSettings settings);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Services.
    Log& log() { return log_; }
    Random& random() { return random_; }
    Preferences& preferences() { return *preferences_; }
    const Preferences& preferences() const { return *preferences_; }
    SharedFields& sharedFields() { return sharedFields_; }
    ComponentTypes& componentTypes() { return componentTypes_; }
    AssetTypes& assetTypes() { return assetTypes_; }
    Resources& resources() { return *resources_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    RenderQuality& renderQuality() { return renderQuality_; }
    const RenderQuality& renderQuality() const { return renderQuality_; }
    DisplayLanguage& displayLanguage() { return displayLanguage_; }
    const DisplayLanguage& displayLanguage() const { return displayLanguage_; }
    /// The UI's layout on the screen the driver draws on (1280 x 720 until it says otherwise).
    UiLayout& uiLayout() { return uiLayout_; }
    const UiLayout& uiLayout() const { return uiLayout_; }
    /// What every asset is read through.
    const AssetFiles& assetFiles() const { return *assetFiles_; }

    /// Set by the driver; null when there is none.
    void setPhysics(PhysicsSystem* physics) { physics_ = physics; }
    /// Hands the physics to the engine, which keeps it until every object is gone.
    void ownPhysics(std::unique_ptr<PhysicsSystem> physics);
    PhysicsSystem* physics() const { return physics_; }
    void setHostBridge(HostBridge* bridge) { hostBridge_ = bridge; }
    HostBridge* hostBridge() const { return hostBridge_; }

    // Time.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Game-time step of the current frame (0 while time stands still).
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Game time since the process started.
    double time() const { return time_; }
    float timeSinceSceneLoad() const { return static_cast<float>(time_ - sceneLoadTime_); }
    std::uint64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int vsyncCount() const { return vsyncCount_; }
    void setVsyncCount(int count) { vsyncCount_ = count; }

    // Sound state shared by every audio source.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume) { masterVolume_ = volume; }
    bool audioPaused() const { return audioPaused_; }
    void setAudioPaused(bool paused) { audioPaused_ = paused; }
    /// The player's music and effects volumes, under the master volume.
    const SoundMix& soundMix() const { return soundMix_; }
    SoundMix& soundMix() { return soundMix_; }

    // The application in the background: a phone's app switched away from, a desktop window that lost
    // focus or was minimised. Every sound is silent meanwhile, whatever the audio pause says.
    bool applicationPaused() const { return applicationPaused_; }
    /// The one entry every front end calls when the application goes to the background (true) or comes
    /// back (false), between frames: tells the listeners, and on the way out saves the preferences.
    /// Calling it again with the same value does nothing.
    void setApplicationPaused(bool paused);
    void addApplicationPauseListener(std::function<void(bool paused)> listener);

    /// Runs one frame of `seconds` (capped at maxFrameStep) in the fixed frame order.
    void frame(float seconds);

    // Objects.
    Object& createObject(std::string name, Object* parent = nullptr);
    /// A copy of `original` and its children named "<name>(Clone)", references inside it pointing into the copy.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, Vec3 position, Quat rotation);
    /// Destroys the object and its children at the end of the frame.
    void destroy(Object& object);
    /// Removes the component from its object at the end of the frame.
    void destroy(Component& component);
    void keepAcrossLoads(Object& root);

    /// The object at a path from a scene root, active or not.
    Object* findPath(std::string_view path) const;
    Object* findByName(std::string_view name, bool includeInactive = false) const;
    Object* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
    Component* findComponent(const ComponentType& type, bool includeInactive = false) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        return static_cast<T*>(findComponent(T::Type, includeInactive));
    }
    template <class T>
    void findComponents(std::vector<T*>& out, bool includeInactive = false) const {
        live_.visitComponentsOf(T::Type, [&](Component& c) {
            if (isSought(c, T::Type, includeInactive)) out.push_back(static_cast<T*>(&c));
            return false;
        });
    }
    /// Components of the loaded scenes in the order they joined, including those of inactive objects.
    const std::vector<Component*>& components() const {
        compactComponents();
        return components_;
    }
    /// Roots of the active scene, then those kept across loads.
    std::vector<Object*> roots() const;

    // Scenes.
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    /// Where the build list is read from: scenes/build.json in the asset folder.
    /// The build list as errors name it: scenes/build.json of the assets.
    std::string buildListName() const;
    static constexpr std::string_view buildListAsset = "scenes/build.json";
    int activeSceneIndex() const { return scene_.buildIndex; }
    const std::string& activeSceneName() const { return scene_.name; }
    /// Loads a scene at the end of the current frame.
    void loadScene(int buildIndex);
    /// Starts a load that completes within a few frames; the handle reports its progress.
    std::shared_ptr<const AsyncLoad> loadSceneAsync(int buildIndex);
    /// Loads a scene at once (from inside a frame: at its end); on a bad file logs why, keeps the
    /// current scene and returns false.
    bool loadSceneNow(int buildIndex);
    /// Called after every scene load with its build index.
    void addSceneLoadedListener(std::function<void(int buildIndex, const std::string& name)> listener);

    /// Queues a text for the named method of the named object, delivered at the start of the next frame.
    void postMessage(std::string objectName, std::string method, std::string text);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Bookkeeping used by objects, the loader and drivers.
    /// Brings a detached tree to life in the active scene: registers its components and runs their
    /// created and enabled hooks.
    Object& adopt(std::unique_ptr<Object> root, Object* parent = nullptr);
    void registerComponent(Component& component);
    /// Keep the look-ups' index of live objects in step with their names, tags and lives.
    void noteLiveObject(Object& object) { live_.noteObject(object); }
    void forgetLiveObject(Object& object) { live_.forgetObject(object); }
    void retagLiveObject(Object& object, const std::string& before) { live_.retagObject(object, before); }
    /// A component became live or stopped being so: the frame steps follow.
    void liveChanged(Component& component);
    std::unique_ptr<Object> takeRoot(Object& root);
    void addRoot(std::unique_ptr<Object> root);

private:
    /// A live component of the class, on an active object unless inactive ones count too.
    static bool isSought(const Component& c, const ComponentType& type, bool includeInactive) {
        return !c.destroyed() && c.type().isA(type) && (includeInactive || c.object().activeInHierarchy());
    }
    void deliverMessages();
    void runPhysicsSteps();
    void runStartsAndFrames();
    void runAfterMovement();
    void endFrame();
    void advanceAsyncLoad();
    void destroyNow(Object& object);
    void destroyNow(Component& component);
    void forgetLiveNames(Object& object);
    void detachTree(Object& object);
    /// Walks the active objects of the scene's roots, then the kept ones, until `visit` says stop.
    void walkActiveUntil(const std::function<bool(Object&)>& visit) const;
    void retire(Object& object);
    void retire(Component& component);
    void unloadScene();
    void markLive(Object& object);
    /// Drops the places of destroyed components from the list (they are left empty until then).
    void compactComponents() const;

    EngineSettings settings_;
    Log log_;
    Random random_;
    std::unique_ptr<Preferences> preferences_;
    SharedFields sharedFields_;
    ComponentTypes componentTypes_;
    AssetTypes assetTypes_;
    std::unique_ptr<AssetFiles> assetFiles_;
    std::unique_ptr<Resources> resources_;
    Scheduler scheduler_;
    Input input_;
    RenderQuality renderQuality_;
    DisplayLanguage displayLanguage_;
    UiLayout uiLayout_;
    PhysicsSystem* physics_ = nullptr;
    std::unique_ptr<PhysicsSystem> ownedPhysics_;
    HostBridge* hostBridge_ = nullptr;

    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double sceneLoadTime_ = 0;
    double physicsTime_ = 0;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    int vsyncCount_ = 1;
    float masterVolume_ = 1;
    SoundMix soundMix_;
    bool audioPaused_ = false;
    bool applicationPaused_ = false;
    bool quitRequested_ = false;
    bool walkingComponents_ = false;

    // Live objects by name and tag, components by class, roots by place: look-ups cost what they
    // find, not a walk of the scene. Declared before the scene, so it outlives every object in it.
    LiveIndex live_;
    std::vector<SceneEntry> buildList_;
    Scene scene_;
    std::vector<std::unique_ptr<Object>> keptRoots_;
    // In creation order; a destroyed component leaves an empty place, dropped now and then, so that
    // destroying k components costs O(k) rather than a pass over all of them each.
    mutable std::vector<Component*> components_;
    mutable std::size_t emptyPlaces_ = 0;
    std::uint64_t lastOrder_ = 0;
    // The live ones with work in each step, and the live ones yet to start.
    OrderedComponents physicsSteppers_, framers_, afterMovers_, starters_;
    // References: an object or component queued twice, or gone with its parent, reads as none.
    std::vector<Ref<Object>> destroyQueue_, destroying_;
    std::vector<Ref<Component>> componentDestroyQueue_, componentsDestroying_;
    // Destroyed this frame and out of the scene, freed at its end, once every hook has run.
    std::vector<std::unique_ptr<Object>> dyingObjects_;
    std::vector<std::unique_ptr<Component>> dyingComponents_;
    std::optional<int> pendingLoad_;
    std::shared_ptr<AsyncLoad> asyncLoad_;
    std::vector<std::function<void(int, const std::string&)>> sceneLoadedListeners_;
    std::vector<std::function<void(bool)>> applicationPauseListeners_;

    struct Message {
        std::string objectName, method, text;
    };
    std::vector<Message> messages_;
};

}  // namespace engine
