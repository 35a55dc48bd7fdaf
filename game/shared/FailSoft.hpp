#pragma once

#include <string_view>
#include <version>

#include "engine/Component.hpp"

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace game {

#if defined(__cpp_lib_source_location)
using SourcePlace = std::source_location;
#else
/// std::source_location's stand-in where the standard library lacks it (clang 14 with libstdc++).
class SourcePlace {
public:
    static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return SourcePlace(file, line);
    }
    constexpr const char* file_name() const { return file_; }
    constexpr unsigned line() const { return line_; }

private:
    constexpr SourcePlace(const char* file, unsigned line) : file_(file), line_(line) {}
    const char* file_;
    unsigned line_;
};
#endif

/// Logs, once for this component and place, that the scene lacks `what`, an object `owner` needs.
void reportMissing(const engine::Component& owner, std::string_view what, SourcePlace place);

/// Whether `needed` (a pointer or reference to an object `owner` needs) is set. When it is not, the
/// scene is at fault: that is logged once per component and place (not every frame), and the caller
/// fails soft, doing without it.
template <class Needed>
bool sceneHas(const engine::Component& owner, const Needed& needed, std::string_view what,
              SourcePlace place = SourcePlace::current()) {
    if (needed) return true;
    reportMissing(owner, what, place);
    return false;
}

}  // namespace game
