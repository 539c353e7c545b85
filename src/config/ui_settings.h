// Presentation tuning asset. The game reads only its seven number patterns (the number formatter).
#pragma once

#include <string>

#include "platform/tween/curve.h"

namespace RuntimeSettings {

class UISettings {
public:
    // Coins
    float CoinCounterSpeed = 2;
    float CoinFadeInDurationMin = 1;
    float CoinFadeInDurationMax = 2;
    float CoinFadeOutDurationMin = 0.5f;
    float CoinFadeOutDurationMax = 0.5f;
    platform::Curve CoinMovementCurve;
    float CoinMoveDurationMin = 0.75f;
    float CoinMoveDurationMax = 1;
    float CoinEndScale = 0;
    float CoinMinSpawnDelay = 0.1f;
    float CoinMaxSpawnDelay = 0.3f;
    /// Editor hint: "Determines coin Z spawn coordinate position in world space."
    float CoinZPosition = 25;
    /// Editor hint: "Coin is moved it's destination also on Z axis. This means it interacts with the
    /// sorting of objects. Disable this, if you want to move coins on XY only."
    bool CoinMoveToDestinationOnZ = true;
    float CoinCameraBoundsMargin = 1;
    int CoinMaximum = 100;

    // Goal reward and progress
    float GoalRewardFadeInDuration = 0.5f;
    float GoalRewardFadeOutDuration = 0.3f;
    platform::Curve GoalRewardMoveCurve;
    float GoalRewardMoveDuration = 0.5f;
    std::string GoalRewardPattern = "+{0}";
    float ProgressBarSpeed = 5;
    std::string LevelPattern = "{0} LVL";
    std::string TwoDigitsPattern = "{0:0.##}";

    // Panels
    float UpgradePanelMoveInDuration = 0.5f;
    float UpgradePanelMoveOutDuration = 0.5f;
    float UpgradeTabFadeIn = 0.25f;
    float UpgradeTabFadeOut = 0.25f;
    /// Editor hint: "In seconds"
    float GameOverPanelDelay = 2;

    // Damage popups and number patterns
    float DamagePopupSpeed = 2;
    float DamagePopupFadeInDuration = 0.1f;
    float DamagePopupFadeOutDuration = 2;
    std::string DamagePopupCritPattern = "{0}!";
    std::string HundredThousandsPattern = "{0}K";
    std::string TenThousandsPattern = "{0:0.#}K";
    std::string ThousandsPattern = "{0:0.##}K";
    std::string HundredMillionsPattern = "{0}M";
    std::string TenMillionsPattern = "{0:0.#}M";
    std::string MillionsPattern = "{0:0.##}M";

    // Shake
    /// Editor hint: "How fast shake effect should wear off"
    float TraumaDecreaseSpeed = 3;
    /// Editor hint: "How powerfull shake effect should be"
    float TraumaMultiplier = 3;
    float ShakeIntensity = 0.15f;
    int ShakeCount = 5;
    /// Editor hint: "Delay between shakes. In seconds"
    float ShakeDelay = 0.0025f;
};

}  // namespace RuntimeSettings
