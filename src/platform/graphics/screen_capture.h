// Screen capture to an image file: the windowed backend installs the writer; without one the
// request is only logged (headless runs).
#pragma once

#include <functional>
#include <string>

class ScreenCapture {
public:
    using Handler = std::function<void(const std::string& fileName)>;

    /// Saves the game view under this file name in the default screenshot location.
    static void CaptureScreenshot(const std::string& fileName);
    /// Replaces the writer; an empty handler restores logging only.
    static void SetHandler(Handler handler);
};
