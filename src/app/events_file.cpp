/*
 * Turns analytics reports and log text into JSON objects, one per line, each stamped with the
 * current frame count. Both kinds pass through Line into one buffer, which Flush appends to the
 * file. Open has to succeed first: until then Flush reports success without writing and leaves the
 * buffer as it is.
 */
#include "app/events_file.h"

#include <nlohmann/json.hpp>

#include "platform/storage/storage.h"

platform::IoStatus EventsFile::Open() {
    platform::IoStatus s = platform::Storage::AtomicReplace(path_, "");
    open_ = s.ok;
    return s;
}

void EventsFile::Report(platform::AnalyticsEvent event, int level) {
    nlohmann::ordered_json j;
    j["frame"] = time_.frameCount();
    j["analytics"] = platform::EventName(event);
    j["level"] = level;
    Line(j.dump());
}

void EventsFile::Write(platform::LogKind kind, std::string_view text) {
    nlohmann::ordered_json j;
    j["frame"] = time_.frameCount();
    j[kind == platform::LogKind::Warning ? "warning" : "log"] = std::string(text);
    // Replace, not throw, on text that is not UTF-8: a log line must never stop the game.
    Line(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void EventsFile::Line(std::string line) {
    buffer_ += line;
    buffer_ += '\n';
    // Past 65536 bytes the buffer goes to disk, which keeps file writes rare.
    if (buffer_.size() > (1u << 16)) Flush();
}

platform::IoStatus EventsFile::Flush() {
    if (!open_ || buffer_.empty()) return platform::IoStatus::Succeeded();
    platform::IoStatus s = platform::Storage::Append(path_, buffer_);
    buffer_.clear();
    return s;
}
