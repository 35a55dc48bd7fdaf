#include "engine/Resources.hpp"

#include "engine/AssetFiles.hpp"
#include "engine/Engine.hpp"
#include "engine/LoadError.hpp"
#include "engine/SceneLoader.hpp"

namespace engine {

Resources::Resources(Engine& engine) : engine_(engine) {}
Resources::~Resources() = default;

Object& Resources::getTemplate(std::string_view id) {
    if (auto it = templates_.find(id); it != templates_.end()) return *it->second;
    const std::string key(id);
    const std::string asset = "templates/" + key + ".json";
    if (loading_.contains(id))
        throw LoadError(engine_.assetFiles().describe(asset), "", "template refers to itself while loading");
    // Each template a template uses is read inside its read: a long enough chain would exhaust the stack.
    if (loading_.size() >= maxTemplateNesting)
        throw LoadError(engine_.assetFiles().describe(asset), "", "templates used inside templates more than " +
                                               std::to_string(maxTemplateNesting) + " deep");
    loading_.insert(key);
    try {
        std::unique_ptr<Object> root = SceneLoader(engine_).loadTemplate(asset);
        loading_.erase(key);
        return *templates_.emplace(key, std::move(root)).first->second;
    } catch (...) {
        loading_.erase(key);
        throw;
    }
}

/// What `load` gives, or null with its error logged; a file refused once is not read again, so a
/// component asking every frame neither rereads it nor repeats the error.
template <class Load>
auto Resources::refusedOnce(const std::string& file, Load load) -> decltype(load()) {
    if (refused_.contains(file)) return nullptr;
    try {
        return load();
    } catch (const LoadError& e) {
        engine_.log().error(e.what());
        refused_.insert(file);
        return nullptr;
    }
}

Object* Resources::findTemplate(std::string_view id) {
    return refusedOnce("templates/" + std::string(id) + ".json", [&] { return &getTemplate(id); });
}

std::string_view Resources::templateId(const Object& object) const {
    for (const auto& [id, root] : templates_) {
        if (root.get() == &object) return id;
    }
    return {};
}

// For an id already present the new root takes over and the old one is destroyed, which ends the
// references handed out to it.
Object& Resources::addTemplate(std::string id, std::unique_ptr<Object> root) {
    return *(templates_[std::move(id)] = std::move(root));
}

Asset* Resources::load(std::string_view path) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second.get();
    const std::string file = std::string(path) + ".json";
    return refusedOnce(file, [&] {
        std::unique_ptr<Asset> asset = SceneLoader(engine_).loadAsset(file);
        return assets_.emplace(std::string(path), std::move(asset)).first->second.get();
    });
}

}  // namespace engine
