/*
 * Tracks through table and kick events whether a player rod holds the ball, and on late updates
 * counts idle time and keeps the label's words current. Closing lasts until the held ball has
 * waited idleReturn seconds without a press. The code here only answers whether the hint is
 * wanted; it does not show or hide anything itself.
 */
#include "match/presentation/looks/tutor_hint.h"

#include "config/level_config.h"
#include "match/presentation/touch_controller.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_label.h"

const char* TutorHint::TextFor(bool inverse, bool ballMoving) {
    // The default scheme turns the aim against the drag, like pulling a lever.
    if (inverse)
        return ballMoving ? "Hold to stop the ball\nDrag right to aim right\nRelease to kick"
                          : "Press and hold\nDrag right to aim right\nRelease to kick";
    return ballMoving ? "Hold to stop the ball\nDrag right to aim left\nRelease to kick"
                      : "Press and hold\nDrag right to aim left\nRelease to kick";
}

void TutorHint::Awake() {
    // A null rod or one that is not the player's clears the flag too.
    platform::SubscribeBound(Table::EvRodActive, this, [this](Rod* rod) { held_ = rod && rod->IsPlayer(); });
    platform::SubscribeBound(TouchController::EvKick, this, [this](float) { held_ = false; });
    platform::SubscribeBound(Table::EvFailed, this, [this](int) { held_ = false; });
    platform::SubscribeBound(Table::EvComplete, this, [this](int) { held_ = false; });
}

void TutorHint::Start() {
    RefreshScheme();
}

void TutorHint::RefreshScheme() {
    if (inverseDrag) inverse_ = inverseDrag();
    shown_ = nullptr;  // the next late update writes the text
}

void TutorHint::Close() {
    closed_ = true;
    idle_ = 0;
}

bool TutorHint::Waiting() const {
    const Table* table = Table::Instance;
    return held_ && table && !table->Balls().empty() && table->ActiveRod() && table->ActiveRod()->IsPlayer();
}

void TutorHint::LateUpdate() {
    const platform::Input& input = GetScene().GetInput();
    // A press or a moment without a waiting ball restarts the count, so the wait has to be
    // unbroken.
    if (input.GetMouseButton() || !Waiting()) {
        idle_ = 0;
    } else if (closed_) {
        // Unscaled time, so slow motion does not stretch the wait.
        idle_ += GetScene().GetTime().unscaledDeltaTime;
        if (idle_ >= idleReturn) closed_ = false;
    }
    const Table* table = Table::Instance;
    const bool moving = table && !table->Balls().empty() && table->Balls()[0]->IsMoving();
    // The level's own words, else the gesture for the control scheme.
    const LevelConfig* level = table ? table->currentLevelConfig : nullptr;
    const char* wanted =
        level && !level->hint.text.empty() ? level->hint.text.c_str() : TextFor(inverse_, moving);
    // Compares pointers, not words: the label is written only when the source of the text changes.
    // shown_ is set only along with a label, so one assigned later still gets its text.
    if (wanted != shown_ && text) {
        text->text = wanted;
        shown_ = wanted;
    }
}
