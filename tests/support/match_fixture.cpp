/*
 * Runs a whole match without a window for tests: it builds the scene from an asset folder, feeds
 * it pointer events by frame number and turns channel fires and log lines into one ordered list.
 * Construction does all the building and subscribing, so a test only starts a level, queues input,
 * ticks and then reads the events. Queued input waits in a list sorted by frame, which Tick drains
 * just before the frame it belongs to. The channels and the log sink are shared by the process and
 * call back into the fixture, so the destructor has to detach both.
 */
#include "support/match_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "config/configs_manager.h"
#include "config/levels_config.h"
#include "flow/player.h"
#include "match/presentation/touch_controller.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/coin.h"
#include "match/table/goal.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace {

std::string Text(float v) {
    return platform::logtext::Concat(v);
}

}  // namespace

MatchFixture::MatchFixture() : MatchFixture(Options{}) {}

MatchFixture::MatchFixture(Options options) {
    Build(std::move(options));
}

// The handlers and the sink capture this, while the channels are static and live on. Detaching
// happens in the destructor's body, when the event list they write to still exists.
MatchFixture::~MatchFixture() {
    for (platform::Subscription& s : subscriptions_) s.Dispose();
    platform::Log::SetSink(nullptr);
}

// The order matters: the seed comes before anything can draw a random number, the sink before
// loading so that its messages are recorded too, and the subscriptions last, because their
// handlers reach the table through match.
void MatchFixture::Build(Options options) {
    platform::Random::Seed(options.seed);
    scene.GetTime().unscaledDeltaTime = options.frameTime;
    scene.GetInput().screen = options.screen;
    // Warnings get their own name and every other kind is filed as "log". The text is copied,
    // since a string_view does not own its characters.
    platform::Log::SetSink([this](platform::LogKind kind, std::string_view text) {
        if (recording) Record(kind == platform::LogKind::Warning ? "warning" : "log", std::string(text));
    });

    // Templates are registered before loading because LoadAssets is handed the registry. They
    // share this content object, which receives its store only once loading has succeeded.
    content = std::make_shared<scene::TemplateContent>();
    scene::RegisterMatchTemplates(scene.Templates(), content);
    const std::string dir =
        options.assetsDir.empty() ? std::string(TABLEFOOT_SOURCE_DIR) + "/assets" : options.assetsDir;
    AssetLoadResult loaded = LoadAssets(dir, scene.Templates());
    if (!loaded) throw std::runtime_error("assets: " + loaded.error);
    assets = loaded.store;
    // Runs before the store is handed on, so an edit also reaches the configs and the player
    // values copied below.
    if (options.edit) options.edit(*assets);
    content->assets = assets;

    platform::SceneNode& configs = scene.CreateNode("configsManager");
    // The node stays inactive until allConfigs is set, so that activation finds it filled; the
    // player node below is handled the same way with its progress values.
    configs.SetActive(false);
    configs.AddComponent<ConfigsManager>()->allConfigs = assets->allConfigs;
    configs.SetActive(true);
    platform::SceneNode& playerNode = scene.CreateNode("player");
    playerNode.SetActive(false);
    player = playerNode.AddComponent<Player>();
    player->PlayerData->LastUnlockedLevel = assets->scene.player.LastUnlockedLevel;
    player->PlayerData->KickPowerLevel = assets->scene.player.KickPowerLevel;
    player->PlayerData->TotalCoins = assets->scene.player.TotalCoins;
    playerNode.SetActive(true);

    match = scene::BuildMatch(scene, content);

    // Makes a recorder for a channel with any payload. The name is captured by value because the
    // handler outlives this call.
    auto on = [this](auto& channel, std::string name) {
        subscriptions_.push_back(channel.Subscribe([this, name](auto... v) {
            if (!recording) return;
            // The fold overwrites detail for each argument, so the last one is kept, and a channel
            // without arguments records an empty text.
            std::string detail;
            ((detail = platform::logtext::Concat(v)), ...);
            Record(name, detail);
        }));
    };
    // A rod is recorded by its place in AllRods, which counts both sides: player rod 3 in the
    // usual layout is "5". A rod that is not in the list would give the list's size.
    subscriptions_.push_back(Table::EvRodActive.Subscribe([this](Rod* rod) {
        if (!recording) return;
        const auto& all = table().AllRods();
        const auto it = std::find(all.begin(), all.end(), rod);
        Record("EvRodActive", std::to_string(it - all.begin()));
    }));
    on(Table::EvFailed, "EvFailed");
    on(Table::EvComplete, "EvComplete");
    on(Goal::EvGoal, "EvGoal");
    on(Ball::EvEnemyWall, "EvEnemyWall");
    subscriptions_.push_back(TouchController::EvMouseDown.Subscribe([this] {
        if (recording) Record("EvMouseDown", "");
    }));
    subscriptions_.push_back(TouchController::EvMouseRelease.Subscribe([this] {
        if (recording) Record("EvMouseRelease", "");
    }));
    subscriptions_.push_back(TouchController::EvKick.Subscribe([this](float a) {
        if (recording) Record("EvKick", Text(a));
    }));
    subscriptions_.push_back(Coin::EvBallTouch.Subscribe([this](Coin*) {
        if (recording) Record("CoinTouch", "");
    }));
    // Names a man as rod/man, with the rod counted over both sides: the second man of player rod 3
    // is "5/1" in the usual layout. The handlers copy this lambda, since the local one ends with
    // Build.
    auto manName = [this](Man* man) {
        const auto& all = table().AllRods();
        const auto rod = std::find(all.begin(), all.end(), man->rod) - all.begin();
        const auto& men = man->rod->men;
        const auto index = std::find(men.begin(), men.end(), man) - men.begin();
        return std::to_string(rod) + "/" + std::to_string(index);
    };
    subscriptions_.push_back(Man::EvBallTouch.Subscribe([this, manName](Man* m) {
        if (recording) Record("ManTouch", manName(m));
    }));
    subscriptions_.push_back(Man::EvPreCollide.Subscribe([this, manName](Man* m) {
        if (recording) Record("PreCollide", manName(m));
    }));
}

