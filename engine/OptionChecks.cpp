/*
 * Each check returns an empty string for an acceptable value and otherwise the message to show;
 * nothing is created or changed on disk.
 */
#include "engine/OptionChecks.hpp"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace engine {

std::string fileNameProblem(const std::string& text) { return text.empty() ? "the file name is empty" : ""; }

std::string preferencesFileProblem(const std::string& text) {
    if (std::string problem = fileNameProblem(text); !problem.empty()) return problem;
    std::error_code error;
    // With an error code this does not throw; a path not there yet counts as not existing and
    // passes.
    const std::filesystem::file_status status = std::filesystem::status(text, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return "";
    if (std::filesystem::is_directory(status)) return text + " is a folder, not a preferences file";
    return text + " is not a regular file, not a preferences file";
}

std::string seedProblem(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // Unsigned from_chars takes no sign, no blank and no base prefix, and says when a value overflows.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both conditions matter: "12x" parses as 12 but stops at the x, while an empty text or
    // 18446744073709551616 sets the error.
    if (error == std::errc{} && stop == end) return "";
    return text + " is not a decimal number from 0 to 18446744073709551615";
}

}  // namespace engine
