// The preferences file as the game finds it at start: any bytes. Opening must never crash, and
// whatever it could not use is moved aside; the save after it must work.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/Preferences.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::TemporaryFolder folder("velostra-fuzz-preferences", fuzz::scratchParent());
    static const engine::Log quiet([](engine::Log::Level, std::string_view) {});
    const std::filesystem::path file = folder.path() / "preferences.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::Preferences preferences(file, quiet);
        preferences.setInt("Currency", preferences.getInt("Currency") + 1);
        preferences.setFloatArray("PlayerCar1(Clone)BodyColor", preferences.getFloatArray("PlayerCar1(Clone)BodyColor"));
    }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(entry.path(), ignored);
    return 0;
}
