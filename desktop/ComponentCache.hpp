#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace desktop {

/// What the front end works out from one text setting of a component (a sprite's name, an
/// animator's state), kept until that setting changes. Keyed by the component's reference id, so
/// a component that later takes a gone one's memory starts afresh; entries of gone components are
/// dropped whenever the cache has doubled since the last sweep, so it stays within about twice the
/// components it serves.
template <class Value>
class ComponentCache {
public:
    explicit ComponentCache(std::size_t expected) : sweepAt_(std::max<std::size_t>(expected, minimumSweep)) {
        entries_.reserve(expected);
    }

    /// The value for `component`; `remake(value)` brings it in line with `setting` when the entry
    /// is new or was made from another setting.
    template <class Remake>
    Value& get(const engine::Component& component, std::string_view setting, Remake&& remake) {
        auto found = entries_.find(component.refId());
        if (found == entries_.end()) {
            if (entries_.size() >= sweepAt_) dropGone();
            found = entries_.try_emplace(component.refId()).first;
            remake(found->second.value);
            found->second.setting = setting;
        } else if (found->second.setting != setting) {
            remake(found->second.value);
            found->second.setting = setting;
        }
        return found->second.value;
    }

    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    static constexpr std::size_t minimumSweep = 64;

    struct Entry {
        std::string setting;  // what the value was made from
        Value value{};
    };

    void dropGone() {
        std::erase_if(entries_, [](const auto& entry) { return engine::RefSlots::target(entry.first) == nullptr; });
        sweepAt_ = std::max(entries_.size() * 2, minimumSweep);
    }

    std::unordered_map<engine::RefId, Entry, engine::RefIdHash> entries_;
    std::size_t sweepAt_;
};

}  // namespace desktop
