// Screen capture to an image file: each scene holds one, and the windowed backend installs the
// writer in its session's scene; without one the request is only reported on stderr (headless
// runs). Never a line of the game's log: a
// screenshot changes nothing in play, so a replay's events are the same with or without it.
#pragma once

#include <functional>
#include <string>

namespace platform {

class ScreenCapture {
public:
    using Handler = std::function<void(const std::string& fileName)>;

    /// Saves the game view under this file name in the default screenshot location.
    void CaptureScreenshot(const std::string& fileName) const;
    /// Replaces the writer; an empty handler restores reporting only.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    /// `path` if nothing is there, else the first free "<stem>-2<ext>", "<stem>-3<ext>", ...:
    /// a screenshot never replaces an earlier one.
    static std::string UnusedPath(const std::string& path);

private:
    Handler handler_;
};

}  // namespace platform
