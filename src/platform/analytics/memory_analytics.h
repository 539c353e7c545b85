// Analytics sink that keeps the reports in order, for tests.
#pragma once

#include <vector>

#include "platform/analytics/analytics_sink.h"

namespace platform {

struct AnalyticsReport {
    AnalyticsEvent event;
    int level;
    bool operator==(const AnalyticsReport&) const = default;
};

class MemoryAnalytics final : public AnalyticsSink {
public:
    void Report(AnalyticsEvent event, int level) override { reports_.push_back({event, level}); }

    const std::vector<AnalyticsReport>& Reports() const { return reports_; }
    void Clear() { reports_.clear(); }

private:
    std::vector<AnalyticsReport> reports_;
};

}  // namespace platform
