// An RGBA picture read back from the framebuffer, and its PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/result.h"

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    /// Rows from the bottom up, as OpenGL reads them; four bytes a pixel.
    std::vector<uint8_t> rgba;

    /// The pixel at x from the left, y from the bottom.
    const uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
    bool Empty() const { return width <= 0 || height <= 0; }
};

/// Writes the image as an opaque PNG (top row first), replacing the file atomically and
/// creating its folder when missing.
IoStatus SavePng(const Image& image, const std::string& path);

}  // namespace platform
