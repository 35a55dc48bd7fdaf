#include "game/shared/FailSoft.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/Engine.hpp"

namespace game {

namespace {

struct Reported {
    engine::RefId component;
    const char* file;  // one literal per call site
    unsigned line;

    bool operator==(const Reported& other) const {
        return component.index == other.component.index && component.generation == other.component.generation &&
               file == other.file && line == other.line;
    }
};

struct ReportedHash {
    std::size_t operator()(const Reported& r) const {
        std::size_t h = std::hash<const char*>()(r.file);
        for (const std::size_t part : {std::size_t(r.line), std::size_t(r.component.index),
                                       std::size_t(r.component.generation)})
            h = h * 31 + part;
        return h;
    }
};

// One record for the process, as the reference slots are: a component's id is never given again,
// so a component of a later scene or engine is reported afresh.
std::unordered_set<Reported, ReportedHash>& reported() {
    static std::unordered_set<Reported, ReportedHash> set;
    return set;
}

// Reports of components that are gone are dropped as new ones come, so the record stays small.
void forgetGone(std::unordered_set<Reported, ReportedHash>& set) {
    std::erase_if(set, [](const Reported& r) { return engine::RefSlots::target(r.component) == nullptr; });
}

// The caller's file from the repository root. Every caller lives in game/; what comes before is the
// build's way of naming it: absolute, or from the build folder where a compiler cache rewrote it.
std::string_view fromRepositoryRoot(std::string_view file) {
    if (file.starts_with("game/")) return file;
    const std::size_t folder = file.rfind("/game/");
    return folder == std::string_view::npos ? file : file.substr(folder + 1);
}

}  // namespace

void reportMissing(const engine::Component& owner, std::string_view what, SourcePlace place) {
    auto& set = reported();
    const Reported key{engine::refIdOf(owner), place.file_name(), place.line()};
    if (set.contains(key)) return;
    forgetGone(set);
    set.insert(key);
    owner.engine().log().error(std::string(owner.type().name) + " on \"" + owner.object().path() + "\" lacks " +
                               std::string(what) + " (" + std::string(fromRepositoryRoot(place.file_name())) + ":" +
                               std::to_string(place.line()) + "); it does without");
}

}  // namespace game
