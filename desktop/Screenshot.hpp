#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

/// An RGBA picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

/// Reading the window's back buffer and saving pictures as PNG.
class Screenshot {
public:
    /// The back buffer of the current OpenGL context, as last drawn (call before swapping).
    static Picture readBackBuffer(int width, int height);
    /// Writes a PNG; returns false with `problem` saying what went wrong with which file.
    static bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& problem);
    /// Reads a PNG back (for tests and tools); empty picture with `problem` set on failure.
    static Picture readPng(const std::filesystem::path& file, std::string& problem);
};

}  // namespace desktop
