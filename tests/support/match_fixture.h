// A headless match for scenario tests: builds the match scene from an assets folder, plays an
// input script of pointer events at frame numbers, ticks, and records what the game announced.
//
//   MatchFixture fx;                    // the real assets
//   fx.StartLevel(0);
//   fx.Tick();                          // the start rod takes the ball
//   fx.Press(fx.Frame() + 1).Release(fx.Frame() + 13);
//   fx.Tick(40);
//   EXPECT_EQ(fx.Count("EvComplete"), 1);
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/asset_loader.h"
#include "config/level_config.h"
#include "platform/core/scene.h"
#include "platform/input/input_script.h"
#include "scene/match_scene.h"

class Ball;
class Man;
class Player;
class Rod;
class Table;

class MatchFixture {
public:
    struct Options {
        /// Defaults to the game's own assets.
        std::string assetsDir;
        uint64_t seed = 1;
        /// Seconds of one frame.
        float frameTime = 1.0f / 60;
        platform::Screen screen{540, 960, 160};
        /// Changes to the loaded content before the scene is built.
        std::function<void(AssetStore&)> edit;
    };

    /// What the game announced, in order: a channel fire or a log line.
    struct Event {
        long frame;
        std::string name;    // "EvKick", "EvRodActive", ..., or "log"
        std::string detail;  // the payload as text, or the log line
    };

    MatchFixture();
    explicit MatchFixture(Options options);
    ~MatchFixture();
    MatchFixture(const MatchFixture&) = delete;
    MatchFixture& operator=(const MatchFixture&) = delete;

    platform::Scene scene;
    std::shared_ptr<AssetStore> assets;
    std::shared_ptr<scene::TemplateContent> content;
    scene::MatchScene match;
    Player* player = nullptr;

    // Levels
    LevelConfig& Level(int id);
    /// A level owned by the fixture, for levels laid out to show one thing.
    LevelConfig& AddLevel(LevelConfig level);
    /// As the game flow does: the catalogue's level for the id, handed to the table.
    void StartLevel(int id);
    void StartLevel(LevelConfig& level, int id = 0);

    // Input script. Frames count from 1: an event at frame F is applied just before the F-th
    // tick. Positions are in inches from the screen's centre, x right, y up.
    MatchFixture& Press(long frame, platform::Vec2 inches = {0, 0});
    MatchFixture& Drag(long frame, platform::Vec2 inches);
    MatchFixture& Release(long frame, platform::Vec2 inches = {0, 0});
    /// JSON lines as the executable's --input reads them (absolute pixels).
    void Play(std::string_view jsonLines);
    /// Screen pixels of a point in inches from the centre.
    platform::Vec2 Pixels(platform::Vec2 inches) const;

    // Ticking
    /// Frames ticked so far; the next tick is frame Frame() + 1.
    long Frame() const { return static_cast<long>(scene.GetTime().frameCount()); }
    void Tick(int frames = 1);
    /// Ticks until `done` holds after a tick, at most maxFrames; true when it held.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 600);

    // What happened
    std::vector<Event> events;
    /// Off: nothing is recorded (for counting allocations of warm frames).
    bool recording = true;
    int Count(std::string_view name) const;
    /// Number of log lines equal to `text`.
    int CountLog(std::string_view text) const;
    /// The first event with this name at or after `fromFrame`, or nullptr.
    const Event* First(std::string_view name, long fromFrame = 0) const;
    /// Index in `events` of the first event with this name and detail (any detail when empty); -1 if none.
    int IndexOf(std::string_view name, std::string_view detail = {}) const;

    // Shortcuts
    Table& table() const;
    Ball* ball() const;
    Rod* PlayerRod(int i) const;
    Rod* OpponentRod(int i) const;
    /// A rod's men container (its shift and turn).
    platform::SceneNode& MenContainer(const Rod* rod) const;
    /// The x turn of a rod's men in degrees, -180..180.
    float Turn(const Rod* rod) const;
    /// The ball's velocity in table axes.
    platform::Vec3 BallVelocity() const;

private:
    void Build(Options options);
    void Record(std::string name, std::string detail);
    void Queue(long frame, platform::PointerAction action, platform::Vec2 pixels);

    struct Pending {
        long frame;
        platform::PointerAction action;
        platform::Vec2 pixels;
    };
    std::vector<Pending> script_;
    std::deque<LevelConfig> ownLevels_;
    std::vector<platform::Subscription> subscriptions_;
};
