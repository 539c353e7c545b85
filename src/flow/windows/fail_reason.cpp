/*
 * Explains a lost ball on the fail window. Event handlers keep the latest likely cause in `cause_`
 * and `culprit_`; Update notices the window opening and closing by comparing its visibility with
 * `open_`. On opening, the cause is fixed in `shownCause_`, the marks pulse for the length of
 * `beat` with the card hidden, and then the card fades in. Closing resets all of it for the next
 * loss.
 */
#include "flow/windows/fail_reason.h"

#include <cmath>

#include "match/presentation/looks/sight_fade.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/goal.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/core/host.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_label.h"

const char* FailReason::TitleFor(Cause cause) {
    switch (cause) {
        case Cause::OpponentMan:
            return "Blocked!";
        case Cause::EndWall:
            return "Off the wall!";
        case Cause::OwnGoal:
            return "Own goal!";
        case Cause::Unknown:
            break;
    }
    return "So close!";
}

const char* FailReason::SubtitleFor(Cause cause) {
    switch (cause) {
        case Cause::OpponentMan:
            return "An opponent stopped the ball";
        case Cause::EndWall:
            return "The ball hit the wall, not the goal";
        case Cause::OwnGoal:
            return "The ball rolled into your goal";
        case Cause::Unknown:
            break;
    }
    return "The ball got away";
}

void FailReason::Note(Cause cause, Man* man) {
    cause_ = cause;
    culprit_ = man;
}

void FailReason::Awake() {
    platform::SubscribeBound(Man::EvBallTouch, this, [this](Man* man) {
        // Only an opponent's man is kept as the culprit; a touch by any other man wipes an earlier
        // blame.
        if (man && man->rod && !man->rod->IsPlayer())
            Note(Cause::OpponentMan, man);
        else
            Note(Cause::Unknown);
    });
    platform::SubscribeBound(Ball::EvEnemyWall, this, [this] { Note(Cause::EndWall); });
    platform::SubscribeBound(Goal::EvGoal, this, [this](bool isPlayer) {
        if (isPlayer) Note(Cause::OwnGoal);
    });
    // A player rod has the ball again: whatever touched it before ended nothing.
    platform::SubscribeBound(Table::EvRodActive, this, [this](Rod*) {
        // While the window is open the culprit must stay, as Mark needs him to pulse his highlight
        // and to put it out.
        if (!open_) Note(Cause::Unknown);
    });
}

// The window opens from within the announcement that names the cause, and this component
// may hear it last: it looks on its next update.
void FailReason::Update() {
    const platform::SceneNode* w = window.Get();
    const bool shown = w && w->ActiveInHierarchy();
    if (shown && !open_) Opened();
    if (!shown && open_) Closed();
    if (!open_) return;
    // Read before the clock moves on, so the one frame that crosses the end of the beat can put
    // the marks away. Unscaled time keeps this running at any time scale.
    const bool wasBeat = InBeat();
    shownFor_ += GetScene().GetTime().unscaledDeltaTime;
    if (InBeat()) {
        // Two soft pulses over the beat.
        Mark(0.55f + 0.45f * std::sin(shownFor_ / beat * 4 * platform::math::kPi));
        return;
    }
    if (wasBeat) {
        Mark(0);
        ShowMarks(false);
    }
    if (platform::CanvasGroup* g = group.Get()) {
        // With a beat of 0.8 and a fade of 0.4, the card is at half alpha at 1.0 seconds. A fade
        // of 0 shows it at once.
        const float t = fadeIn > 0 ? (shownFor_ - beat) / fadeIn : 1;
        g->alpha = t >= 1 ? 1 : t;
        // The card takes input from the first frame of the fade, not only at full alpha.
        g->blocksRaycasts = true;
    }
}

void FailReason::Opened() {
    open_ = true;
    shownFor_ = 0;
    shownCause_ = cause_;
    if (platform::UILabel* t = title.Get()) t->text = TitleFor(shownCause_);
    platform::host::Announce(TitleFor(shownCause_));
    if (platform::UILabel* s = subtitle.Get()) s->text = SubtitleFor(shownCause_);
    ShowMarks(true);
    if (platform::CanvasGroup* g = group.Get()) {
        g->alpha = 0;
        g->blocksRaycasts = false;
    }
}

// Hidden again (the player tried again): the next opening starts from a clear card.
void FailReason::Closed() {
    open_ = false;
    // Must come before `culprit_` is cleared below, or his highlight could no longer be reached
    // and would stay lit.
    Mark(0);
    ShowMarks(false);
    if (platform::CanvasGroup* g = group.Get()) {
        g->alpha = 0;
        g->blocksRaycasts = false;
    }
    cause_ = Cause::Unknown;
    culprit_ = nullptr;
    shownFor_ = beat;
}

void FailReason::ShowMarks(bool on) {
    if (platform::SceneNode* n = wallMark.Get()) n->SetActive(on && shownCause_ == Cause::EndWall);
    if (platform::SceneNode* n = goalMark.Get()) n->SetActive(on && shownCause_ == Cause::OwnGoal);
}

void FailReason::Mark(float strength) {
    if (Man* man = culprit_.Get())
        if (auto* look = man->Node().GetComponent<SightFade>())
            look->SetHighlight(shownCause_ == Cause::OpponentMan ? strength : 0);
    for (platform::SceneNode* n : {wallMark.Get(), goalMark.Get()}) {
        if (!n) continue;
        // Strength 1 gives alpha 0.65, but strength 0 still leaves 0.15, so ShowMarks has to hide
        // the marks as well.
        if (auto* r = n->GetComponent<platform::MeshRenderer>(); r && r->material)
            r->material->color.a = 0.15f + 0.5f * strength;
    }
}
