// The daily level's result and streak, kept in their own file of the data folder, daily.json,
// apart from the save file. Read when the scene is built, rewritten atomically after every
// attempt the rules record.
// A file that cannot be read is kept aside as KeptFile says.
#pragma once

#include <string>

#include "flow/daily_streak.h"
#include "flow/kept_file.h"
#include "foundation/singleton/singleton.h"

class DailyRecord : public Singleton<DailyRecord> {
public:
    /// File name inside the persistent data folder.
    std::string FileName = "daily.json";

    /// An attempt of the day lost or given up.
    void Lost(const platform::Date& today);
    /// A win of the day; false when the day's result stood already (won before, or a day
    /// before the record).
    bool Won(const platform::Date& today);

    const DailyState& State() const { return state_; }
    int AttemptsOn(const platform::Date& today) const { return DailyStreak::AttemptsOn(state_, today); }
    int StreakOn(const platform::Date& today) const { return DailyStreak::StreakOn(state_, today); }
    bool WonOn(const platform::Date& today) const { return DailyStreak::WonOn(state_, today); }

    /// Reads the file (a missing one is a fresh record).
    void Load();

protected:
    void Awake() override { Load(); }

private:
    void Save();

    DailyState state_;
    KeptFile file_{{.freshStart = "starting a fresh daily record",
                    .notSaved = "daily record not saved",
                    .keptAside = "the unreadable daily record",
                    .writesOff = "the daily record is not saved"}};
};
