// Exact overlap of two convex shapes at their poses, for trigger enters: Bullet's contact
// generation would answer late and with margins, and triggers want yes or no at this step.
#pragma once

#include <LinearMath/btTransform.h>

namespace platform {

namespace physics_detail {

/// A sphere (radius in dims.x) or a box (half extents in dims), centred at its pose.
struct OverlapShape {
    bool sphere;
    btVector3 dims;
    const btTransform& pose;
};

/// True when the two shapes share interior points (touching faces do not count).
bool Overlap(const OverlapShape& a, const OverlapShape& b);

}  // namespace physics_detail

}  // namespace platform
