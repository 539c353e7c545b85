// Standard easings of the tween engine, as the usual Penner formulas.
#pragma once

namespace platform {

enum class Easing { Linear, OutCirc, OutBounce };

/// Eased progress for a normalised time t in 0…1.
float ApplyEasing(Easing easing, float t);

}  // namespace platform
