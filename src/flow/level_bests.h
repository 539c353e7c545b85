// The best win of every level (fewest attempts, most coins), kept in its own file of the data
// folder, bests.json, apart from the save file. Read when the scene is built, rewritten
// atomically after every win that betters a best.
// A file that cannot be read is kept aside as KeptFile says.
#pragma once

#include <string>

#include "flow/kept_file.h"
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
    KeptFile file_{{.freshStart = "starting with no bests",
                    .notSaved = "bests not saved",
                    .keptAside = "the unreadable bests file",
                    .writesOff = "bests are not saved"}};
};
