// Scene files: any bytes, read against the game's classes and templates.
#include "fuzz/FuzzLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::readData(data, size, [](engine::SceneLoader& loader, std::string_view text) {
        loader.parseScene(text, "fuzz.json");
    });
}
