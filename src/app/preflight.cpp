/*
 * Tests a run's input file and paths up front and answers with the first problem found, or an
 * empty string. A recording's header fills in open options first, then the folders and files are
 * checked in turn by helpers that query the file system but create nothing. The queries use error
 * codes, so one that fails counts as a "no" instead of throwing.
 */
#include "app/preflight.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "app/recording.h"
#include "platform/input/input_script.h"

namespace fs = std::filesystem;

namespace {

/// The folder a new file at `file` goes into ("." for a bare name).
fs::path FolderOf(const fs::path& file) {
    // An empty path would fail the is_directory test, so a bare name such as "run.json" needs the
    // ".".
    const fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

/// Empty when a file can be created at `file`: its folder exists and is writable.
std::string CheckNewFile(const char* option, const std::string& file) {
    std::error_code ec;
    const fs::path folder = FolderOf(file);
    if (!fs::is_directory(folder, ec))
        return std::string(option) + ": no folder " + folder.string() + " for " + file;
    if (fs::is_directory(file, ec)) return std::string(option) + ": " + file + " is a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::string(option) + ": cannot write into " + folder.string();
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
        // Must come before the screenshot check below, because the header may set the frames it
        // compares with.
        if (script->Header()) ApplyRecordingHeader(*script->Header(), o);
    }
    if (!o.assetsDir.empty() && !fs::is_directory(o.assetsDir, ec))
        return "--assets: " + o.assetsDir + " is not a folder";
    if (!o.dataDir.empty())
        if (std::string why = CheckFolder("--data-dir", o.dataDir); !why.empty()) return why;
    if (!o.recordFile.empty())
        if (std::string why = CheckNewFile("--record", o.recordFile); !why.empty()) return why;
    if (!o.eventsFile.empty())
        if (std::string why = CheckNewFile("--events", o.eventsFile); !why.empty()) return why;
    for (const ScreenshotRequest& shot : o.screenshots) {
        if (std::string why = CheckNewFile("--screenshot", shot.file); !why.empty()) return why;
        // The last frame itself is allowed: with 100 frames, a screenshot of frame 100 passes and
        // 101 is refused.
        if (o.frames && shot.frame > *o.frames)
            return "--screenshot: frame " + std::to_string(shot.frame) + " is beyond --frames " +
                   std::to_string(*o.frames);
    }
    // outDir starts as "docs" and not empty, so without this condition other runs could be refused
    // over a folder they do not use.
    if (o.validateLevels)
        if (std::string why = CheckFolder("--out", o.outDir); !why.empty()) return why;
    return {};
}
