/*
 * Sets up, runs and ends one game behind a single object. Begin seeds the random numbers, sets the
 * date and loads the assets; Finish(error) takes the data folder, opens the files and builds the
 * game; Start does both. Each Tick applies scripted input, the hook and the built-in player, then
 * runs the scene and passes the latched input on to the capture and the recording. The random
 * seed, the date and the log and analytics sinks are set for the whole process, so two sessions
 * alive at once would replace each other's.
 */
#include "app/game_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/attempt_capture.h"
#include "app/events_file.h"
#include "app/recording.h"
#include "autoplay/auto_player.h"
#include "autoplay/human_player.h"
#include "config/asset_loader.h"
#include "flow/game_controller.h"
#include "flow/player.h"
#include "flow/player_settings.h"
#include "flow/save_container.h"
#include "foundation/progress/aim_sensitivity.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/table.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/composite_analytics.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/core/calendar.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input_script.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "scene/game_scene.h"

namespace fs = std::filesystem;

// Tries the option, then the environment variable, then an assets folder beside the executable or
// one level up, and last a built-in path. Only the folders near the executable are tested for
// levels.json: a path that was asked for is returned as it is, so a wrong one is not silently
// swapped for another.
fs::path AssetsFolder(const Options& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    if (const char* env = std::getenv("TABLEFOOT_ASSETS"); env && *env) return env;
    std::error_code ec;
    // Where this link cannot be read, ec is set and the search moves on to the built-in path.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (const fs::path& candidate :
             {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
            if (fs::exists(candidate / "levels.json")) return candidate;
#ifdef TABLEFOOT_SOURCE_ASSETS
    return TABLEFOOT_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

const std::vector<std::string>& GameDataFiles() {
    // The save's name is taken from default SceneValues, while a session reads it from the loaded
    // content, so this list relies on the two being equal. prefs.json and analytics.jsonl must
    // match the names in OpenStores.
    static const std::vector<std::string> names = {SceneValues{}.save.SavePath,
                                                   "prefs.json",
                                                   "analytics.jsonl",
                                                   "bests.json",
                                                   "daily.json",
                                                   "screenshots"};
    return names;
}

namespace {

/// A save file that starts the game at `level`, with the first-launch settings.
platform::IoStatus WriteStartProgress(const fs::path& file,
                                      int level,
                                      int kickPowerLevel,
                                      const SceneValues& values,
                                      const AttemptLink* watched) {
    SaveLoad::SaveContainer save;
    save.PlayerDataPackage = std::make_shared<PlayerDataPackage>();
    save.PlayerDataPackage->LastUnlockedLevel = level;
    save.PlayerDataPackage->KickPowerLevel = kickPowerLevel;
    save.SettingsDataPackage = std::make_shared<SettingsDataPackage>();
    save.SettingsDataPackage->music = values.settings.music;
    save.SettingsDataPackage->fx = values.settings.fx;
    save.SettingsDataPackage->controlsType = values.settings.controlsType;
    // A watched attempt needs the drag direction it was played with, or its recorded pointer
    // events would steer the other way.
    if (watched)
        save.SettingsDataPackage->controlsType = watched->inverseControls
                                                     ? PlayerControl::ControlsTypes::InverseDragControls
                                                     : PlayerControl::ControlsTypes::SameWayDragControls;
    return platform::Storage::AtomicReplace(file, save.ToJson());
}

constexpr long kTailFrames = 120;         // two seconds after the last scripted event
constexpr long kUnscriptedFrames = 3600;  // sixty seconds of game time

// A running hash that xors in each byte and then multiplies, so the order of the values counts as
// well as the values. Adding or moving a value in a caller changes its result, and for HashMatch
// that means the goal check stored in attempt links made before the change no longer agrees.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Widened to eight bytes first, so equal numbers of different integer types hash alike.
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    // Rounded to micrometres, so the hash is about the game, not float noise in the last bit.
    void Float(float f) { Int(static_cast<int64_t>(std::llround(static_cast<double>(f) * 1e6))); }
    void Vec(platform::Vec3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
};

}  // namespace

// The state of a session and the steps that Finish(error) builds it with. Members go in reverse
// order of declaration once the destructor body has run, so a member's place here is part of the
// shutdown.
struct GameSession::Impl {
    /// First, so it is released last: no other game writes the folder while this one runs.
    platform::Storage::FolderLock dataLock;
    Options options;
    std::unique_ptr<platform::Scene> scene;
    scene::GameContent content;
    scene::GameScene game;
    std::optional<platform::InputScript> script;
    std::unique_ptr<EventsFile> events;
    /// Input of this run as JSON lines (--record), written at the end.
    std::string recording;
    std::unique_ptr<platform::JsonLinesAnalytics> analyticsFile;
    // Declared after the two sinks that are added to it, so it is destroyed before them.
    platform::CompositeAnalytics analytics;
    // Counts ticks begun: inside Tick it is the number of the current frame, between ticks that of
    // the last one.
    long frames = 0;
    /// Inside Tick, after the frame count moved on: a press now belongs to this frame.
    bool inTick = false;
    /// Digest of the assets, for the recording's header.
    std::string assetsDigest;
    std::function<void(GameSession&)> hook;
    std::unique_ptr<autoplay::Player> bot;
    std::unique_ptr<AttemptCapture> capture;

    /// The --record file was written by WriteRecording.
    bool recordingWritten = false;

    platform::IoStatus WriteRecording() {
        // Set before the write, so a failed write is reported once and not tried again by the
        // destructor.
        recordingWritten = true;
        // Stands first in the file but is made last, since it carries the final frame count.
        platform::RecordingHeader header = MakeRecordingHeader(options, frames);
        header.assets = assetsDigest;
        const std::string text = platform::InputScript::Format(header) + "\n" + recording;
        return platform::Storage::AtomicReplace(options.recordFile, text);
    }

    /// The scripted input: the --input file, or the watched attempt's events.
    bool LoadScript(SessionError& error) {
        if (!options.inputFile.empty()) {
            auto loaded = platform::InputScript::Load(options.inputFile);
            if (!loaded) {
                error = {loaded.Error(), 2};
                return false;
            }
            script = std::move(loaded).Value();
        }
        // The watched attempt takes the place of a script loaded from --input above.
        if (options.watchLink) {
            // The attempt's frame 1 is the one after its level's start, which is here the first.
            std::vector<platform::ScriptEvent> watched = options.watchLink->events;
            // Shifts a copy, as the link itself is still read later: an event of attempt frame 5
            // is fed in frame 6 here.
            for (platform::ScriptEvent& e : watched) e.frame += 1;
            script = platform::InputScript::FromEvents(std::move(watched));
        }
        return true;
    }

    /// Makes and locks the data folder, and counts the temporaries a crashed game left in it.
    bool TakeDataFolder(const fs::path& data, int& stale, SessionError& error) {
        if (options.level) {
            // Checked before anything is written: a player's own progress is never overwritten.
            const fs::path save = data / content.content->assets->scene.save.SavePath;
            if (platform::Storage::Exists(save)) {
                error = {"--level needs a data folder without a save file, and " + save.string() + " exists",
                         2};
                return false;
            }
        }
        if (platform::IoStatus st = platform::Storage::CreateDirectories(data); !st) {
            error = {"cannot use the data folder: " + st.error, 1};
            return false;
        }
        // Needs the folder to exist, and has to come before the temporaries are removed: without
        // the lock they could belong to a game that is still writing.
        auto lock = platform::Storage::LockFolder(data);
        if (!lock) {
            error = {lock.Error() + ": two games on one folder would overwrite each other's progress", 1};
            return false;
        }
        dataLock = std::move(lock).Value();
        // Ours alone now, so any temporary file in it was left by a game that died mid-write.
        stale = platform::Storage::RemoveStaleTemporaries(data);
        return true;
    }

    /// The --events file, which also takes the log; without one, warnings go to stderr.
    bool OpenEventsFile(SessionError& error) {
        if (!options.eventsFile.empty()) {
            events = std::make_unique<EventsFile>(options.eventsFile, scene->GetTime());
            if (platform::IoStatus st = events->Open(); !st) {
                error = {"cannot write the events file: " + st.error, 2};
                return false;
            }
            analytics.Add(*events);
            EventsFile* ev = events.get();
            // The sink holds a plain pointer to the events file, which is why the destructor
            // clears the sink before the members go.
            platform::Log::SetSink(
                [ev](platform::LogKind kind, std::string_view text) { ev->Write(kind, text); });
        } else {
            // Warnings matter to whoever runs the game; plain debug lines only to the events file.
            platform::Log::SetSink([](platform::LogKind kind, std::string_view text) {
                // A string_view need not end in a null byte, so its length is passed as the
                // precision.
                if (kind == platform::LogKind::Warning)
                    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(text.size()), text.data());
            });
        }
        return true;
    }

    /// With --level, a save file that starts the game there.
    bool WriteStartSave(const fs::path& data, SessionError& error) {
        // Runs once the folder is locked and before the scene is built, so that the game finds
        // this file when it loads its save.
        if (!options.level) return true;
        const SceneValues& values = content.content->assets->scene;
        const fs::path save = data / values.save.SavePath;
        if (platform::IoStatus st = WriteStartProgress(
                save, *options.level, options.kickPowerLevel, values, options.watchLink.get());
            !st) {
            error = {"cannot write the start progress: " + st.error, 1};
            return false;
        }
        return true;
    }

    /// The assets' digest, when a recording is written or replayed, and a warning when a
    /// replayed one was made with other assets.
    void CheckRecordingAssets() {
        // Reading every asset takes time, so the digest is made only when a recording will carry
        // it or a replayed one has a header to compare.
        if (!options.recordFile.empty() || (script && script->Header()))
            assetsDigest = AssetsDigest(AssetsFolder(options));
        // A header without a digest gives no warning, and a mismatch only warns: the replay still
        // runs.
        if (script && script->Header() && !script->Header()->assets.empty() &&
            script->Header()->assets != assetsDigest)
            platform::Log::Warning("the recording ",
                                   options.inputFile,
                                   " was made with other assets (",
                                   script->Header()->assets,
                                   ", these are ",
                                   assetsDigest,
                                   "): it may not replay the same game");
    }

    /// Preferences and the analytics file in the data folder.
    void OpenStores(const fs::path& data) {
        scene->Preferences().Open(data / "prefs.json");
        // Done after the preferences are opened and before the scene is built. The attempt's
        // sensitivity replaces the one stored in this data folder, because the same drag would
        // turn the aim by another angle at another setting.
        if (options.watchLink)
            AimSensitivity::Store(scene->Preferences(),
                                  static_cast<AimSensitivity::Level>(options.watchLink->sensitivity));
        analyticsFile = std::make_unique<platform::JsonLinesAnalytics>(data / "analytics.jsonl");
        analytics.Add(*analyticsFile);
        // Set before the scene is built, so reports made while the game starts are kept too. The
        // events file, if there is one, was already added by OpenEventsFile.
        platform::Analytics::SetSink(&analytics);
    }

    /// The game itself, started in the daily or on the watched attempt when asked.
    void BuildScene() {
        game = scene::BuildGame(*scene, content);
        if (game.game) {
            game.game->startInDaily = options.daily;
            game.game->startInDailySeed = options.dailySeed;
        }
        if (options.watchLink && GameController::Instance) {
            const AttemptLink& link = *options.watchLink;
            // A negative daily seed marks an ordinary level, as the -1 that AttemptCapture stores
            // by default. An ordinary level also needs its dressing seed.
            if (link.dailySeed >= 0)
                GameController::Instance->WatchDaily(link.dailySeed, link.seed);
            else
                GameController::Instance->WatchLevel(link.level, link.seed, link.dressSeed);
        }
    }

    /// The attempt capture, and with --autoplay the player that presses for `owner`.
    void MakePlayers(GameSession& owner) {
        // The callbacks keep a plain pointer to the session. That works because the session owns
        // the capture and the player and so outlives them.
        GameSession* self = &owner;
        // Made with or without --autoplay, since wins from live or scripted input give links as
        // well.
        capture = std::make_unique<AttemptCapture>(
            *scene,
            game,
            AssetsFolder(options),
            [self] { return self->impl_->frames; },
            [self] { return self->MatchCheck(); });
        if (!options.autoplay) return;
        // Goes through PressButton, so the built-in player's presses reach the capture and the
        // recording like any others.
        auto press = [self](std::string_view path) { return self->PressButton(path); };
        if (options.player == PlayerKind::Human) {
            autoplay::HumanSkill skill;
            skill.sensitivity = options.sensitivity;
            bot = std::make_unique<autoplay::HumanPlayer>(*scene, press, skill);
        } else {
            bot = std::make_unique<autoplay::AutoPlayer>(*scene, press);
        }
        // Its own stream, apart from the game's, yet fixed by the seed.
        bot->SeedRandom(options.seed ^ 0x5eed0f0b07ull);
    }

    // Writes the recording of a session that ended without Finish(). There is no exit code to
    // return here, so a failure can only be printed.
    ~Impl() {
        if (!options.recordFile.empty() && !recordingWritten)
            if (platform::IoStatus st = WriteRecording(); !st)
                std::fprintf(stderr, "tablefoot: cannot write the recording: %s\n", st.error.c_str());
        // Both sinks are cleared before anything is torn down, so nothing reported during the
        // teardown reaches an object that is about to go.
        platform::Analytics::SetSink(nullptr);
        platform::Log::SetSink(nullptr);
        // The player and the capture hold references to the scene, so they go before it.
        bot.reset();
        capture.reset();
        scene.reset();
    }
};

GameSession::GameSession() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as the unique_ptr needs that to delete it.
GameSession::~GameSession() = default;

std::unique_ptr<GameSession> GameSession::Start(const Options& options,
                                                SessionError& error,
                                                AssetParseCache* parsed) {
    std::unique_ptr<GameSession> session = Begin(options, error, parsed);
    // A session that fails halfway is destroyed on return, which also gives up the folder lock and
    // clears the sinks; the caller gets null and the reason in error.
    if (!session || !session->Finish(error)) return nullptr;
    return session;
}

// The session returned has its content but no data folder and no game yet, so Finish(error) must
// succeed before Tick is called.
std::unique_ptr<GameSession> GameSession::Begin(const Options& options,
                                                SessionError& error,
                                                AssetParseCache* parsed) {
    std::unique_ptr<GameSession> session(new GameSession());
    Impl& s = *session->impl_;
    s.options = options;
    // Seeded before the content is loaded and the game built, so numbers drawn on the way already
    // follow from the options.
    platform::Random::Seed(options.seed);
    platform::Calendar::SetToday(options.date);

    s.scene = std::make_unique<platform::Scene>();
    platform::Scene& scene = *s.scene;
    platform::Input& input = scene.GetInput();
    input.screen.width = options.width;
    input.screen.height = options.height;
    input.screen.dpi = options.dpi.value_or(96.0f);
    input.screen.safeArea = options.safeArea;
    input.screen.reducedMotion = options.reducedMotion;

    // Checks first: nothing is written unless the content and the input are good.
    s.content = scene::LoadGameContent(scene, AssetsFolder(options), parsed);
    if (!s.content.error.empty()) {
        error = {s.content.error, 1};
        return nullptr;
    }
    return session;
}

// The order matters: the script is read before the data folder is touched, the folder is locked
// before files are written in it, the log sink is set before the first message, and the start save
// and preferences are in place before the game is built.
bool GameSession::Finish(SessionError& error) {
    Impl& s = *impl_;
    if (!s.LoadScript(error)) return false;
    if (!s.options.dataDir.empty()) s.scene->SetDataFolder(s.options.dataDir);
    const fs::path data = s.scene->DataFolder();
    int stale = 0;
    // Stops at the first step that fails, so without the lock neither the events file nor the
    // start save is written.
    if (!s.TakeDataFolder(data, stale, error) || !s.OpenEventsFile(error) || !s.WriteStartSave(data, error))
        return false;
    // Reported here and not where they are counted, because the log sink was not set up at that
    // point.
    if (stale > 0) platform::Log::Line("removed ", stale, " temporary files a crash left in the data folder");
    s.CheckRecordingAssets();
    s.OpenStores(data);
    s.BuildScene();
    s.MakePlayers(*this);
    return true;
}

void GameSession::SetFrameHook(std::function<void(GameSession&)> hook) {
    impl_->hook = std::move(hook);
}

uint32_t GameSession::LastGoalCheck() const {
    return impl_->capture ? impl_->capture->LastGoalCheck() : 0;
}

const autoplay::Player* GameSession::SelfPlayer() const {
    return impl_->bot.get();
}

// Null without --autoplay and also when the human-like player is the one playing.
const autoplay::AutoPlayer* GameSession::AutoPlayer() const {
    return dynamic_cast<const autoplay::AutoPlayer*>(impl_->bot.get());
}

bool GameSession::PressButton(std::string_view path) {
    Impl& s = *impl_;
    platform::UIButton* button = platform::FindButton(*s.scene, path);
    // Only a press that took effect is recorded, so a replay does not repeat one that was refused.
    if (!button || !platform::UIEventSystem::Press(*button)) return false;
    RecordPress(path);
    return true;
}

// A press made after Tick 7 has returned and one made by the hook during Tick 8 both get frame 8,
// the frame whose scene tick first sees them.
void GameSession::RecordPress(std::string_view path) {
    Impl& s = *impl_;
    // Applied before the frame being ticked, or before the coming one between ticks.
    const long frame = s.inTick ? s.frames : s.frames + 1;
    // The capture hears of each press, even when no --record file is asked for.
    if (s.capture) s.capture->Pressed(frame, path);
    if (s.options.recordFile.empty()) return;
    platform::ScriptEvent e;
    e.frame = frame;
    e.kind = platform::ScriptEvent::Kind::Press;
    e.press = std::string(path);
    s.recording += platform::InputScript::Format(e) + "\n";
}

void GameSession::Tick() {
    Impl& s = *impl_;
    // Counted up first, so the first tick is frame 1 and 0 means that nothing has run.
    ++s.frames;
    s.inTick = true;
    if (s.script) {
        platform::Scene& scene = *s.scene;
        // Pointer events and keys go into the scene's input, while presses come back through this
        // callback and are recorded again. A replayed run can therefore be captured or recorded
        // like a live one.
        s.script->Feed(s.frames, scene.GetInput(), [this, &scene](const std::string& path) {
            // A button of a hidden window does nothing, as a tap on it would.
            if (platform::UIButton* button = platform::FindButton(scene, path);
                button && platform::UIEventSystem::Press(*button))
                RecordPress(path);
        });
    }
    if (s.hook) s.hook(*this);
    if (s.bot) s.bot->BeforeTick();
    // Cleared before the scene runs: a press made from inside its tick comes too late for this
    // frame's input and is booked for the next.
    s.inTick = false;
    s.scene->Tick();
    // Has to follow the scene's tick, which latches the input that the capture and Record read.
    if (s.capture) s.capture->AfterTick(s.frames);
    if (!s.options.recordFile.empty()) Record();
}

void GameSession::Record() {
    Impl& s = *impl_;
    const platform::Input& input = s.scene->GetInput();
    // One event is reused for the whole frame; its kind says which of the other fields count.
    // Presses were already added by RecordPress, so they stand before the frame's pointer events
    // and keys.
    platform::ScriptEvent e;
    e.frame = s.frames;
    for (const platform::PointerEvent& p : input.LatchedPointerEvents()) {
        e.kind = platform::ScriptEvent::Kind::Pointer;
        e.action = p.action;
        e.position = p.position;
        s.recording += platform::InputScript::Format(e) + "\n";
    }
    for (int k = 0; k < 256; ++k)
        if (input.LatchedKeys().test(static_cast<size_t>(k))) {
            e.kind = platform::ScriptEvent::Kind::Key;
            e.key = static_cast<char>(k);
            s.recording += platform::InputScript::Format(e) + "\n";
        }
}

long GameSession::Frames() const {
    return impl_->frames;
}

bool GameSession::NaturalEnd() const {
    const Impl& s = *impl_;
    // With a last scripted event in frame 500, the run ends at frame 620.
    if (s.script) return s.frames >= s.script->LastFrame() + kTailFrames;
    return s.frames >= kUnscriptedFrames;
}

platform::Scene& GameSession::GetScene() {
    return *impl_->scene;
}

// Ends a run, unlike Finish(error), which completes its setup. A second call returns 0 without
// writing, even if the first one failed.
int GameSession::Finish() {
    if (impl_->options.recordFile.empty() || impl_->recordingWritten) return 0;
    if (const platform::IoStatus st = impl_->WriteRecording(); !st) {
        std::fprintf(stderr, "tablefoot: cannot write the recording: %s\n", st.error.c_str());
        return 1;
    }
    return 0;
}

void GameSession::FlushEvents() {
    if (impl_->events) impl_->events->Flush();
}

namespace {

/// The table's part of the state: the level, the possession, the ball and every rod.
void HashMatch(const Table* t, Fnv& f) {
    // Without a table nothing is mixed in, and the hash stays what the caller had made of it.
    if (!t) return;
    f.Int(t->LevelId());
    f.Int(t->Possession());
    for (Ball* b : t->Balls()) {
        f.Vec(b->Node().Position());
    }
    for (Rod* r : t->AllRods()) {
        f.Vec(r->Node().LocalPosition());
        f.Vec(r->Node().LocalEulerAngles());
        // Children are hashed relative to their rod, so one that moves along it changes the result
        // even if the rod stands still.
        for (int i = 0; i < r->Node().ChildCount(); ++i) f.Vec(r->Node().GetChild(i)->LocalPosition());
    }
}

}  // namespace

std::string GameSession::StateHash() const {
    const Impl& s = *impl_;
    Fnv f;
    if (Player* p = s.game.player) {
        f.Int(p->LastUnlockedLevel());
        f.Int(p->Coins());
        f.Int(p->KickPowerLevel());
    }
    HashMatch(s.game.match.table, f);
    // Sixteen hex digits and the closing null.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(f.h));
    return buf;
}

// Leaves out the coins and progress that StateHash includes, so the same attempt can give the same
// check on another save. Only the low 32 bits are kept.
uint32_t GameSession::MatchCheck() const {
    Fnv f;
    HashMatch(impl_->game.match.table, f);
    return static_cast<uint32_t>(f.h);
}

std::string GameSession::Summary() const {
    const Impl& s = *impl_;
    // Keeps the keys in this order, so the summaries of two runs can be compared as text. A
    // missing table or player counts as zeros.
    nlohmann::ordered_json j;
    j["frames"] = s.frames;
    j["levelId"] = s.game.match.table ? s.game.match.table->LevelId() : 0;
    Player* p = s.game.player;
    j["LastUnlockedLevel"] = p ? p->LastUnlockedLevel() : 0;
    j["TotalCoins"] = p ? p->Coins() : 0;
    j["KickPowerLevel"] = p ? p->KickPowerLevel() : 0;
    j["stateHash"] = StateHash();
    return j.dump();
}
