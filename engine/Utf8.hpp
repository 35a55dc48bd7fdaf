#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t replacementCharacter = 0xFFFD;

/// Decodes the code point at `position` and moves past it; a malformed sequence reads as one
/// replacement character, so broken text still shows where it is broken.
constexpr char32_t nextCodepoint(std::string_view text, std::size_t& position) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(position);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 1) {
        ++position;
        return lead;
    }
    if (length == 0 || position + static_cast<std::size_t>(length) > text.size()) {
        ++position;
        return replacementCharacter;
    }
    char32_t codepoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(position + static_cast<std::size_t>(i));
        if ((next >> 6) != 0x2) {
            position += static_cast<std::size_t>(i);
            return replacementCharacter;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    position += static_cast<std::size_t>(length);
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codepoint < shortest[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))
        return replacementCharacter;
    return codepoint;
}

/// Appends `codepoint` in UTF-8; one that is no Unicode scalar value (a surrogate, or past
/// U+10FFFF) goes in as the replacement character.
inline void appendUtf8(std::string& out, char32_t codepoint) {
    if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) codepoint = replacementCharacter;
    const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (codepoint < 0x80) {
        put(codepoint);
    } else if (codepoint < 0x800) {
        put(0xC0 | (codepoint >> 6));
        put(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        put(0xE0 | (codepoint >> 12));
        put(0x80 | ((codepoint >> 6) & 0x3F));
        put(0x80 | (codepoint & 0x3F));
    } else {
        put(0xF0 | (codepoint >> 18));
        put(0x80 | ((codepoint >> 12) & 0x3F));
        put(0x80 | ((codepoint >> 6) & 0x3F));
        put(0x80 | (codepoint & 0x3F));
    }
}

}  // namespace engine
