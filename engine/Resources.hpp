#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/Asset.hpp"

namespace engine {

class Engine;
class Object;

/// Templates and settings assets, loaded from the assets folder on first use and kept.
class Resources {
public:
    static constexpr std::size_t maxTemplateNesting = 32;

    explicit Resources(Engine& engine);
    ~Resources();

    /// The template "templates/<id>.json"; throws LoadError when it is missing or broken.
    Object& getTemplate(std::string_view id);
    /// Null when missing or broken, the error logged at the first call only.
    Object* findTemplate(std::string_view id);
    /// The id a template was loaded under, or empty for an object that is not a template root.
    std::string_view templateId(const Object& object) const;
    /// Registers a template built in code (tests, generated content).
    Object& addTemplate(std::string id, std::unique_ptr<Object> root);

    /// The settings asset "<path>.json"; null when missing, broken or of another type, the error logged
    /// at the first call only.
    Asset* load(std::string_view path);
    template <class T>
    T* load(std::string_view path) {
        return dynamic_cast<T*>(load(path));
    }

private:
    Engine& engine_;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::set<std::string, std::less<>> loading_;
    // Files that findTemplate or load could not read: not read or reported again.
    std::set<std::string, std::less<>> refused_;

    template <class Load>
    auto refusedOnce(const std::string& file, Load load) -> decltype(load());
};

}  // namespace engine
