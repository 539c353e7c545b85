// One run of the game: assets, data folder, scene, input script and events, ticked frame by
// frame. The headless and the windowed loops both drive a session.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/options.h"

class Scene;

/// What to do when a session cannot start: the message and the exit code.
struct SessionError {
    std::string message;
    int exitCode = 1;
};

class GameSession {
public:
    /// Loads everything a run needs, in an order that writes nothing before the assets and the
    /// input file are known to be good.
    static std::unique_ptr<GameSession> Start(const Options& options, SessionError& error);
    ~GameSession();

    /// Feeds this frame's scripted input and ticks the scene once.
    void Tick();
    /// Frames ticked so far.
    long Frames() const;
    /// Whether a run without --frames is over: two seconds after the last scripted event, or
    /// sixty seconds of game time without an input file.
    bool NaturalEnd() const;

    Scene& GetScene();
    /// Writes what the events file holds in memory, so a reader sees every event so far.
    void FlushEvents();
    /// One JSON line: frames, level, progress, coins and a hash of the game state.
    std::string Summary() const;
    /// Hex FNV-1a hash of progress, the level, the ball and every rod.
    std::string StateHash() const;

private:
    GameSession();
    void Record();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
