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

Object* Resources::findTemplate(std::string_view id) {
    try {
        return &getTemplate(id);
    } catch (const LoadError& e) {
        engine_.log().error(e.what());
        return nullptr;
    }
}

std::string_view Resources::templateId(const Object& object) const {
    for (const auto& [id, root] : templates_) {
        if (root.get() == &object) return id;
    }
    return {};
}

Object& Resources::addTemplate(std::string id, std::unique_ptr<Object> root) {
    return *(templates_[std::move(id)] = std::move(root));
}

Asset* Resources::load(std::string_view path) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second.get();
    try {
        std::unique_ptr<Asset> asset = SceneLoader(engine_).loadAsset(std::string(path) + ".json");
        return assets_.emplace(std::string(path), std::move(asset)).first->second.get();
    } catch (const LoadError& e) {
        engine_.log().error(e.what());
        return nullptr;
    }
}

}  // namespace engine
