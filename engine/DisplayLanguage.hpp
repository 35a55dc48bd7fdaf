#pragma once

#include <array>
#include <span>
#include <string_view>

namespace engine {

/// The languages a front end can show the game's texts in.
enum class Language { English, Chinese };
inline constexpr std::array<std::string_view, 2> languageNames = {"English", "Chinese"};
inline std::span<const std::string_view> enumNames(Language) { return languageNames; }

/// Which language a front end shows the game's texts in. The game's own texts stay as they are;
/// the front end translates what it draws. The game sets `shown` from the player's options.
struct DisplayLanguage {
    Language shown = Language::English;
    Language systemDefault = Language::English;  // what a player who never chose gets: the front end's locale
};

/// The language of a POSIX locale: LC_ALL, else LC_MESSAGES, else LANG, the first one set and not
/// empty; "zh…" is Chinese, anything else (none, "C", "en_GB.UTF-8") English.
Language languageOfLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);

}  // namespace engine
