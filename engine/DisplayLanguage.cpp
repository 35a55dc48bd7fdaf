/*
 * Picks the display language from three locale settings: the first non-empty one decides alone, so
 * "en_US" ahead of "zh_CN" gives English.
 */
#include "engine/DisplayLanguage.hpp"

namespace engine {

Language languageOfLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    const std::string_view chosen = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    return chosen.starts_with("zh") ? Language::Chinese : Language::English;
}

}  // namespace engine
