/*
 * Fills one set of labels for three uses: a level's win, a daily win and the end of a watched
 * replay. ShowResult and ShowDaily write the same number labels with different meanings, and
 * ShowLevelParts swaps the parts that belong to only one of them. The daily text is kept in
 * `shareText_` from ShowDaily until OnShare hands it on with the link. Labels the scene leaves
 * unset are skipped.
 */
#include "flow/windows/complete_window.h"

#include <string>

#include "flow/share/last_win.h"
#include "platform/core/host.h"
#include "platform/core/log.h"

void CompleteWindow::OnRestart() {
    platform::Log::Line("on restart");
    EvRestartLevel.Fire();
}

void CompleteWindow::OnShare() {
    const std::string link = ShareLinkOfLastWin();
    std::string note = "Nothing to share yet";
    if (!link.empty()) {
        // A daily win goes with its line: "tablefoot daily <day>: won on attempt N, streak S".
        switch (platform::host::Share("tablefoot: a goal to watch", shareText_, link)) {
            case platform::host::ShareOutcome::SystemSheet:
                // The system's sheet is feedback enough, so the note stays blank; the log line
                // below names it instead.
                note = "";
                break;
            case platform::host::ShareOutcome::Copied:
                note = "Link copied";
                break;
            case platform::host::ShareOutcome::Unavailable:
                note = "No clipboard here";
                break;
        }
    }
    platform::Log::Line("share: ", note.empty() ? "share sheet" : note);
    if (shareNote) shareNote->text = note;
}

std::string CompleteWindow::BestLine(const LevelBest* best, LevelBests::Improvement better) {
    if (!best) return "";
    const bool perfect = best->attempts == 1 && best->AllCoins();
    // The first win is tested before the improvements, so it gets a hint and not "New best!". One
    // attempt with 2 of 5 coins asks for all the coins; three attempts with all of them asks for
    // fewer attempts.
    if (better.firstWin)
        return perfect            ? "Perfect!"
               : best->AllCoins() ? "Replay it in fewer attempts"
                                  : "Replay it for all the coins";
    if (better.fewerAttempts || better.moreCoins) return "New best!";
    std::string line = "Best: " + AttemptsText(best->attempts);
    // A table without coins gets the attempts alone. Otherwise a best with 2 of 5 coins ends in ",
    // 2 of 5 coins".
    if (best->coinsOnTable > 0)
        line += best->AllCoins() ? ", all coins"
                                 : ", " + std::to_string(best->coins) + " of " +
                                       std::to_string(best->coinsOnTable) + " coins";
    return line;
}

void CompleteWindow::ShowNext(bool straightOn, int nextLevel) {
    if (nextLabel) nextLabel->text = straightOn ? "Next level" : "Back to level " + std::to_string(nextLevel);
    if (restartLabel) restartLabel->text = "Replay";
    // Clears what an earlier share reported, so it isn't read as news of this win.
    if (shareNote) shareNote->text = "";
}

void CompleteWindow::ShowWatchChoices() {
    if (nextLabel) nextLabel->text = "Play";
    if (restartLabel) restartLabel->text = "Watch again";
    if (bestLabel) bestLabel->text = "";  // the bests are the viewer's, not the replay's
}

void CompleteWindow::ShowResult(const LevelResult& result,
                                const LevelBest* best,
                                LevelBests::Improvement better) {
    // This also empties `shareText_`, so a level's link never goes out with an earlier daily win's
    // line.
    ShowLevelParts(true);
    if (subtitleLabel) subtitleLabel->text = "Level complete";
    if (coinsCaption) coinsCaption->text = "coins";
    if (attemptsLabel) attemptsLabel->text = std::to_string(result.attempts);
    if (attemptsCaption) attemptsCaption->text = result.attempts == 1 ? "attempt" : "attempts";
    if (coinsLabel)
        coinsLabel->text = std::to_string(result.coins) + "/" + std::to_string(result.coinsOnTable);
    if (bestLabel) bestLabel->text = BestLine(best, better);
}

void CompleteWindow::ShowDaily(const std::string& day,
                               int attempts,
                               int streak,
                               const std::string& shareText) {
    ShowLevelParts(false);
    if (subtitleLabel) subtitleLabel->text = day.empty() ? "Daily level" : "Daily level " + day;
    if (attemptsLabel) attemptsLabel->text = std::to_string(attempts);
    if (attemptsCaption) attemptsCaption->text = attempts == 1 ? "attempt" : "attempts";
    // The coins label holds the streak here; below 0 it shows a dash, since there is no streak to
    // count.
    if (coinsLabel) coinsLabel->text = streak < 0 ? "-" : std::to_string(streak);
    if (coinsCaption) coinsCaption->text = streak == 1 ? "day in a row" : "days in a row";
    if (shareLabel) shareLabel->text = shareText;
    shareText_ = shareText;
}

void CompleteWindow::ShowLevelParts(bool level) {
    if (coinIcon) coinIcon->SetActive(level);
    if (bestLabel) bestLabel->Node().SetActive(level);
    if (shareLabel) shareLabel->Node().SetActive(!level);
    if (level) shareText_.clear();
}
