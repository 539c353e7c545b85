// Two-dimensional geometry: directions from angles, closest points, segment crossings.
#pragma once

#include "platform/core/math.h"

namespace VectorHelper {

/// The unit vector (cos a, sin a) for `angle` in degrees.
platform::Vec2 GetVectorFromAngle(float angle);
/// A unit vector at an angle drawn uniformly from [minAngle, maxAngle] by the shared generator.
platform::Vec2 GetRandomDirectionNormalizedVector2(float minAngle, float maxAngle);
/// The point of segment a-b closest to p; a when the segment has no length.
platform::Vec2 GetClosestPointOnLineSegment(platform::Vec2 a, platform::Vec2 b, platform::Vec2 p);
/// Whether segment p1-p2 meets segment p3-p4. Touching end points meet; parallel segments
/// never do, even when they overlap.
bool FasterLineSegmentIntersection(platform::Vec2 p1,
                                   platform::Vec2 p2,
                                   platform::Vec2 p3,
                                   platform::Vec2 p4);

}  // namespace VectorHelper
