#pragma once

#include <string>

namespace engine {

// Checks of the command-line options the game and the scenario runner share, each giving why a
// value cannot be taken (empty when it can). They run as the line is read, before anything is
// touched.

/// A file to read or write must be named.
std::string fileNameProblem(const std::string& text);
/// A preferences file is named and is a regular file, or nothing yet: the store would move a folder
/// or a device in its way aside.
std::string preferencesFileProblem(const std::string& text);
/// A seed is a decimal number from 0 to 2^64 - 1, not one wrapped or cut to fit.
std::string seedProblem(const std::string& text);

}  // namespace engine
