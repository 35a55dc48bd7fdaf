#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

/// One entry of the build list: the scene a build index loads.
struct SceneEntry {
    std::string name;
    std::filesystem::path file;  // relative to the assets folder
};

/// A scene load started with Engine::loadSceneAsync; progress runs from 0 to 1 over a few frames.
struct AsyncLoad {
    int buildIndex = -1;
    float progress = 0;
    bool done = false;
};

/// The objects of one loaded scene.
struct Scene {
    int buildIndex = -1;
    std::string name;
    std::vector<std::unique_ptr<Object>> roots;
};

}  // namespace engine
