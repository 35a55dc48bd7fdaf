#include "engine/Engine.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/AssetFiles.hpp"
#include "engine/DataFile.hpp"
#include "engine/LoadError.hpp"
#include "engine/ObjectCloner.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneLoader.hpp"

namespace engine {

namespace {

std::vector<SceneEntry> readBuildList(const AssetFiles& assets, const Log& log) {
    std::string text;
    const std::string file = assets.describe(Engine::buildListAsset);
    if (const auto problem = assets.read(Engine::buildListAsset, SceneLoader::maxFileBytes, text)) {
        // No file: an engine without scenes, as tests make.
        if (!problem->missing) log.error(file + ": the build list cannot be read: " + problem->what);
        return {};
    }
    try {
        const nlohmann::json list = parseJson(text, SceneLoader::maxNesting);
        std::vector<SceneEntry> entries;
        for (const auto& entry : list.at("scenes")) {
            entries.push_back({entry.at("name").get<std::string>(), entry.at("file").get<std::string>()});
        }
        return entries;
    } catch (const std::exception& e) {
        log.error(file + ": the build list cannot be read: " + e.what());
        return {};
    }
}

std::vector<std::filesystem::path> assetPlaces(const EngineSettings& settings) {
    std::vector<std::filesystem::path> places{settings.assetRoot};
    places.insert(places.end(), settings.moreAssetRoots.begin(), settings.moreAssetRoots.end());
    return places;
}

/// A copy as instantiate makes it: a scene object of its own (a copy is never kept across loads),
/// named after the original.
std::unique_ptr<Object> cloneForScene(const Object& original, Engine& engine) {
    std::unique_ptr<Object> copy = cloneTree(original, engine);
    copy->setName(original.name() + "(Clone)");
    return copy;
}

}  // namespace

void EngineSettings::findAssets(std::filesystem::path builtIn, std::filesystem::path madeAtBuild) {
    moreAssetRoots.clear();
    if (const char* overridden = std::getenv("VELOSTRA_ASSETS"); overridden && *overridden) {
        assetRoot = overridden;
        return;
    }
    assetRoot = std::move(builtIn);
    moreAssetRoots.push_back(std::move(madeAtBuild));
}

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)),
      log_(settings_.logSink),
      random_(settings_.seed),
      preferences_(std::make_unique<Preferences>(settings_.preferencesFile, log_)),
      componentTypes_(sharedFields_),
      assetFiles_(std::make_unique<AssetFiles>(assetPlaces(settings_))),
      resources_(std::make_unique<Resources>(*this)) {
    buildList_ = readBuildList(*assetFiles_, log_);
}

// The scene goes first, then the kept roots, and the owned physics system last, so that it is
// still alive while objects are torn down.
Engine::~Engine() {
    unloadScene();
    while (!keptRoots_.empty()) {
        Object& root = *keptRoots_.back();
        retire(root);
        keptRoots_.pop_back();
    }
    ownedPhysics_.reset();
}

std::string Engine::buildListName() const { return assetFiles_->describe(buildListAsset); }

void Engine::ownPhysics(std::unique_ptr<PhysicsSystem> physics) {
    ownedPhysics_ = std::move(physics);
    physics_ = ownedPhysics_.get();
}

// ---- The frame ----

void Engine::frame(float seconds) {
    // The upper bound keeps a long stall from turning into a long run of physics steps; a negative
    // time counts as zero.
    unscaledDeltaTime_ = std::clamp(seconds, 0.0f, maxFrameStep);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    ++frameCount_;

    // While this is set, loadSceneNow only notes the request. It must be cleared before endFrame,
    // which would otherwise put the same load off again frame after frame.
    walkingComponents_ = true;
    deliverMessages();
    runPhysicsSteps();
    time_ += deltaTime_;
    scheduler_.runDue(time_);
    runStartsAndFrames();
    runAfterMovement();
    walkingComponents_ = false;
    endFrame();
}

