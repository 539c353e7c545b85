// The level-complete window: next, or replay the level just won; and what the win took (its
// attempts and the coins taken of those on the table) beside the level's best.
#pragma once

#include <string>

#include "flow/level_bests.h"
#include "flow/level_result.h"
#include "flow/windows/simple_window.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_label.h"

class CompleteWindow : public SimpleWindow {
public:
    static inline Signal<> EvRestartLevel;

    // Set by the scene.
    platform::Ref<platform::UILabel> attemptsLabel;
    platform::Ref<platform::UILabel> attemptsCaption;
    platform::Ref<platform::UILabel> coinsLabel;
    platform::Ref<platform::UILabel> bestLabel;
    platform::Ref<platform::UILabel> nextLabel;
    platform::Ref<platform::UILabel> subtitleLabel;
    platform::Ref<platform::UILabel> coinsCaption;
    platform::Ref<platform::SceneNode> coinIcon;
    /// The daily win's share text, in the best line's place.
    platform::Ref<platform::UILabel> shareLabel;
    platform::Ref<platform::UILabel> restartLabel;
    /// Says what Share did ("Link copied").
    platform::Ref<platform::UILabel> shareNote;

    /// Bound to the window's restart button.
    void OnRestart();
    /// Bound to the share button: hands on the link of the win shown.
    void OnShare();
    /// Shows a win, the level's best after it (nullptr when none is kept) and what the win
    /// bettered.
    void ShowResult(const LevelResult& result, const LevelBest* best, LevelBests::Improvement better);
    /// Shows a daily win: the day's attempts until its first win, the streak, and the text
    /// Share gives. No day (empty) and a streak below 0: a win outside the daily record.
    void ShowDaily(const std::string& day, int attempts, int streak, const std::string& shareText);

    /// The next button's caption: "Next level" after the level to beat (or the one just before
    /// it), else back to the level to beat by its number, `nextLevel`.
    void ShowNext(bool straightOn, int nextLevel);
    /// A watched replay's end: "Play" (the viewer's own game) and "Watch again".
    void ShowWatchChoices();
    /// The best line: "New best!" or what the best is.
    static std::string BestLine(const LevelBest* best, LevelBests::Improvement better);

private:
    /// A level's coin icon and best line, or a daily win's share text.
    void ShowLevelParts(bool level);
    /// What a daily win's Share puts before the link; empty after a level's win.
    std::string shareText_;
};