// The handlers test recording themselves before they build any text, so that switching it off also
// avoids the strings' allocations.
void MatchFixture::Record(std::string name, std::string detail) {
    if (!recording) return;
    events.push_back({Frame(), std::move(name), std::move(detail)});
}

// The result is dereferenced at once, so the id must be one the catalogue can resolve.
LevelConfig& MatchFixture::Level(int id) {
    return *ConfigsManager::LevelsConfig()->GetLevel(id, scene.Preferences());
}

// Adding at the end of a deque leaves references to its elements valid, so a test may hold several
// levels at once; a vector could move them.
LevelConfig& MatchFixture::AddLevel(LevelConfig level) {
    return ownLevels_.emplace_back(std::move(level));
}

void MatchFixture::StartLevel(int id) {
    StartLevel(Level(id), id);
}

void MatchFixture::StartLevel(LevelConfig& level, int id) {
    table().StartLevel(level, id);
}

// On the default 540 by 960 screen at 160 dpi, (0.5, -1) inches becomes (270 + 80, 480 - 160) =
// (350, 320). A dpi of zero or less counts as 96. The const_cast only serves to read the screen.
platform::Vec2 MatchFixture::Pixels(platform::Vec2 inches) const {
    const platform::Screen& s = const_cast<platform::Scene&>(scene).GetInput().screen;
    const float dpi = s.dpi > 0 ? s.dpi : 96;
    return platform::Vec2(static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f) +
           inches * dpi;
}

// Tick stops at the first event that is not yet due, so the list must stay sorted. The sort is
// stable to keep calls for the same frame in order: a press queued before a release still arrives
// first.
void MatchFixture::Queue(long frame, platform::PointerAction action, platform::Vec2 pixels) {
    script_.push_back({frame, action, pixels});
    std::stable_sort(
        script_.begin(), script_.end(), [](const Pending& a, const Pending& b) { return a.frame < b.frame; });
}

