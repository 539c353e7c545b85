// Gameplay tuning asset. The game carries it but reads none of its fields.
#pragma once

#include <memory>

#include "foundation/params/param_base.h"
#include "platform/tween/curve.h"

namespace RuntimeSettings {

// Every number and flag has an initializer, so a default-constructed record holds no indeterminate
// scalar. The ParamBase members start as null pointers, so code that begins to read one must test
// it first. Copying the record copies those pointers, and both copies then share the same
// ParamBase objects.
class GameSettings {
public:
    /// A plain record of the drag distances.
    struct ControlsConfigs {
        float minDragDistance = 0;
        float maxDragDistance = 0;
    };

    int TargetFps = 45;
    bool withSlowMo = true;
    float slowmoFactor = 0.2f;
    int livesPerLevel = 10;
    int addCreaturesPerLevel = 3;
    int maxCreaturesPerWave = 3;
    int tomatoBossLivesCost = 5;
    float maxDistBossDeathDemage = 2;
    int maxCasualtiesByBossDeathDemage = 5;
    float delayBetweenWaves = 3;
    std::shared_ptr<ParamBase> delayBetweenTomatoes;
    float DefaultCritRate = 0.2f;
    float tomatoSpeed = 2;
    std::shared_ptr<ParamBase> tomatoSpeedFactor;
    std::shared_ptr<ParamBase> tomatoScale;
    float tomatoHP = 0;
    float tomatoHPLevelFactor = 1.2f;
    float tomatoSlowDownDuration = 0;
    // Held by value, unlike the ParamBase members, so a default-constructed record already has a
    // Curve object and needs no null test.
    platform::Curve tomatoSlowDownCurve;
    float tomatoHitEffectOffset = 0.2f;
    float tomatoDeathAnimationDuration = 0;
    float tomatoHeight = 0.7f;
    std::shared_ptr<ParamBase> tomatoBossSpeedFactor;
    std::shared_ptr<ParamBase> tomatoBossScale;
    float tomatoBossHPFactor = 0;
    bool onlyMainCharacterSlowdownTomatoes = true;
    float garlicArrowSpeed = 1;
    int garlicArrowReflections = 1;
    int hittedTomatoesForPerfect = 2;
    int perfectShotsForPerfect = 3;
    float perfectDamageMultiplier = 2;
    float greenGarlicShootingDelay = 1;
    float greenGarlicAmingDuration = 0.2f;
    float greenGarlicMaxShootDistance = 2;
    int levelsAmount = 0;
    float layerMultiplier = 1000;
    float levelPathResolution = 0.1f;
    float levelPathSpacing = 0.1f;
    float CoinsPerHealthMultiplier = 2;
    // Stored inline, so it exists as long as the record does; both distances stay 0 until
    // something assigns them.
    ControlsConfigs controls;
};

}  // namespace RuntimeSettings
