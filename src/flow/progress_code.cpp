#include "flow/progress_code.h"

#include "flow/save_container.h"
#include "platform/storage/file_code.h"
#include "platform/storage/storage.h"

namespace ProgressCode {

platform::Expected<std::string> Export(const std::filesystem::path& save) {
    if (!platform::Storage::Exists(save))
        return platform::Expected<std::string>::Failure(
            "there is no progress to copy yet: win a level first");
    auto bytes = platform::Storage::ReadDataFile(save);
    if (!bytes) return platform::Expected<std::string>::Failure(bytes.Error());
    auto code = platform::EncodeFileCode(kTag, *bytes);
    // Never a code that the other side would refuse: a damaged save stays where it is.
    if (code && !Read(*code))
        return platform::Expected<std::string>::Failure(
            "the save file cannot be read, so there is no progress to copy");
    return code;
}

platform::Expected<std::string> Read(std::string_view code) {
    auto bytes = platform::DecodeFileCode(kTag, code);
    if (!bytes) return bytes;
    // A whole, checked code may still carry a file this game never wrote: taken are only the
    // bytes it would write itself, so what the player pastes is what the game then reads.
    auto document = SaveLoad::SaveContainer::FromJson(*bytes);
    if (!document || !document->PlayerDataPackage || document->ToJson() != *bytes)
        return platform::Expected<std::string>::Failure("that code holds no tablefoot progress");
    return bytes;
}

platform::IoStatus Import(const std::filesystem::path& save, std::string_view code) {
    auto bytes = Read(code);
    if (!bytes) return platform::IoStatus::Failure(bytes.Error());
    if (!save.parent_path().empty())
        if (platform::IoStatus st = platform::Storage::CreateDirectories(save.parent_path()); !st) return st;
    return platform::Storage::AtomicReplace(save, *bytes);
}

}  // namespace ProgressCode
