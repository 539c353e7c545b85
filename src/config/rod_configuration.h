// Records of one rod: its layout, its behaviour in a level, its motion pattern, and the
// timings and curves of the rods' own animations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/curve.h"

class Man;

/// Width of one man along the rod, taken off every rod's travel.
inline constexpr float kManWidth = 0.08f;
/// A reception's turn fires its callback once it passes this angle (degrees).
inline constexpr float kReceptionCallbackDegrees = 5;

/// Layout of one rod of a side.
struct RodConfiguration {
    /// Share of the table width from the first man to the last; also scales the rod's camera
    /// follow point (ball x / width * 0.16).
    float width = 0;
    /// Number of men; a single man stands at x = 0.
    int menAmount = 0;
    /// Not read by the game.
    std::vector<int> ballPattern;
    /// Not read by the game (the rod builds its own men).
    std::vector<Man*> men;
};

/// A motion pattern: one cycle of sideways motion, repeated without end.
struct RodPattern {
    /// Asset name, for messages and tools.
    std::string name;
    /// Position within the travel (0 the -x end, 1 the +x end) over cycle time 0…1.
    platform::Curve curve;
    /// Seconds per scene unit of travel at speed factor 1.
    float durationPerLength = 0;
};

/// Behaviour of one rod in one level. Every level holds its own records.
struct RodBehaviourConfiguration {
    /// Without a pattern: starts raised (men turned 90 degrees) instead of lowered.
    bool isUp = false;
    /// Not read by the game.
    bool randomPosition = false;
    /// Created but not built: no men, bar, handle, plugs or motion.
    bool invisible = false;
    /// Without a pattern: share of the travel from the +x end (0) to the -x end (1).
    float startPosition = 0.5f;
    /// When set the rod slides in this pattern; isUp and startPosition are then ignored.
    std::shared_ptr<RodPattern> pattern;
};

/// Durations and easing curves of the rods' animations, shared by all rods.
struct RodAnimationConfiguration {
    /// Time in which a tracking rod catches up with the ball's sideways position.
    float transitionDuration = 0;
    /// Time to raise or lower the men.
    float upDownDuration = 0.15f;
    /// Sideways shift of a pass stroke.
    float receptionXDelta = 0;
    /// Time of the receiving shift and turn.
    float receptionDuration = 0;
    platform::Curve receptionXCurve;
    /// Turn 0 -> 90 degrees; the reception callback fires once the curve exceeds 1/18.
    platform::Curve receptionAngleCurve;
    float passDuration = 0;
    /// Shape of the pass stroke; 0 -> 1 -> 0 returns the men to where they began.
    platform::Curve passXCurve;
    /// Not read by the game.
    platform::Curve passAngleCurve;
    /// Time of the kick swing from 90 degrees back to upright.
    float kickDuration = 0;
    /// Swing angle = 90 - 90 * curve; the kick strikes once the curve exceeds 0.833 (below 15 degrees).
    platform::Curve kickCurve;
};
