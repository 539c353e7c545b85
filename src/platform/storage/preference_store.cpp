/*
 * Keeps preferences as one JSON object in memory and rewrites the whole file after each change.
 * Open loads the file, or starts empty when it is missing or unusable; getters read the object
 * through Find, and setters and deletions end in Write. A file that could not be loaded is left
 * alone until the first change, when Write moves it aside before saving. Without a file path the
 * store works in memory only.
 */
#include "platform/storage/preference_store.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/log.h"
#include "platform/storage/outside_json.h"
#include "platform/storage/storage.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

struct PreferenceStore::State {
    fs::path file;  // empty: memory only
    // Stays a JSON object: Open accepts nothing else, and the lookups by key rely on it.
    json values = json::object();
    bool keepAsideFirst = false;  // the file on disk is broken and not yet moved away
    bool writesOff = false;       // it could not be moved away: nothing is written
};

namespace {

using State = PreferenceStore::State;

void Write(State& s) {
    if (s.file.empty() || s.writesOff) return;
    if (s.keepAsideFirst) {
        // The broken file may have disappeared since Open; then there is nothing to move and
        // saving can go ahead.
        if (Storage::Exists(s.file)) {
            if (const auto moved = Storage::MoveAside(s.file); !moved) {
                // Writing now would destroy the only copy of whatever the file held.
                s.writesOff = true;
                Log::Warning(
                    "PreferenceStore: the broken file stays in place and preferences are not saved: ",
                    moved.Error());
                return;
            }
        }
        // Reached only once the broken file is out of the way, so later writes replace the store's
        // own file.
        s.keepAsideFirst = false;
    }
    // A failure here or in the replacement below is just logged. The values stay in memory, and
    // the next change writes all of them again.
    if (const IoStatus made = Storage::CreateDirectories(s.file.parent_path()); !made) {
        Log::Warning("PreferenceStore: not saved: ", made.error);
        return;
    }
    // Invalid UTF-8 in a text is written as U+FFFD rather than failing the whole file.
    const std::string text = s.values.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (const IoStatus written = Storage::AtomicReplace(s.file, text); !written)
        Log::Warning("PreferenceStore: not saved: ", written.error);
}

// The pointer leads into values, so it must not be kept across a change to them. Null means the
// key is absent.
const json* Find(const State& s, std::string_view key) {
    const json& values = s.values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

PreferenceStore::PreferenceStore() : state_(std::make_unique<State>()) {}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::Open(const fs::path& file) {
    State& s = *state_;
    // Drops the values and both flags of the file opened before, so one broken file does not block
    // saving to another.
    s = State{};
    s.file = file;
    // A missing file is no problem to report: the first change creates it.
    if (!Storage::Exists(file)) return;

    std::string problem;
    if (Expected<std::string> bytes = Storage::ReadDataFile(file); !bytes) {
        problem = bytes.Error();
    } else {
        // Nesting is bounded: the store writes back whatever it holds, recursively.
        JsonFault fault;
        if (std::optional<json> parsed = ParseOutsideJson(*bytes, fault); !parsed)
            problem = fault.Text();
        else if (parsed->is_object())
            s.values = std::move(*parsed);
        else
            problem = "the file holds no JSON object";
    }
    if (!problem.empty()) {
        Log::Warning("PreferenceStore: starting empty, cannot load ", file.string(), ": ", problem);
        // Only marks the file. A session that changes nothing leaves it where it was.
        s.keepAsideFirst = true;
    }
}

// Has nothing to save, since each change was already passed to Write. Later changes stay in memory
// until the next Open.
void PreferenceStore::Close() {
    *state_ = State{};
}

// Looks at presence, not type: a key can exist while GetInt or GetString still returns the
// default.
bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(*state_, key) != nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const json* v = Find(*state_, key);
    if (!v || !v->is_number_integer()) return defaultValue;
    // The parser stores non-negative integers as unsigned. They are compared as such, because a
    // value above the int64 range would turn negative if read as signed. 3000000000 exceeds the
    // int maximum of 2147483647 and gives the default.
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u)
                                                                           : defaultValue;
    }
    const auto i = v->get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(i);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    // An unchanged value costs no write. The type test matters because 5.0 equals 5 in the
    // library's comparison, yet GetInt rejects 5.0; without it that value would never be replaced
    // by a readable one.
    if (const json* v = Find(*state_, key); v && v->is_number_integer() && *v == value) return;
    state_->values[std::string(key)] = value;
    Write(*state_);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const json* v = Find(*state_, key);
    if (!v || !v->is_string()) return std::string(defaultValue);
    return v->get<std::string>();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The type is tested first because get_ref throws on a mismatch.
    if (const json* v = Find(*state_, key); v && v->is_string() && v->get_ref<const std::string&>() == value)
        return;
    state_->values[std::string(key)] = std::string(value);
    Write(*state_);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    json& values = state_->values;
    const auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    Write(*state_);
}

void PreferenceStore::DeleteAll() {
    if (state_->values.empty()) return;
    // The file is kept and rewritten as an empty object, not removed.
    state_->values = json::object();
    Write(*state_);
}

}  // namespace platform
