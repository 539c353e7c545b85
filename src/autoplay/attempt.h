// One attempt at a level as the validator counts it: from the level's start to its first
// outcome, with the kicks made, the coins touched and the game time taken, and the soft-lock
// rule: no outcome and no rod holding the ball for a minute of game time, resets or not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/subject.h"

class Table;

namespace autoplay {

/// Flags a game in which no rod has held the ball for `limit` seconds.
class SoftLockWatch {
public:
    explicit SoftLockWatch(double limit = 60) : limit_(limit) {}
    /// One frame: the clock and whether a rod holds the ball.
    void Observe(double now, bool possession);
    bool Locked() const { return locked_; }
    /// Seconds since a rod last held the ball.
    double Loose() const { return loose_; }

private:
    double limit_;
    std::optional<double> lastHeld_;
    double loose_ = 0;
    bool locked_ = false;
};

struct AttemptResult {
    enum class End { Running, Won, Lost, SoftLock, TooLong };
    End end = End::Running;
    /// 0-based level index; the JSON line carries the 1-based level number.
    int level = 0;
    int kicks = 0;
    int coins = 0;
    int resets = 0;
    double seconds = 0;

    /// One JSON line, {"attempt":"won",...}.
    std::string ToJson() const;
    /// Reads a line written by ToJson; nullopt for anything else.
    static std::optional<AttemptResult> FromJson(std::string_view line);
    static const char* Name(End end);
};

/// Listens to the match while one attempt runs. Build it before the first tick.
class AttemptWatch {
public:
    /// `longest`: game seconds after which a running attempt is given up as too long.
    explicit AttemptWatch(double softLockAfter = 60, double longest = 900);

    /// After every tick, with the clock and the scene's table (if any).
    void AfterTick(double now, const Table* table);
    bool Over() const { return result_.end != AttemptResult::End::Running; }
    AttemptResult& Result() { return result_; }

private:
    SoftLockWatch softLock_;
    double longest_;
    std::optional<double> start_;
    AttemptResult result_;
    std::optional<AttemptResult::End> decided_;
    int decidedLevel_ = 0;
    platform::Subscription complete_, failed_, kick_, coin_;
};

}  // namespace autoplay
