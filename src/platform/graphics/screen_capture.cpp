/*
 * Hands a screenshot request to the installed writer, or reports it on stderr, and finds names
 * that are not yet taken.
 */
#include "platform/graphics/screen_capture.h"

#include <cstdio>
#include <filesystem>

namespace platform {

void ScreenCapture::CaptureScreenshot(const std::string& fileName) const {
    if (handler_)
        handler_(fileName);
    else
        std::fprintf(stderr, "screenshot %s not saved: no window\n", fileName.c_str());
}

std::string ScreenCapture::UnusedPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path);
    // symlink_status does not follow links, so even a dangling one counts as taken: with
    // "a/shot.png" there, "a/shot-2.png" is tried next.
    if (!fs::exists(fs::symlink_status(p, ec))) return path;
    for (int n = 2;; ++n) {
        fs::path candidate =
            p.parent_path() / (p.stem().string() + "-" + std::to_string(n) + p.extension().string());
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate.string();
    }
}

}  // namespace platform
