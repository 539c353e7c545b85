// The player's progress as the rules below the game flow read it: the level catalogue, the rods,
// the ball and the table. The flow's Player fills it, so those layers never include the flow.
#pragma once

class PlayerProgress {
public:
    /// The progress the match plays at: the stand-in while one is set, else the current
    /// scene's progress, found once and cached while it lives; nullptr without one.
    static const PlayerProgress* Current();
    /// Makes the match play at `progress` in place of the player's own (a daily level) until
    /// called with nullptr; the caller keeps it alive meanwhile.
    static void PlayAt(const PlayerProgress* progress);
    /// The progress PlayAt set; nullptr while the match plays at the player's own.
    static const PlayerProgress* StandIn();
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

/// A progress that never changes: what a daily level is played at.
class FixedProgress final : public PlayerProgress {
public:
    FixedProgress(int level, float kickPower) : level_(level), kickPower_(kickPower) {}
    int LastUnlockedLevel() const override { return level_; }
    float KickPower() const override { return kickPower_; }

private:
    int level_;
    float kickPower_;
};