MatchFixture& MatchFixture::Press(long frame, platform::Vec2 inches) {
    Queue(frame, platform::PointerAction::Down, Pixels(inches));
    return *this;
}

MatchFixture& MatchFixture::Drag(long frame, platform::Vec2 inches) {
    Queue(frame, platform::PointerAction::Move, Pixels(inches));
    return *this;
}

MatchFixture& MatchFixture::Release(long frame, platform::Vec2 inches) {
    Queue(frame, platform::PointerAction::Up, Pixels(inches));
    return *this;
}

// Positions are already pixels and bypass the inch conversion. Events of other kinds are skipped,
// and a parse error throws before anything is queued.
void MatchFixture::Play(std::string_view jsonLines) {
    platform::Expected<platform::InputScript> parsed = platform::InputScript::Parse(jsonLines);
    if (!parsed) throw std::runtime_error("input script: " + parsed.Error());
    for (const platform::ScriptEvent& e : parsed->Events())
        if (e.kind == platform::ScriptEvent::Kind::Pointer) Queue(e.frame, e.action, e.position);
}

void MatchFixture::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        const long next = Frame() + 1;
        size_t used = 0;
        // Overdue events are delivered too: after 10 ticks next is 11, so events for frames 4 and
        // 11 go in now and one for frame 12 waits.
        while (used < script_.size() && script_[used].frame <= next) {
            scene.GetInput().QueuePointer(script_[used].action, script_[used].pixels);
            ++used;
        }
        script_.erase(script_.begin(), script_.begin() + static_cast<long>(used));
        scene.Tick();
    }
}

// The condition is asked only after a tick, so one that already holds still costs a frame, and a
// maxFrames of 0 returns false without asking.
bool MatchFixture::TickUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Tick();
        if (done()) return true;
    }
    return false;
}

int MatchFixture::Count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.name == name; }));
}

// Compares the whole line; warnings are not counted, being recorded under another name.
int MatchFixture::CountLog(std::string_view text) const {
    return static_cast<int>(std::count_if(
        events.begin(), events.end(), [&](const Event& e) { return e.name == "log" && e.detail == text; }));
}

// The pointer leads into the events vector, so it may dangle as soon as another event is recorded.
const MatchFixture::Event* MatchFixture::First(std::string_view name, long fromFrame) const {
    for (const Event& e : events)
        if (e.name == name && e.frame >= fromFrame) return &e;
    return nullptr;
}

// Comparing two indices shows which event came first even within one frame. Rule out -1
// beforehand, as it is smaller than any real index.
int MatchFixture::IndexOf(std::string_view name, std::string_view detail) const {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].name == name && (detail.empty() || events[i].detail == detail))
            return static_cast<int>(i);
    return -1;
}

Table& MatchFixture::table() const {
    return *match.table;
}

Ball* MatchFixture::ball() const {
    return table().Balls().empty() ? nullptr : table().ball();
}

// The index counts this side's rods only, not AllRods, and at() throws when there is no such rod.
Rod* MatchFixture::PlayerRod(int i) const {
    return table().PlayerRods().at(static_cast<size_t>(i));
}

Rod* MatchFixture::OpponentRod(int i) const {
    return table().OpponentRods().at(static_cast<size_t>(i));
}

platform::SceneNode& MatchFixture::MenContainer(const Rod* rod) const {
    return *rod->Node().FindChild("rodManContainer");
}

// Maps angles above 180 to negative ones, so a small backward turn read as 350 becomes -10, while
// 30 and 180 stay as they are.
float MatchFixture::Turn(const Rod* rod) const {
    const float x = MenContainer(rod).LocalEulerAngles().x;
    return x > 180 ? x - 360 : x;
}

// Undoing the table's rotation changes the direction but not the speed. There must be a ball,
// because ball() gives null on a table without one.
platform::Vec3 MatchFixture::BallVelocity() const {
    const platform::Vec3 world = ball()->Velocity();
    return glm::inverse(table().Node().Rotation()) * world;
}
