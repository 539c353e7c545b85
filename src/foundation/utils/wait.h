// Reusable wait tokens for resumable routines, made once and shared.
#pragma once

#include <memory>

namespace Utility {

/// What a routine waits for: some seconds, or the next physics step.
struct WaitInstruction {
    float seconds = 0;
    bool fixedUpdate = false;
};

/// Tokens compare by identity: the same request gives the same object.
using WaitToken = std::shared_ptr<const WaitInstruction>;

class Wait {
public:
    static const WaitToken& OneSecond();
    static const WaitToken& PointOneSecond();
    static const WaitToken& ForFixedUpdate();

    /// The cached token for exactly this float value, made on the first request.
    /// 0 and -0 share a token, and so do all NaNs.
    static WaitToken ForSeconds(float seconds);
    /// Empties the ForSeconds cache; the three fixed tokens stay.
    static void Setup();
};

}  // namespace Utility