void Engine::deliverMessages() {
    if (messages_.empty()) return;
    std::vector<Message> delivering;
    // Taken out first, so a message posted by a receiver waits for the next frame and cannot
    // disturb this loop.
    delivering.swap(messages_);
    for (const Message& message : delivering) {
        // Inactive objects are found too.
        Object* target = findByName(message.objectName, true);
        if (!target) {
            log_.error("a message for \"" + message.method + "\" found no object \"" + message.objectName + "\"");
            continue;
        }
        target->sendMessage(message.method, message.text);
    }
}

// Turns frames of varying length into equal steps and carries the rest in physicsTime_. Starting
// from zero with 0.02 s steps, a 0.05 s frame gives two steps and leaves 0.01 s; a 0.01 s frame
// gives none.
void Engine::runPhysicsSteps() {
    physicsTime_ += deltaTime_;
    // A small tolerance, so that frames of exactly 0.02 s of game time give one step each.
    while (physicsTime_ >= fixedStep - 1e-6) {
        physicsTime_ -= fixedStep;
        physicsSteppers_.walk(lastOrder_, [](Component& c) {
            // Not before its start: a component prepares itself there.
            if (c.started() && c.isActiveAndEnabled()) c.onPhysicsStep();
        });
        // Steps after the hooks, so what components set in onPhysicsStep is in place for this same
        // step.
        if (physics_) physics_->step(fixedStep);
    }
}

// Components made during a step wait for the next frame: each walk stops at the newest one made
// before it began.
void Engine::runStartsAndFrames() {
    const std::uint64_t newest = lastOrder_;
    starters_.walk(newest, [&](Component& c) {
        if (c.started() || !c.isActiveAndEnabled()) return;
        c.markStarted();
        c.onStart();
    });
    // Those started leave the list together: one by one, a scene's first frame took time in the
    // square of its components.
    starters_.removeIf([](const Component& c) { return c.started(); });
    framers_.walk(newest, [](Component& c) {
        if (c.started() && c.isActiveAndEnabled()) c.onFrame();
    });
}

void Engine::runAfterMovement() {
    // lastOrder_ now includes components made earlier in this frame, but those have not started
    // and are passed over.
    afterMovers_.walk(lastOrder_, [](Component& c) {
        if (c.started() && c.isActiveAndEnabled()) c.onAfterMovement();
    });
}

// Keeps the step lists in line with a component's state, so it has to be called whenever that
// state changes. A component whose class lacks a hook is not put on that hook's list, and
// starters_ takes only those still waiting for onStart.
void Engine::liveChanged(Component& c) {
    if (c.order() == 0) return;  // not in the scene
    const ComponentType::Hooks& hooks = c.type().hooks;
    if (c.isActiveAndEnabled()) {
        if (!c.started()) starters_.add(c);
        if (hooks.physicsStep) physicsSteppers_.add(c);
        if (hooks.frame) framers_.add(c);
        if (hooks.afterMovement) afterMovers_.add(c);
    } else {
        starters_.remove(c);
        if (hooks.physicsStep) physicsSteppers_.remove(c);
        if (hooks.frame) framers_.remove(c);
        if (hooks.afterMovement) afterMovers_.remove(c);
    }
}

void Engine::endFrame() {
    input_.keysPressed.clear();
    // When an asynchronous load replaces the scene here, unloadScene also drops pendingLoad_. The
    // check below then sees only a request made since, such as one by a scene-loaded listener.
    advanceAsyncLoad();
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        // Cleared before loading: a listener called by loadSceneNow may ask for another scene, and
        // that request must stand for the next frame.
        pendingLoad_.reset();
        loadSceneNow(index);
    }
    // Destroying may run hooks that destroy more. Components go first; one that went with an object
    // destroyed before it reads as none.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The swap leaves the queue empty for hooks to add to while this batch is walked. The
        // outer loop repeats until both queues stay empty.
        componentsDestroying_.swap(componentDestroyQueue_);
        for (const Ref<Component>& component : componentsDestroying_) {
            if (Component* c = component.get()) destroyNow(*c);
        }
        componentsDestroying_.clear();
        destroying_.swap(destroyQueue_);
        for (const Ref<Object>& object : destroying_) {
            // One below an object destroyed before it has left the scene with it.
            if (Object* o = object.get(); o && !o->detached()) destroyNow(*o);
        }
        destroying_.clear();
    }
    // Once a quarter of the list is empty places: each destroy pays its share of the pass.
    if (emptyPlaces_ * 4 > components_.size()) compactComponents();
    // Freed only now, once every hook of this frame's destruction has run.
    dyingComponents_.clear();
    dyingObjects_.clear();
}

