#include "flow/daily_record.h"

#include "flow/daily_file.h"
#include "foundation/utils/scene_ext.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

void DailyRecord::Lost(const platform::Date& today) {
    if (DailyStreak::Lost(state_, today)) Save();
}

bool DailyRecord::Won(const platform::Date& today) {
    if (!DailyStreak::Won(state_, today)) return false;
    Save();
    return true;
}

void DailyRecord::Load() {
    state_ = {};
    keepAsideFirst_ = writesOff_ = false;
    const std::filesystem::path path = GetScene().DataFolder() / FileName;
    if (!platform::Storage::Exists(path)) return;
    std::string problem;
    if (auto bytes = platform::Storage::ReadDataFile(path, DailyFile::kMaxBytes); !bytes) {
        problem = bytes.Error();
    } else if (auto parsed = DailyFile::Parse(*bytes); !parsed) {
        problem = parsed.Error();
    } else {
        state_ = std::move(parsed).Value();
        return;
    }
    keepAsideFirst_ = true;
    platform::Log::Warning(SceneExt::ComponentName(*this),
                           " starting a fresh daily record, cannot read ",
                           path.string(),
                           ": ",
                           problem);
}

void DailyRecord::Save() {
    if (writesOff_) return;
    const std::filesystem::path path = GetScene().DataFolder() / FileName;
    if (keepAsideFirst_) {
        if (platform::Storage::Exists(path)) {
            auto aside = platform::Storage::MoveAside(path);
            if (!aside) {
                // Writing now would destroy the only copy of whatever the file held.
                writesOff_ = true;
                platform::Log::Warning(
                    SceneExt::ComponentName(*this),
                    " the unreadable file stays in place and the daily record is not saved: ",
                    aside.Error());
                return;
            }
            platform::Log::Warning(
                SceneExt::ComponentName(*this), " kept the unreadable daily record as ", aside->string());
        }
        keepAsideFirst_ = false;
    }
    if (const platform::IoStatus made = platform::Storage::CreateDirectories(path.parent_path()); !made) {
        platform::Log::Warning(SceneExt::ComponentName(*this), " daily record not saved: ", made.error);
        return;
    }
    if (const platform::IoStatus written = platform::Storage::AtomicReplace(path, DailyFile::Format(state_));
        !written)
        platform::Log::Warning(SceneExt::ComponentName(*this), " daily record not saved: ", written.error);
}
