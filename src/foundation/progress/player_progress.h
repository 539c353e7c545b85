// The player's progress as the rules below the game flow read it: the level catalogue, the rods,
// the ball and the table. The flow's Player fills it, so those layers never include the flow.
#pragma once

class PlayerProgress {
public:
    /// The current scene's progress, found once and cached while it lives; nullptr without one.
    static const PlayerProgress* Current();
    /// LastUnlockedLevel of the current progress; 0 without one.
    static int CurrentLevel();
    /// KickPower of the current progress; 0 without one.
    static float CurrentKickPower();

    /// 0-based index of the furthest level the player may play.
    virtual int LastUnlockedLevel() const = 0;
    /// The kick-power upgrade's value at the player's level.
    virtual float KickPower() const = 0;

protected:
    ~PlayerProgress() = default;
};
