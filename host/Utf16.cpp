/*
 * Converts between UTF-8 and UTF-16 one code point at a time, splitting code points from 0x10000
 * up into surrogate pairs and joining such pairs again.
 */
#include "host/Utf16.hpp"

#include "engine/Utf8.hpp"

namespace host {

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string utf16Of(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t position = 0; position < utf8.size();) {
        // Moves position past the bytes it reads; the loop has no other step.
        const char32_t codepoint = engine::nextCodepoint(utf8, position);
        if (codepoint < 0x10000) {
            out.push_back(static_cast<char16_t>(codepoint));
            continue;
        }
        // For U+1F600 this is 0xF600: its upper bits, 0x3D, give 0xD83D and its lower ten, 0x200,
        // give 0xDE00.
        const char32_t above = codepoint - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
    }
    return out;
}

std::string utf8Of(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // counts as unpaired.
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            engine::appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else {
            // A lone surrogate is no character: appendUtf8 writes it as U+FFFD.
            engine::appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace host
