/*
 * Turns each report into one JSON line, appends it to the file and then cuts the file back once it
 * has outgrown its cap. Creating the folder, appending and trimming run in that order, each only
 * if the step before it succeeded. Between reports only failing_ changes.
 */
#include "platform/analytics/json_lines_analytics.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace platform {

namespace {

void AppendNumber(std::string& out, int64_t value) {
    // Ample room: the longest int64_t takes 20 characters with its sign, so to_chars cannot run
    // out of space.
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, FrameSource frame, uintmax_t capBytes)
    : file_(std::move(file)), frame_(std::move(frame)), capBytes_(capBytes) {}

void JsonLinesAnalytics::Trim() {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file_, ec);
    if (ec || size <= capBytes_) return;
    auto text = Storage::ReadDataFile(file_);
    if (!text) return;
    const std::string& all = *text;
    const size_t keep = static_cast<size_t>(std::min<uintmax_t>(capBytes_ / 2, all.size()));
    size_t from = all.size() - keep;
    // From the start of a line: a cut line would be no JSON.
    if (from > 0) {
        // Searching from one byte earlier keeps a line that starts exactly at the cut. With a cap
        // of 100 and a file of 130 bytes, from is 80; a newline at byte 79 leaves it at 80.
        const size_t newline = all.find('\n', from - 1);
        from = newline == std::string::npos ? all.size() : newline + 1;
    }
    if (IoStatus st = Storage::AtomicReplace(file_, std::string_view(all).substr(from)); !st)
        Log::Warning("JsonLinesAnalytics: cannot trim the file: ", st.error);
}

void JsonLinesAnalytics::Report(AnalyticsEvent event, int level) {
    // Event names are plain ASCII, so the line needs no escaping.
    std::string line = "{";
    if (frame_) {
        line += "\"frame\":";
        AppendNumber(line, frame_());
        line += ',';
    }
    line += "\"event\":\"";
    line += EventName(event);
    line += "\",\"level\":";
    AppendNumber(line, level);
    line += "}\n";

    IoStatus s = Storage::CreateDirectories(file_.parent_path());
    if (s) s = Storage::Append(file_, line);
    // A failed trim only logs: the line is already written, so the report still counts as
    // delivered.
    if (s) Trim();
    if (!s && !failing_) Log::Warning("JsonLinesAnalytics: report lost: ", s.error);
    failing_ = !s;
}

}  // namespace platform
