/*
 * Turns game events into sound: the subscriptions made in Awake end in Cue, which plays a clip
 * only when there is an output and effects are on. Each Update then checks for a changed output,
 * renders at most one missing clip, applies the settings and feeds the music, in that order. The
 * mixer plays clips owned by this component, so it is told to stop before it is dropped or the
 * component goes.
 */
#include "flow/sound/sound_presenter.h"

#include "flow/player.h"
#include "flow/player_settings.h"
#include "flow/save_manager.h"
#include "match/presentation/touch_controller.h"
#include "match/table/ball.h"
#include "match/table/coin.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/haptics/haptics.h"
#include "platform/ui/ui_button.h"

using sound::Effect;

void SoundPresenter::Awake() {
    runsWhilePaused = true;  // it silences the music while the game is paused
    platform::SubscribeBound(TouchController::EvKick, this, [this](float) { Cue(Effect::Kick, 30); });
    platform::SubscribeBound(Man::EvBallTouch, this, [this](Man*) {
        const double now = GetScene().GetClock().Now();
        // Dropped touches leave `lastTouch_` alone, so the gap runs from the last touch that
        // sounded: with a gap of 0.06, touches at 1.00, 1.04 and 1.07 give sounds at 1.00 and
        // 1.07.
        if (now - lastTouch_ < touchGap) return;
        lastTouch_ = now;
        Cue(Effect::ManTouch);
    });
    platform::SubscribeBound(Ball::EvWallHit, this, [this] { Cue(Effect::Wall); });
    platform::SubscribeBound(Coin::EvBallTouch, this, [this](Coin*) { Cue(Effect::Coin); });
    platform::SubscribeBound(Table::EvComplete, this, [this](int) { Cue(Effect::Goal, 120); });
    platform::SubscribeBound(Table::EvFailed, this, [this](int) { Cue(Effect::Fail, 250); });
    Bind(platform::UIButton::anyClick.Subscribe([this](const platform::Unit&) { Cue(Effect::Button); }));
    platform::SubscribeBound(Player::CoinsUpdated, this, [this](int) { Cue(Effect::CounterBump); });
    platform::SubscribeBound(Player::KickPowerUpgraded, this, [this](int) { Cue(Effect::Purchase); });
    // A setting switched, or the saved settings arrived: follow them within the same frame.
    platform::SubscribeBound(PlayerSettings::MusicChanged, this, [this](bool) { ApplySettings(); });
    platform::SubscribeBound(PlayerSettings::FxChanged, this, [this](bool) { ApplySettings(); });
    platform::SubscribeBound(SaveManager::SettingsDataLoaded, this, [this] { ApplySettings(); });
    FollowOutput();
}

void SoundPresenter::FollowOutput() {
    platform::audio::Mixer* output = platform::audio::Output();
    if (output == mixer_) return;
    if (mixer_) mixer_->StopAll();  // the old output lets go of the clips
    mixer_ = output;
    // No gain in use equals -1, so ApplySettings below sends the level to the new mixer even if it
    // matches the old one's.
    musicShown_ = -1;
    if (!mixer_) return;
    music_.Start(*mixer_);
    ApplySettings();
}

void SoundPresenter::ApplySettings() {
    if (!mixer_) return;
    const PlayerSettings* settings = PlayerSettings::Instance();
    const bool fx = settings && settings->SettingsData && settings->Fx();
    // This runs every frame, so effects are cut only on the change from on to off.
    if (fx_ && !fx) mixer_->StopEffects();
    fx_ = fx;
    const bool music = settings && settings->SettingsData && settings->Music() && !GetScene().paused;
    // Switched-off or paused music is turned down to 0 rather than stopped; Update goes on feeding
    // the stream.
    const float gain = music ? musicGain : 0.0f;
    if (gain != musicShown_) {
        mixer_->SetMusicGain(gain);
        musicShown_ = gain;
    }
}

void SoundPresenter::Update() {
    FollowOutput();  // the window opens its output after the first frame
    if (!mixer_) return;
    RenderNextClip();
    ApplySettings();
    music_.Update();
}

void SoundPresenter::OnDestroy() {
    if (mixer_) mixer_->StopAll();  // the clips go with this component
}

const platform::audio::Clip& SoundPresenter::ClipOf(Effect effect) {
    const auto i = static_cast<size_t>(effect);
    // Empty samples mean not rendered yet. The seed depends only on the effect, so its noise is
    // the same in every run.
    if (clips_[i].samples.empty())
        clips_[i] = platform::audio::Render(sound::Recipe(effect), static_cast<uint32_t>(i + 1));
    return clips_[i];
}

void SoundPresenter::RenderNextClip() {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].samples.empty()) {
            ClipOf(static_cast<Effect>(i));
            return;
        }
}

void SoundPresenter::Play(Effect effect, float gain) {
    mixer_->Play(ClipOf(effect), gain * effectsGain);
}

void SoundPresenter::Cue(sound::Effect effect, int vibrateMs) {
    // Effects switched off, or no output, also means no vibration.
    if (!mixer_ || !fx_) return;
    Play(effect);
    if (vibrateMs > 0) platform::haptics::Vibrate(vibrateMs);
}
