#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Asset;
class Engine;
class Object;

/// Reads scenes, templates and settings assets from JSON. Objects come back detached: nothing runs
/// until the engine adopts them, so a file refused half-way leaves no trace. Errors are LoadError.
class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    std::vector<std::unique_ptr<Object>> loadScene(const std::filesystem::path& file);
    std::unique_ptr<Object> loadTemplate(const std::filesystem::path& file);
    std::unique_ptr<Asset> loadAsset(const std::filesystem::path& file);

    /// The same from text; `label` names the source in errors.
    std::vector<std::unique_ptr<Object>> parseScene(std::string_view json, std::string_view label);
    std::unique_ptr<Object> parseTemplate(std::string_view json, std::string_view label);
    std::unique_ptr<Asset> parseAsset(std::string_view json, std::string_view label);

private:
    Engine& engine_;
};

}  // namespace engine
