// A small file of the game's own beside the save (bests.json, daily.json): read whole when the
// scene is built and rewritten atomically. One that cannot be read gives one warning and a fresh
// start; it is renamed aside (NAME.corrupt) before the first write, so nothing in it is lost. If
// it cannot be renamed, nothing is written for the rest of the run. A failed write gives a
// warning and the next write tries again.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class KeptFile {
public:
    /// How the warnings name the file and its contents.
    struct Words {
        std::string_view freshStart;  // "starting with no bests"
        std::string_view notSaved;    // "bests not saved"
        std::string_view keptAside;   // "the unreadable bests file"
        std::string_view writesOff;   // "bests are not saved"
    };
    explicit KeptFile(Words words) : words_(words) {}
    /// Opens each warning: the owning component's name.
    void SetOwner(std::string who) { who_ = std::move(who); }

    /// The file's bytes; nothing when there is no file or it cannot be read (then the next
    /// Write keeps it aside first).
    std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes);
    /// What Read gave could not be parsed: warns and keeps the file aside at the next Write.
    void Refused(const std::filesystem::path& path, const std::string& problem);
    void Write(const std::filesystem::path& path, const std::string& text);

private:
    std::string who_;
    Words words_;
    /// The file on disk could not be read and is not yet renamed aside.
    bool keepAsideFirst_ = false;
    /// It could not be renamed aside either: nothing is written.
    bool writesOff_ = false;
};
