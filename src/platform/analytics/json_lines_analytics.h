// Analytics sink that appends one JSON line per report to a file:
// {"event":"level_started","level":3}, or with a frame source {"frame":120,"event":...}.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/analytics/analytics_sink.h"

namespace platform {

class JsonLinesAnalytics final : public AnalyticsSink {
public:
    /// Stamps each line with the current frame number (headless event logs).
    using FrameSource = std::function<int64_t()>;

    /// Past this size the file drops its oldest lines down to half of it: the browser copies
    /// the whole file to IndexedDB after each report, and a player's disk is no log store.
    static constexpr uintmax_t kDefaultCapBytes = 256 * 1024;

    /// The file and its folder are created by the first report.
    explicit JsonLinesAnalytics(std::filesystem::path file,
                                FrameSource frame = {},
                                uintmax_t capBytes = kDefaultCapBytes);

    /// Appends the line at once, opening the file for this one write: a crash loses nothing.
    /// A failure gives one warning, then stays quiet until a write succeeds again.
    void Report(AnalyticsEvent event, int level) override;

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    /// Keeps the newest lines that fill half the cap, whole lines only.
    void Trim();

    FrameSource frame_;
    uintmax_t capBytes_;
    bool failing_ = false;
};

}  // namespace platform
