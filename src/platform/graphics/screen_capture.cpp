#include "platform/graphics/screen_capture.h"

#include "platform/core/log.h"

namespace {
ScreenCapture::Handler& CurrentHandler() {
    static ScreenCapture::Handler handler;
    return handler;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& fileName) {
    if (CurrentHandler())
        CurrentHandler()(fileName);
    else
        Log::Line("screenshot ", fileName);
}

void ScreenCapture::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }
