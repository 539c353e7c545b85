// Keeps a blob shadow flat on the floor under its parent (the ball), whatever the parent's
// spin: the shadow's node stays a child, so it goes when the ball goes.
#pragma once

#include "platform/core/component.h"

class FloorShadow : public platform::Component {
public:
    /// World height of the floor the blob lies on.
    float floorY = 0;
    /// Lift above the floor, so the blob draws over the markings.
    float lift = 0.0015f;

protected:
    void LateUpdate() override;
};
