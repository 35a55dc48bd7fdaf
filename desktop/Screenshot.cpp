/*
 * Copies the back buffer into a top-down RGBA picture and moves such pictures to and from PNG
 * files through libpng's simplified interface. Reading the buffer needs a current context; the PNG
 * functions need none and report failure through `problem`.
 */
#include "desktop/Screenshot.hpp"

#include <cerrno>
#include <cstring>

#include <epoxy/gl.h>
#include <png.h>

namespace desktop {

Picture Screenshot::readBackBuffer(int width, int height) {
    Picture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    std::vector<std::uint8_t> bottomUp(picture.rgba.size());
    // No padding between rows, as the row arithmetic below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // OpenGL delivers the bottom row first: at height 3, row 0 is copied from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&picture.rgba[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    // The window has no use for alpha; a PNG with holes in it would mislead.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

bool Screenshot::writePng(const std::filesystem::path& file, const Picture& picture, std::string& problem) {
    png_image image;
    // libpng expects the structure zeroed, with the version set, before its first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // Cleared so that an old error isn't blamed; if it is still zero after a failure, libpng's own
    // message is used.
    errno = 0;
    if (!png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
        problem = "cannot write " + file.string() + ": " + (errno ? std::strerror(errno) : image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

Picture Screenshot::readPng(const std::filesystem::path& file, std::string& problem) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        problem = "cannot read " + file.string() + ": " + image.message;
        return {};
    }
    // Set between the two read steps: the header has filled in the size, and libpng now converts
    // any PNG to RGBA. PNG_IMAGE_SIZE depends on it too.
    image.format = PNG_FORMAT_RGBA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        problem = "cannot read " + file.string() + ": " + image.message;
        png_image_free(&image);
        return {};
    }
    return picture;
}

}  // namespace desktop
