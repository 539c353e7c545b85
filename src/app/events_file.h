// The --events file: analytics reports, log lines and warnings as JSON lines with their frame.
#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/analytics_sink.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/result.h"

class EventsFile final : public platform::AnalyticsSink {
public:
    EventsFile(std::string path, const platform::Time& time) : path_(std::move(path)), time_(time) {}
    ~EventsFile() override { Flush(); }

    /// Starts the file empty; fails when it cannot be written.
    platform::IoStatus Open();
    void Report(platform::AnalyticsEvent event, int level) override;
    void Write(platform::LogKind kind, std::string_view text);
    /// Appends what is buffered; also done when the buffer grows large and at destruction.
    platform::IoStatus Flush();

private:
    void Line(std::string line);

    std::string path_;
    const platform::Time& time_;
    std::string buffer_;
    bool open_ = false;
};
