#include "app/preflight.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/game_session.h"
#include "app/recording.h"
#include "platform/input/input_script.h"
#include "platform/storage/storage.h"
#include "scene/button_paths.h"

namespace fs = std::filesystem;

namespace {

/// The folder a new file at `file` goes into ("." for a bare name).
fs::path FolderOf(const fs::path& file) {
    // An empty path would fail the is_directory test, so a bare name such as "run.json" needs the
    // ".".
    const fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

/// The data folder a run will use, as the session will choose it.
fs::path DataFolder(const Options& o) {
    return o.dataDir.empty() ? platform::Storage::DefaultDataFolder() : fs::path(o.dataDir);
}

/// Whether `name` is one of the files the game keeps in its data folder (or a kept copy of one).
bool IsGameDataFile(const std::string& name) {
    for (const std::string& own : GameDataFiles())
        if (name == own || name.rfind(own + ".corrupt", 0) == 0) return true;
    return false;
}

/// Empty when a file can be created at `file`: nothing but a regular file is there (a link, a
/// folder or a device is refused, never followed), its folder exists and is writable, and it is
/// none of the game's own files in the data folder.
std::string CheckNewFile(const char* option, const std::string& file, const fs::path& data) {
    std::error_code ec;
    const std::string named = std::string(option) + ": " + file;
    struct stat there {};
    if (::lstat(file.c_str(), &there) == 0) {
        if (S_ISLNK(there.st_mode)) return named + " is a symbolic link";
        if (S_ISDIR(there.st_mode)) return named + " is a folder";
        if (!S_ISREG(there.st_mode)) return named + " is not a regular file";
    }
    const fs::path folder = FolderOf(file);
    if (!fs::is_directory(folder, ec))
        return std::string(option) + ": no folder " + folder.string() + " for " + file;
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::string(option) + ": cannot write into " + folder.string();
    const fs::path where = fs::canonical(folder, ec);
    const fs::path dataWhere = fs::weakly_canonical(data, ec);
    if (!where.empty() && where == dataWhere && IsGameDataFile(fs::path(file).filename().string()))
        return named + " is one of the game's own files in the data folder";
    return {};
}

/// Empty when `folder` is a folder that can be written, or can be made in a writable one.
std::string CheckFolder(const char* option, const std::string& folder) {
    std::error_code ec;
    fs::path p = folder;
    // exists follows links and is false for a link whose target is gone; is_symlink catches that
    // link, which is then refused, as no folder can be made under its name.
    if (fs::exists(p, ec) || fs::is_symlink(p, ec)) {
        if (!fs::is_directory(p, ec)) return std::string(option) + ": " + folder + " is not a folder";
        if (::access(p.c_str(), W_OK | X_OK) != 0)
            return std::string(option) + ": cannot write into " + folder;
        return {};
    }
    // The nearest folder that exists must let us make the rest.
    fs::path up = fs::absolute(p, ec).parent_path();
    while (!up.empty() && !fs::exists(up, ec) && up != up.root_path()) up = up.parent_path();
    // For /home/u/a/b with only /home/u present, up is now /home/u. The climb may also have
    // stopped at a plain file, which cannot hold a folder.
    if (!fs::is_directory(up, ec)) return std::string(option) + ": " + up.string() + " is not a folder";
    if (::access(up.c_str(), W_OK | X_OK) != 0)
        return std::string(option) + ": cannot make " + folder + " (" + up.string() + " is not writable)";
    return {};
}

}  // namespace

std::string Preflight(Options& o) {
    std::error_code ec;
    if (!o.inputFile.empty()) {
        auto script = platform::InputScript::Load(o.inputFile);
        if (!script) return "--input: " + script.Error();
        for (const platform::ScriptEvent& e : script->Events())
            if (e.kind == platform::ScriptEvent::Kind::Press && !scene::IsButtonPath(e.press))
                return "--input: " + o.inputFile + ": line " + std::to_string(e.line) + ": no button \"" +
                       e.press + "\" in the game (README lists them)";
        if (script->Header()) ApplyRecordingHeader(*script->Header(), o);
    }
    if (!o.assetsDir.empty() && !fs::is_directory(o.assetsDir, ec))
        return "--assets: " + o.assetsDir + " is not a folder";
    if (!o.dataDir.empty())
        if (std::string why = CheckFolder("--data-dir", o.dataDir); !why.empty()) return why;
    const fs::path data = DataFolder(o);
    if (!o.recordFile.empty())
        if (std::string why = CheckNewFile("--record", o.recordFile, data); !why.empty()) return why;
    if (!o.eventsFile.empty())
        if (std::string why = CheckNewFile("--events", o.eventsFile, data); !why.empty()) return why;
    for (const ScreenshotRequest& shot : o.screenshots) {
        if (std::string why = CheckNewFile("--screenshot", shot.file, data); !why.empty()) return why;
        if (o.frames && shot.frame > *o.frames)
            return "--screenshot: frame " + std::to_string(shot.frame) + " is beyond --frames " +
                   std::to_string(*o.frames);
    }
    if (o.validateLevels || o.validateDaily) {
        if (fs::is_symlink(o.outDir, ec)) return "--out: " + o.outDir + " is a symbolic link";
        if (std::string why = CheckFolder("--out", o.outDir); !why.empty()) return why;
        const std::vector<const char*> names = !o.validateDaily ? std::vector{"levels.csv", "difficulty.svg"}
                                               : o.candidates   ? std::vector{"daily_levels.json"}
                                                                : std::vector{"daily.csv"};
        if (fs::is_directory(o.outDir, ec))
            for (const char* name : names)
                if (std::string why = CheckNewFile("--out", (fs::path(o.outDir) / name).string(), data);
                    !why.empty())
                    return why;
    }
    return {};
}