// ---- Objects ----

Object& Engine::createObject(std::string name, Object* parent) {
    return adopt(std::make_unique<Object>(*this, std::move(name)), parent);
}

Object& Engine::instantiate(const Object& original, Object* parent) {
    return adopt(cloneForScene(original, *this), parent);
}

Object& Engine::instantiate(const Object& original, Vec3 position, Quat rotation) {
    std::unique_ptr<Object> copy = cloneForScene(original, *this);
    // Set before adopt makes the copy live, so it is never live at the original's place. The copy
    // becomes a root, so local values are also world values.
    copy->transform().setLocalPosition(position);
    copy->transform().setLocalRotation(rotation);
    return adopt(std::move(copy));
}

// Ownership comes first, then names and order numbers, then activation. liveChanged ignores
// components of order 0, so activation must follow markLive to reach the step lists. The reference
// stays good because moving the pointer does not move the object.
Object& Engine::adopt(std::unique_ptr<Object> root, Object* parent) {
    Object& object = *root;
    if (parent) {
        parent->addChild(std::move(root));
    } else {
        addRoot(std::move(root));
    }
    markLive(object);
    object.refreshActivation();
    return object;
}

void Engine::markLive(Object& object) {
    object.setDetached(false);
    noteLiveObject(object);
    for (const auto& component : object.components()) registerComponent(*component);
    for (const auto& child : object.children()) markLive(*child);
}

void Engine::registerComponent(Component& component) {
    // Once: an object made under a parent still being loaded is live before its parent's tree is.
    if (component.order() != 0) return;
    component.setRegistry(++lastOrder_, components_.size());
    components_.push_back(&component);
    live_.noteComponent(component);
    // Room in the step lists for all of them live at once: made now, not in the frame that enables
    // more than ever before.
    for (OrderedComponents* list : {&physicsSteppers_, &framers_, &afterMovers_, &starters_})
        list->makeRoom(components_.size());
}

void Engine::addRoot(std::unique_ptr<Object> root) {
    live_.noteRoot(*root, root->keptAcrossLoads());
    if (root->keptAcrossLoads()) {
        keptRoots_.push_back(std::move(root));
    } else {
        scene_.roots.push_back(std::move(root));
    }
}

std::unique_ptr<Object> Engine::takeRoot(Object& root) {
    for (auto* list : {&scene_.roots, &keptRoots_}) {
        const auto it = std::find_if(list->begin(), list->end(), [&](const auto& r) { return r.get() == &root; });
        if (it != list->end()) {
            std::unique_ptr<Object> taken = std::move(*it);
            list->erase(it);
            live_.forgetRoot(*taken);
            return taken;
        }
    }
    return nullptr;
}

void Engine::keepAcrossLoads(Object& root) {
    if (root.parent() || root.keptAcrossLoads()) return;
    std::unique_ptr<Object> taken = takeRoot(root);
    if (!taken) return;
    taken->setKeptAcrossLoads(true);
    live_.noteRoot(*taken, true);
    keptRoots_.push_back(std::move(taken));
}

// Only queues; the object stays in the scene until endFrame. The pending mark keeps it from being
// queued twice.
void Engine::destroy(Object& object) {
    if (object.destroyPending()) return;
    object.markDestroyPending();
    destroyQueue_.push_back(&object);
}

