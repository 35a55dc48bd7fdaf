#pragma once

#include <string>
#include <string_view>

namespace host {

/// UTF-8 to UTF-16, the form Java strings hold; a character outside the basic plane becomes a
/// surrogate pair, and malformed bytes become U+FFFD.
std::u16string utf16Of(std::string_view utf8);
/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8Of(std::u16string_view utf16);

}  // namespace host
