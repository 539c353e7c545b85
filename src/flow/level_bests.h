// The best win of every level (fewest attempts, most coins), kept in its own file of the data
// folder, bests.json, apart from the save file. Read when the scene is built, rewritten
// atomically after every win that betters a best.
//
// A file that cannot be read gives one warning and an empty record; it is renamed aside
// (bests.json.corrupt) before the first write, so nothing in it is lost. If it cannot be
// renamed, the bests of this run are kept in memory only. A failed write gives a warning and
// the next win tries again.
#pragma once

#include <string>

#include "flow/level_bests_file.h"
#include "flow/level_result.h"
#include "foundation/singleton/singleton.h"

class LevelBests : public Singleton<LevelBests> {
public:
    /// What a win bettered.
    struct Improvement {
        bool firstWin = false;
        bool fewerAttempts = false;
        bool moreCoins = false;
        bool Any() const { return firstWin || fewerAttempts || moreCoins; }
    };

    /// File name inside the persistent data folder.
    std::string FileName = "bests.json";

    /// The best of a level by its 0-based index; nullptr while it was never won.
    const LevelBest* Find(int levelId) const;
    /// Takes a win of the level into its best and writes the file when the best changed.
    Improvement Record(int levelId, const LevelResult& result);
    const LevelBestsFile::Bests& All() const { return bests_; }

    /// Reads the file (a missing one is an empty record).
    void Load();

protected:
    void Awake() override { Load(); }

private:
    void Save();

    LevelBestsFile::Bests bests_;
    /// The file on disk could not be read and is not yet renamed aside.
    bool keepAsideFirst_ = false;
    /// It could not be renamed aside either: nothing is written.
    bool writesOff_ = false;
};
