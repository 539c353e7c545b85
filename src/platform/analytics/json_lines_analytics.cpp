/*
 * Builds each report as one complete JSON line in memory, then appends it to the file in a single
 * call, remembering only whether the last attempt failed.
 */
#include "platform/analytics/json_lines_analytics.h"

#include <charconv>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace platform {

namespace {

void AppendNumber(std::string& out, int64_t value) {
    // The longest int64_t takes 20 characters with its sign, so the conversion fits.
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, FrameSource frame)
    : file_(std::move(file)), frame_(std::move(frame)) {}

void JsonLinesAnalytics::Report(AnalyticsEvent event, int level) {
    // Event names are plain ASCII, so the line needs no escaping.
    std::string line = "{";
    // Calling an empty std::function would throw, so without a source the field is left out.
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
    // Skipped when the folder could not be made, so s.error still tells the first failure.
    if (s) s = Storage::Append(file_, line);
    if (!s && !failing_) Log::Warning("JsonLinesAnalytics: report lost: ", s.error);
    failing_ = !s;
}

}  // namespace platform
