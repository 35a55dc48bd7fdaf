// Opens a preferences store the way the game does, for tests that need a process of their own: one
// that can block, run away or be killed without taking the test with it.
//
//   preferences_probe [--memory-limit MIB] FILE [SAVES]
//
// Log lines go to standard error as "error TEXT" or "debug TEXT". After opening it prints "opened"
// and then saves SAVES generations (-1: until killed): each sets every entry of "generation values",
// then "generation", to one more than the last "generation". Exit status 0, or 3 when another store
// has FILE open. --memory-limit caps its address space, so a store that runs away ends with
// bad_alloc instead of eating the machine (not under AddressSanitizer, which needs far more).
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Preferences.hpp"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool underAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool underAddressSanitizer = false;
#endif

void limitMemory(long mebibytes) {
    if (underAddressSanitizer) return;
    const rlim_t bytes = static_cast<rlim_t>(mebibytes) << 20;
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--memory-limit") {
        limitMemory(std::strtol(argv[2], nullptr, 10));
        first = 3;
    }
    if (argc - first < 1 || argc - first > 2) {
        std::cerr << "usage: preferences_probe [--memory-limit MIB] FILE [SAVES]\n";
        return 2;
    }
    const char* file = argv[first];
    const long saves = argc - first == 2 ? std::strtol(argv[first + 1], nullptr, 10) : 0;
    const engine::Log log([](engine::Log::Level level, std::string_view text) {
        std::cerr << (level == engine::Log::Level::Error ? "error " : "debug ") << text << std::endl;
    });
    try {
        engine::Preferences preferences(file, log);
        std::cout << "opened" << std::endl;
        for (long done = 0; saves < 0 || done < saves; ++done) {
            const int generation = preferences.getInt("generation") + 1;
            preferences.setFloatArray("generation values", std::vector<float>(64, static_cast<float>(generation)));
            preferences.setInt("generation", generation);
        }
    } catch (const engine::PreferencesInUse& inUse) {
        std::cerr << inUse.what() << std::endl;
        return 3;
    }
    return 0;
}
