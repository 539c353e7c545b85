// Analytics sink that hands every report to several others, in the order they were added.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/analytics/analytics_sink.h"

namespace platform {

class CompositeAnalytics final : public AnalyticsSink {
public:
    /// `sink` is not owned; adding it twice delivers twice.
    void Add(AnalyticsSink& sink) { sinks_.push_back(&sink); }
    void Remove(AnalyticsSink& sink) { std::erase(sinks_, &sink); }

    void Report(AnalyticsEvent event, int level) override {
        for (AnalyticsSink* s : sinks_) s->Report(event, level);
    }

private:
    std::vector<AnalyticsSink*> sinks_;
};

}  // namespace platform
