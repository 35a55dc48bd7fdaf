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
    /// Null (and an error logged) when missing or broken.
    Object* findTemplate(std::string_view id);
    /// The id a template was loaded under, or empty for an object that is not a template root.
    std::string_view templateId(const Object& object) const;
    /// Registers a template built in code (tests, generated content).
    Object& addTemplate(std::string id, std::unique_ptr<Object> root);

    /// The settings asset "<path>.json"; null (and an error logged) when missing, broken or of another type.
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
};

}  // namespace engine
