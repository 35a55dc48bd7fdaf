/*
 * Turns a JSON list of English and Chinese text pairs into a lookup table, then answers which text
 * to show for a given one. Parsing checks each pair before storing it and throws at the first bad
 * one, so a caller gets a complete table or none. One index maps the texts of both languages to
 * their pair, so lookup works from either language. Lookups try the exact text first, then the
 * text with its last number replaced by the placeholder.
 */
#include "desktop/Translations.hpp"

#include <nlohmann/json.hpp>

#include "engine/AssetFiles.hpp"
#include "engine/LoadError.hpp"

namespace desktop {

namespace {

// A text with nothing to read in a language (numbers, signs) is shown as it is.
bool hasLetters(std::string_view text) {
    for (const char c : text) {
        // Plain char may be signed, which would make the 0x80 test fail. In UTF-8 every byte of a
        // Chinese character is 0x80 or above, so one such byte is enough.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
    }
    return false;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Translations Translations::read(const engine::AssetFiles& assets, std::string_view name) {
    std::string text;
    if (const auto problem = assets.read(name, maxFileBytes, text))
        throw engine::LoadError(assets.describe(name), "", "cannot be read: " + problem->what);
    return parse(text, assets.describe(name));
}

Translations Translations::parse(std::string_view json, const std::string& file) {
    nlohmann::json document;
    try {
        document = engine::parseJson(json, maxNesting);
    } catch (const std::exception& e) {
        throw engine::LoadError(file, "", std::string("not valid JSON: ") + e.what());
    }
    const auto pairs = document.is_object() ? document.find("pairs") : document.end();
    if (!document.is_object() || pairs == document.end() || !pairs->is_array())
        throw engine::LoadError(file, "/pairs", "a list of [English, Chinese] pairs is needed");
    // Checked before the reserve below, so an overlong list costs no table memory.
    if (pairs->size() > maxPairs)
        throw engine::LoadError(file, "/pairs", "more than " + std::to_string(maxPairs) + " pairs");
    Translations table;
    table.pairs_.reserve(pairs->size());
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const nlohmann::json& pair = (*pairs)[i];
        const std::string where = "/pairs/" + std::to_string(i);
        if (!pair.is_array() || pair.size() != 2)
            throw engine::LoadError(file, where, "a pair is two texts, [English, Chinese]");
        Pair texts;
        for (std::size_t side = 0; side < 2; ++side) {
            const std::string at = where + "/" + std::to_string(side);
            if (!pair[side].is_string()) throw engine::LoadError(file, at, "not a text");
            texts[side] = pair[side].get<std::string>();
            if (texts[side].empty()) throw engine::LoadError(file, at, "an empty text");
            // Counts UTF-8 bytes, not characters: at three bytes each, 512 bytes hold 170 common
            // Chinese characters.
            if (texts[side].size() > maxTextBytes)
                throw engine::LoadError(file, at, "longer than " + std::to_string(maxTextBytes) + " bytes");
            if (texts[side].find(number) == std::string::npos && (texts[side].find('{') != std::string::npos))
                throw engine::LoadError(file, at, "a brace that is not \"{n}\"");
        }
        // translate() relies on this: once a number was matched, the other side must have a place
        // to put it.
        if ((texts[0].find(number) == std::string::npos) != (texts[1].find(number) == std::string::npos))
            throw engine::LoadError(file, where, "\"{n}\" in one language only");
        for (std::size_t side = 0; side < 2; ++side) {
            // Both sides get the position the pair will take at the push_back below, so the push
            // must come after this loop.
            const auto [found, added] = table.index_.emplace(texts[side], table.pairs_.size());
            // The same text in both languages ("OK") is one entry, not a clash.
            if (!added && !(side == 1 && texts[1] == texts[0]))
                throw engine::LoadError(file, where + "/" + std::to_string(side),
                                        "\"" + texts[side] + "\" is also in /pairs/" + std::to_string(found->second));
        }
        table.pairs_.push_back(std::move(texts));
    }
    return table;
}

const Translations::Pair* Translations::find(std::string_view text, std::string& digits) const {
    digits.clear();
    // An exact entry wins over a pattern and leaves digits empty, which tells translate() there is
    // nothing to fill in.
    if (const auto whole = index_.find(std::string(text)); whole != index_.end()) return &pairs_[whole->second];
    // The last number in the text stands for "{n}".
    std::size_t end = text.size();
    while (end > 0 && !isDigit(text[end - 1])) --end;
    std::size_t begin = end;
    while (begin > 0 && isDigit(text[begin - 1])) --begin;
    if (begin == end) return nullptr;
    std::string key;
    key.reserve(text.size() + number.size());
    // "LEVEL 12" gives begin 6 and end 8, so the key is "LEVEL {n}" and digits become "12".
    // Earlier numbers stay literal: "2 OF 5" looks up "2 OF {n}".
    key.append(text.substr(0, begin)).append(number).append(text.substr(end));
    const auto pattern = index_.find(key);
    if (pattern == index_.end()) return nullptr;
    digits.assign(text.substr(begin, end - begin));
    return &pairs_[pattern->second];
}

bool Translations::translate(std::string_view text, engine::Language language, std::string& shown) const {
    if (!hasLetters(text)) return false;
    std::string digits;
    const Pair* pair = find(text, digits);
    if (!pair) return false;
    // The enum value is the index, so its order must match the file's [English, Chinese].
    const std::string& wanted = (*pair)[static_cast<std::size_t>(language)];
    if (digits.empty()) {
        if (wanted == text) return false;
        shown = wanted;
        return true;
    }
    shown.clear();
    const std::size_t at = wanted.find(number);
    shown.append(wanted, 0, at).append(digits).append(wanted, at + number.size());
    return shown != text;
}

bool Translations::covers(std::string_view text) const {
    std::string digits;
    // Also true for a text already in the wanted language, where translate() returns false.
    return !hasLetters(text) || find(text, digits) != nullptr;
}

}  // namespace desktop
