#pragma once

#include <cstddef>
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
    // Limits far above what the game's data holds, so a broken or hostile file is refused with an
    // error instead of exhausting the stack or memory.
    static constexpr std::size_t maxFileBytes = std::size_t{16} << 20;
    static constexpr int maxNesting = 128;
    static constexpr std::size_t maxListEntries = 65536;
    static constexpr std::size_t maxObjects = 250000;

    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    /// The asset of that name ("scenes/MainScene.json"), read through the engine's asset files.
    std::vector<std::unique_ptr<Object>> loadScene(std::string_view asset);
    std::unique_ptr<Object> loadTemplate(std::string_view asset);
    std::unique_ptr<Asset> loadAsset(std::string_view asset);

    /// The same from text; `label` names the source in errors.
    std::vector<std::unique_ptr<Object>> parseScene(std::string_view json, std::string_view label);
    std::unique_ptr<Object> parseTemplate(std::string_view json, std::string_view label);
    std::unique_ptr<Asset> parseAsset(std::string_view json, std::string_view label);

private:
    class FileReader;  // builds the objects, so a friend of Object's through this class

    Engine& engine_;
};

}  // namespace engine
