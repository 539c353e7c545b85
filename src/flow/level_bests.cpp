/*
 * Keeps the best win per level in a map and mirrors that map to a file. Load replaces the map when
 * the object awakes; Record then merges each win into it and rewrites the whole file when
 * something improved. Find hands out a pointer into the map, or null for a level with no win.
 */
#include "flow/level_bests.h"

#include "foundation/utils/scene_ext.h"

const LevelBest* LevelBests::Find(int levelId) const {
    const auto it = bests_.find(levelId);
    return it == bests_.end() ? nullptr : &it->second;
}

LevelBests::Improvement LevelBests::Record(int levelId, const LevelResult& result) {
    Improvement better;
    auto [it, first] = bests_.try_emplace(levelId);
    LevelBest& best = it->second;
    if (first) {
        better.firstWin = true;
        best = {result.attempts, result.coins, result.coinsOnTable};
    } else {
        if (result.attempts < best.attempts) {
            better.fewerAttempts = true;
            best.attempts = result.attempts;
        }
        // Most coins first; at a tie, a table cleared of all its coins beats one that was not.
        const bool allNow = result.coins >= result.coinsOnTable;
        // Coins and their table size are replaced together, so the pair comes from one win.
        // Against a best of 3 of 5, a win with 3 of 3 counts as better, while 3 of 4 does not.
        if (result.coins > best.coins || (result.coins == best.coins && allNow && !best.AllCoins())) {
            better.moreCoins = true;
            best.coins = result.coins;
            best.coinsOnTable = result.coinsOnTable;
        }
    }
    if (better.Any()) Save();
    return better;
}

void LevelBests::Load() {
    bests_.clear();
    file_.SetOwner(SceneExt::ComponentName(*this));
    const std::filesystem::path path = GetScene().DataFolder() / FileName;
    const std::optional<std::string> bytes = file_.Read(path, LevelBestsFile::kMaxBytes);
    if (!bytes) return;
    if (auto parsed = LevelBestsFile::Parse(*bytes); parsed)
        bests_ = std::move(parsed).Value();
    else
        file_.Refused(path, parsed.Error());
}

void LevelBests::Save() {
    file_.Write(GetScene().DataFolder() / FileName, LevelBestsFile::Format(bests_));
}
