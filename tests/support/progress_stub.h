// The player's progress and drag scheme as the layers below the game flow read them, for tests
// of those layers, which link no flow: components that answer what the test sets.
#pragma once

#include "foundation/progress/drag_scheme.h"
#include "foundation/progress/player_progress.h"
#include "platform/core/component.h"

struct ProgressStub : platform::Component, PlayerProgress {
    int lastUnlockedLevel = 0;
    float kickPower = 0;

    int LastUnlockedLevel() const override { return lastUnlockedLevel; }
    float KickPower() const override { return kickPower; }
};

struct DragSchemeStub : platform::Component, DragScheme {
    bool inverse = false;

    bool InverseDrag() const override { return inverse; }
};
