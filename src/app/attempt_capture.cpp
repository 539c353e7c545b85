/*
 * Collects the input of the level in play and turns a win into a link code. Begin runs on the
 * level-started event and notes the conditions the level starts under, AfterTick and Pressed
 * append events with frames counted from that start, and Won encodes the link and hands the code
 * to KeepLastWinCode. The flag inLevel_ joins them: while it is off, input is dropped and a
 * completion is ignored.
 */
#include "app/attempt_capture.h"

#include "app/recording.h"
#include "flow/game_controller.h"
#include "flow/player.h"
#include "flow/player_settings.h"
#include "flow/share/last_win.h"
#include "foundation/progress/aim_sensitivity.h"
#include "foundation/utils/version.h"
#include "match/presentation/touch_controller.h"
#include "match/table/table.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "scene/game_scene.h"

namespace {

/// Input is kept for levels up to this many events (a long attempt has a few thousand).
constexpr size_t kReserved = 4096;

/// One hex digest per assets folder and process: reading every asset costs a few milliseconds.
const std::string& DigestOf(const std::filesystem::path& folder) {
    // An empty digest means none has been computed yet; after that the assets are read again only
    // when another folder is asked for.
    static std::filesystem::path last;
    static std::string digest;
    if (digest.empty() || folder != last) {
        digest = AssetsDigest(folder);
        last = folder;
    }
    return digest;
}

// Finds the level whose factor equals the controller's by exact comparison, which holds for a
// factor that came from DegreesPerInch. With no controller or any other factor, the stored
// preference answers.
int SensitivityOf(const TouchController* touch, const platform::PreferenceStore& preferences) {
    if (!touch) return AimSensitivity::Stored(preferences);
    for (int i = AimSensitivity::Slow; i <= AimSensitivity::Fast; ++i)
        if (touch->angleDeltaFactor == AimSensitivity::DegreesPerInch(static_cast<AimSensitivity::Level>(i)))
            return i;
    return AimSensitivity::Stored(preferences);
}

}  // namespace

AttemptCapture::AttemptCapture(platform::Scene& scene,
                               const scene::GameScene& game,
                               std::filesystem::path assets,
                               std::function<long()> frames,
                               std::function<uint32_t()> goalCheck)
    : scene_(scene),
      game_(game),
      assetsFolder_(std::move(assets)),
      frames_(std::move(frames)),
      goalCheck_(std::move(goalCheck)) {
    started_ = GameController::EvLevelStarted.Subscribe([this](int level) { Begin(level); });
    complete_ = Table::EvComplete.Subscribe([this](int) { Won(); });
}

void AttemptCapture::Begin(int level) {
    inLevel_ = true;
    startFrame_ = frames_();
    // Events of an unfinished attempt are dropped here. clear() keeps the capacity, so the reserve
    // allocates only the first time.
    link_.events.clear();
    link_.events.reserve(kReserved);
    link_.level = level;
    const Player* player = game_.player;
    link_.lastUnlockedLevel = player ? player->LastUnlockedLevel() : 0;
    link_.kickPowerLevel = player ? player->KickPowerLevel() : 0;
    link_.inverseControls = game_.settings && game_.settings->InverseDrag();
    link_.sensitivity = SensitivityOf(game_.match.touch, scene_.Preferences());
    link_.seed = GameController::Instance ? GameController::Instance->LevelSeed() : 0;
    // Falls back to link_.seed, so the seed has to be set first.
    link_.dressSeed = GameController::Instance ? GameController::Instance->DressSeed() : link_.seed;
    link_.dailySeed = GameController::Instance ? GameController::Instance->DailySeed() : -1;
    const platform::Screen& screen = scene_.GetInput().screen;
    link_.width = screen.width;
    link_.height = screen.height;
    link_.dpi = screen.dpi;
}

void AttemptCapture::AfterTick(long frame) {
    // The frame in which the level started is left out: after a start in frame 100, input of frame
    // 101 is stored as frame 1.
    if (!inLevel_ || frame <= startFrame_) return;
    const platform::Input& input = scene_.GetInput();
    platform::ScriptEvent e;
    e.frame = frame - startFrame_;
    for (const platform::PointerEvent& p : input.LatchedPointerEvents()) {
        e.kind = platform::ScriptEvent::Kind::Pointer;
        e.action = p.action;
        e.position = p.position;
        link_.events.push_back(e);
    }
    for (int k = 0; k < 256; ++k)
        if (input.LatchedKeys().test(static_cast<size_t>(k))) {
            e.kind = platform::ScriptEvent::Kind::Key;
            e.key = static_cast<char>(k);
            link_.events.push_back(e);
        }
}

void AttemptCapture::Pressed(long frame, std::string_view path) {
    if (!inLevel_ || frame <= startFrame_) return;
    platform::ScriptEvent e;
    e.frame = frame - startFrame_;
    e.kind = platform::ScriptEvent::Kind::Press;
    e.press = std::string(path);
    link_.events.push_back(std::move(e));
}

void AttemptCapture::Won() {
    if (!inLevel_) return;
    // Cleared first, so a second completion before the next Begin makes no second link.
    inLevel_ = false;
    link_.frames = frames_() - startFrame_;
    // Begin does not reset this field, so LastGoalCheck still answers while the next level is
    // played.
    link_.goalCheck = goalCheck_();
    link_.version = GameVersion();
    link_.assets = DigestOf(assetsFolder_);
    auto code = EncodeAttemptLink(link_);
    if (!code) {
        platform::Log::Line("this win makes no replay link: ", code.Error());
        return;
    }
    KeepLastWinCode(std::move(code).Value());
}
