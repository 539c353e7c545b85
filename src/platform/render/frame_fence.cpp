#include "platform/render/frame_fence.h"

#include <cstdint>

#include "platform/render/gl_util.h"  // the GL of the build: desktop or WebGL2

namespace platform {

namespace {
// A second per wait: a GPU that takes longer is hung, and the frame goes on regardless.
constexpr uint64_t kWaitNanoseconds = 1'000'000'000;
}  // namespace

FrameFence::~FrameFence() {
    for (void* f : fences_)
        if (f) glDeleteSync(static_cast<GLsync>(f));
}

void FrameFence::FramePresented() {
    void*& slot = fences_[static_cast<size_t>(next_)];
    if (slot) glDeleteSync(static_cast<GLsync>(slot));
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Flushed so the fence (and the frame before it) reaches the GPU even if nothing else follows.
    glFlush();
    next_ = (next_ + 1) % kFramesInFlight;
}

void FrameFence::WaitForRoom() {
    void*& oldest = fences_[static_cast<size_t>(next_)];
    if (!oldest) return;
    glClientWaitSync(static_cast<GLsync>(oldest), GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
    glDeleteSync(static_cast<GLsync>(oldest));
    oldest = nullptr;
}

}  // namespace platform