// Retires the tree while it still hangs in its place, so last hooks can look around it. Ownership
// then moves to dyingObjects_, which keeps pointers held by other hooks valid until endFrame
// clears it.
void Engine::destroyNow(Object& object) {
    retire(object);
    forgetLiveNames(object);
    Object* parent = object.parent();
    dyingObjects_.push_back(parent ? parent->releaseChild(object) : takeRoot(object));
}

void Engine::detachTree(Object& object) {
    object.setDetached(true);
    for (const auto& child : object.children()) detachTree(*child);
}

void Engine::forgetLiveNames(Object& object) {
    forgetLiveObject(object);
    object.setDetached(true);
    for (const auto& child : object.children()) forgetLiveNames(*child);
}

void Engine::destroy(Component& component) {
    if (component.destroyed() || component.destroyQueued()) return;
    component.markDestroyQueued();
    componentDestroyQueue_.push_back(&component);
}

void Engine::destroyNow(Component& component) {
    retire(component);
    dyingComponents_.push_back(component.object().releaseComponent(component));
}

void Engine::retire(Component& component) {
    if (component.destroyed()) return;
    component.markDestroyed();  // its timed calls hold it by reference, and are skipped from now on
    if (component.order() != 0) live_.forgetComponent(component);
    const std::size_t index = component.registryIndex();
    if (component.order() != 0 && index < components_.size() && components_[index] == &component) {
        components_[index] = nullptr;
        ++emptyPlaces_;
    }
}

/// Runs the last hooks of a tree and forgets its components; the caller frees the objects.
void Engine::retire(Object& object) {
    // Children go first, so the components above them are not yet retired when their turn comes.
    for (const auto& child : object.children()) retire(*child);
    for (const auto& component : object.components()) retire(*component);
}

// Closes the gaps and rewrites the indices: with the middle one of three places empty, the last
// component moves from index 2 to 1. Relative order is kept, so findComponent's results do not
// change. In endFrame, 25 empty places of 100 are left alone and 26 bring it on.
void Engine::compactComponents() const {
    if (emptyPlaces_ == 0) return;
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->setRegistryIndex(i);
    emptyPlaces_ = 0;
}

std::vector<Object*> Engine::roots() const {
    std::vector<Object*> result;
    for (const auto& root : scene_.roots) result.push_back(root.get());
    for (const auto& root : keptRoots_) result.push_back(root.get());
    return result;
}

Object* Engine::findPath(std::string_view path) const {
    // Only the roots named as the path begins can hold it.
    Object* found = nullptr;
    live_.visitRootsInWalkOrder(live_.named(path.substr(0, path.find('/'))),
                                [&](Object& root) { return (found = findFromRoot(root, path)) != nullptr; });
    return found;
}

Object* Engine::findByName(std::string_view name, bool includeInactive) const {
    // Of several of that name, the first a walk of the scene meets.
    return live_.firstInWalk(live_.named(name), includeInactive);
}

namespace {

/// Visits the active objects of a tree, parents before children, until `visit` says stop.
template <class Visit>
bool walkActive(Object& object, const Visit& visit) {
    if (!object.activeInHierarchy()) return false;
    if (visit(object)) return true;
    for (const auto& child : object.children()) {
        if (walkActive(*child, visit)) return true;
    }
    return false;
}

}  // namespace

void Engine::walkActiveUntil(const std::function<bool(Object&)>& visit) const {
    for (const auto* list : {&scene_.roots, &keptRoots_}) {
        for (const auto& root : *list) {
            if (walkActive(*root, visit)) return;
        }
    }
}

Object* Engine::findWithTag(std::string_view tag) const {
    if (tag != Object::untagged) return live_.firstInWalk(live_.tagged(tag), false);
    Object* found = nullptr;
    walkActiveUntil([&](Object& object) { return object.hasTag(tag) && (found = &object); });
    return found;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
    if (tag != Object::untagged) {
        live_.appendActiveInWalkOrder(live_.tagged(tag), out);
        return;
    }
    walkActiveUntil([&](Object& object) {
        if (object.hasTag(tag)) out.push_back(&object);
        return false;
    });
}

Component* Engine::findComponent(const ComponentType& type, bool includeInactive) const {
    Component* found = nullptr;
    live_.visitComponentsOf(type, [&](Component& c) {
        if (isSought(c, type, includeInactive)) found = &c;
        return found != nullptr;
    });
    return found;
}

// ---- Scenes ----

void Engine::loadScene(int buildIndex) { pendingLoad_ = buildIndex; }

// Only records the request; the index is checked when the load is made. A second call replaces the
// first, whose handle then stops advancing.
std::shared_ptr<const AsyncLoad> Engine::loadSceneAsync(int buildIndex) {
    asyncLoad_ = std::make_shared<AsyncLoad>();
    asyncLoad_->buildIndex = buildIndex;
    return asyncLoad_;
}

void Engine::advanceAsyncLoad() {
    if (!asyncLoad_ || asyncLoad_->done) return;
    // Three frames of progress, then the scene replaces the current one at the end of the frame.
    asyncLoad_->progress = std::min(0.9f, asyncLoad_->progress + 0.3f);
    if (asyncLoad_->progress < 0.9f) return;
    // Taken out before loading, because unloadScene resets asyncLoad_ and a listener may start a
    // new load. The local pointer keeps this handle alive until it is marked done.
    std::shared_ptr<AsyncLoad> load = std::move(asyncLoad_);
    loadSceneNow(load->buildIndex);
    load->progress = 1;
    load->done = true;
}

bool Engine::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log_.error("no scene has build index " + std::to_string(buildIndex) + " (the build list " +
                   buildListName() + " has " + std::to_string(buildList_.size()) + ")");
        return false;
    }
    if (walkingComponents_) {
        // Unloading now would free components the frame is still walking.
        pendingLoad_ = buildIndex;
        return true;
    }
    const SceneEntry& entry = buildList_[buildIndex];
    std::vector<std::unique_ptr<Object>> roots;
    try {
        roots = SceneLoader(*this).loadScene(entry.file.generic_string());
    } catch (const LoadError& e) {
        log_.error(e.what());
        return false;
    }
    unloadScene();
    scene_.buildIndex = buildIndex;
    scene_.name = entry.name;
    sceneLoadTime_ = time_;
    for (auto& root : roots) adopt(std::move(root));
    for (const auto& listener : sceneLoadedListeners_) listener(buildIndex, entry.name);
    return true;
}

void Engine::unloadScene() {
    for (const auto& root : scene_.roots) retire(*root);
    // The index lets the scene go at once rather than object by object as each is freed.
    for (const auto& root : scene_.roots) detachTree(*root);
    live_.keepOnly(keptRoots_);
    scene_.roots.clear();
    compactComponents();
    // Loads the old scene asked for go with it, so a scene loaded at once is not replaced behind its back.
    pendingLoad_.reset();
    asyncLoad_.reset();
}

void Engine::addSceneLoadedListener(std::function<void(int, const std::string&)> listener) {
    sceneLoadedListeners_.push_back(std::move(listener));
}

void Engine::setApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    for (const auto& listener : applicationPauseListeners_) listener(paused);
    // After the listeners, so that what they wrote is on disk too: an app in the background may be
    // ended without another word.
    if (paused) preferences_->flush();
}

void Engine::addApplicationPauseListener(std::function<void(bool)> listener) {
    applicationPauseListeners_.push_back(std::move(listener));
}

// The object is looked up by name only on delivery, at the start of a frame, so it need not exist
// yet when the message is posted.
void Engine::postMessage(std::string objectName, std::string method, std::string text) {
    messages_.push_back({std::move(objectName), std::move(method), std::move(text)});
}

}  // namespace engine
