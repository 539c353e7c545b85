#include "flow/level_bests.h"

#include "foundation/utils/scene_ext.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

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
    keepAsideFirst_ = writesOff_ = false;
    const std::filesystem::path path = GetScene().DataFolder() / FileName;
    if (!platform::Storage::Exists(path)) return;
    std::string problem;
    if (auto bytes = platform::Storage::ReadDataFile(path, LevelBestsFile::kMaxBytes); !bytes) {
        problem = bytes.Error();
    } else if (auto parsed = LevelBestsFile::Parse(*bytes); !parsed) {
        problem = parsed.Error();
    } else {
        bests_ = std::move(parsed).Value();
        return;
    }
    keepAsideFirst_ = true;
    platform::Log::Warning(SceneExt::ComponentName(*this),
                           " starting with no bests, cannot read ",
                           path.string(),
                           ": ",
                           problem);
}

void LevelBests::Save() {
    if (writesOff_) return;
    const std::filesystem::path path = GetScene().DataFolder() / FileName;
    if (keepAsideFirst_) {
        if (platform::Storage::Exists(path)) {
            auto aside = platform::Storage::MoveAside(path);
            if (!aside) {
                // Writing now would destroy the only copy of whatever the file held.
                writesOff_ = true;
                platform::Log::Warning(SceneExt::ComponentName(*this),
                                       " the unreadable file stays in place and bests are not saved: ",
                                       aside.Error());
                return;
            }
            platform::Log::Warning(
                SceneExt::ComponentName(*this), " kept the unreadable bests file as ", aside->string());
        }
        keepAsideFirst_ = false;
    }
    if (const platform::IoStatus made = platform::Storage::CreateDirectories(path.parent_path()); !made) {
        platform::Log::Warning(SceneExt::ComponentName(*this), " bests not saved: ", made.error);
        return;
    }
    if (const platform::IoStatus written =
            platform::Storage::AtomicReplace(path, LevelBestsFile::Format(bests_));
        !written)
        platform::Log::Warning(SceneExt::ComponentName(*this), " bests not saved: ", written.error);
}
