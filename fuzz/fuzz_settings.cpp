// Settings asset files (the car list, the game's properties, the wheels): any bytes.
#include "fuzz/FuzzLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::readData(data, size, [](engine::SceneLoader& loader, std::string_view text) {
        loader.parseAsset(text, "fuzz.json");
    });
}
