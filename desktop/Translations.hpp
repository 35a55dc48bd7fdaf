#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/DisplayLanguage.hpp"

namespace engine {
class AssetFiles;
}

namespace desktop {

/// The English and the Chinese of every text the game shows, as pairs read from a data file. A
/// pair may hold "{n}" where a text carries a number ("LEVEL {n}", "第 {n} 关").
class Translations {
public:
    static constexpr std::size_t maxFileBytes = 1 << 20;
    static constexpr int maxNesting = 4;
    static constexpr std::size_t maxPairs = 4096;
    static constexpr std::size_t maxTextBytes = 512;
    static constexpr std::string_view number = "{n}";

    /// Reads the asset `name`, `{"pairs": [["PLAY", "开始"], …]}`. Throws engine::LoadError naming the
    /// file and the place in it: not a regular file or too large, not JSON, nested too deep, a pair
    /// that is not two texts, an empty or overlong text, a text in two pairs.
    static Translations read(const engine::AssetFiles& assets, std::string_view name);
    /// The same from text already read; `file` names it in errors.
    static Translations parse(std::string_view json, const std::string& file);

    /// Writes `text` as shown in `language` to `shown`. False when the text needs nothing (it is in
    /// that language already, or has no letters, like "+ 100") or the table does not know it;
    /// `shown` is then left alone.
    bool translate(std::string_view text, engine::Language language, std::string& shown) const;
    /// Whether the table has the text in both languages, or it needs none (no letters).
    bool covers(std::string_view text) const;
    std::size_t size() const { return pairs_.size(); }

private:
    using Pair = std::array<std::string, 2>;  // by engine::Language
    /// The pair holding the text, and the number the text carried in place of "{n}" (empty if none).
    const Pair* find(std::string_view text, std::string& digits) const;

    std::vector<Pair> pairs_;
    std::unordered_map<std::string, std::size_t> index_;  // either language's text to its pair
};

}  // namespace desktop
