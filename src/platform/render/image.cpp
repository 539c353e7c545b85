/*
 * Turns a bottom-up RGBA picture into PNG bytes held in memory and only then passes them to
 * Storage, so a picture that fails to encode leaves an existing file untouched.
 */
#include "platform/render/image.h"

#include <filesystem>

#include "platform/storage/storage.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform {

IoStatus SavePng(const Image& image, const std::string& path) {
    // Keeps the Pixel lookups below within the buffer; a buffer longer than needed is accepted and
    // its tail ignored.
    if (image.Empty() ||
        image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return IoStatus::Failure("no picture to write to " + path);
    // Top row first and fully opaque: the framebuffer's alpha means nothing on screen.
    std::vector<uint8_t> rows(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Flips the picture: output row 0 reads source row height - 1.
            const uint8_t* src = image.Pixel(x, image.height - 1 - y);
            uint8_t* dst =
                &rows[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
                      3];
            dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
        }
    std::string png;
    const int ok = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // The encoder takes a plain function pointer, so the lambda captures nothing and
            // reaches the string through context.
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &png,
        image.width,
        image.height,
        3,
        rows.data(),
        image.width * 3);
    if (!ok) return IoStatus::Failure("could not encode " + path + " as PNG");
    const std::filesystem::path file(path);
    // A bare file name has no parent path, hence no folder to create.
    if (file.has_parent_path()) {
        IoStatus made = Storage::CreateDirectories(file.parent_path());
        if (!made) return made;
    }
    return Storage::AtomicReplace(file, png);
}

}  // namespace platform
