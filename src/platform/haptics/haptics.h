// A short vibration of the device, where it has a vibrator: the browser's vibrate call on the
// web, nothing on the desktop.
#pragma once

namespace platform {

namespace haptics {

/// Vibrates for about `milliseconds`; does nothing where the device cannot.
void Vibrate(int milliseconds);

}  // namespace haptics

}  // namespace platform
