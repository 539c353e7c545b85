/*
 * Joins the streak rules to the file: an attempt goes through DailyStreak first, and only one that
 * changed the state is written.
 */
#include "flow/daily_record.h"

#include "flow/daily_file.h"
#include "foundation/utils/scene_ext.h"

void DailyRecord::Lost(const platform::Date& today) {
    if (DailyStreak::Lost(state_, today)) Save();
}

bool DailyRecord::Won(const platform::Date& today) {
    if (!DailyStreak::Won(state_, today)) return false;
    Save();
    return true;
}

void DailyRecord::Load() {
    // Cleared first, so a missing or refused file leaves a fresh record rather than the one from
    // an earlier Load.
    state_ = {};
    file_.SetOwner(SceneExt::ComponentName(*this));
    const std::filesystem::path path = GetScene().DataFolder() / FileName;
    const std::optional<std::string> bytes = file_.Read(path, DailyFile::kMaxBytes);
    if (!bytes) return;
    if (auto parsed = DailyFile::Parse(*bytes); parsed)
        state_ = std::move(parsed).Value();
    else
        file_.Refused(path, parsed.Error());
}

void DailyRecord::Save() {
    file_.Write(GetScene().DataFolder() / FileName, DailyFile::Format(state_));
}
