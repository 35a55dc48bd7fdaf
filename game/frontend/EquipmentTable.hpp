#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/ui/Text.hpp"

namespace game {

/// A car's special pick-ups as a menu shows them: turbo, missile and monster-kill counts.
struct Equipment {
    std::string_view turbos, mesiles, mkills;

    /// Writes the three counts; a text the scene left empty is skipped.
    void showIn(const engine::Ref<engine::Text>& turbosText, const engine::Ref<engine::Text>& mesilesText,
                const engine::Ref<engine::Text>& mkillsText) const {
        for (const auto& [text, value] : {std::pair{turbosText, turbos}, {mesilesText, mesiles}, {mkillsText, mkills}})
            if (text) text->text = value;
    }
};

/// One row per car index; each display keeps its own table.
template <std::size_t Cars>
using EquipmentTable = std::array<Equipment, Cars>;

/// The row for car `index`, or null for an index the table has no row for (those displays stay as
/// they are).
template <std::size_t Cars>
const Equipment* equipmentOf(const EquipmentTable<Cars>& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

}  // namespace game
