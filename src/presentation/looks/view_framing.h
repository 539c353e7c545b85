// Keeps a following camera set-up inside the table's frame: it follows its target across the
// table only in part, so it never stands in or behind a side wall and a juggled ball does not
// sway the view, and it may look further up the table toward the opponent's goal.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class ViewFraming : public platform::Component {
public:
    /// The authored offsets, as the set-up would use them on a target at the table's centre line.
    platform::Vec3 followOffset{0, 0, 0};
    platform::Vec3 lookAtOffset{0, 0, 0};
    /// Share of the target's sideways distance from the centre line (world z) the set-up
    /// follows: 1 follows fully, 0 stays on the centre line.
    float sideKeep = 1;
    /// The same for the point looked at.
    float lookSideKeep = 1;
    /// Share of the way from the target to `goalX` (world x) the point looked at moves up the table.
    float lookPull = 0;
    float goalX = 0;
    float centreZ = 0;

    /// The offsets for a target at `target`.
    void OffsetsFor(platform::Vec3 target, platform::Vec3& follow, platform::Vec3& lookAt) const;

protected:
    void LateUpdate() override;
};
