/*
 * Keeps the one sink pointer that reports go through and falls back to a sink that does nothing,
 * so callers of Sink can report without checking whether one was set.
 */
#include "platform/analytics/analytics.h"

namespace platform {

namespace {

class NullAnalytics final : public AnalyticsSink {
public:
    void Report(AnalyticsEvent, int) override {}
};

NullAnalytics nullSink;
AnalyticsSink* current = nullptr;

}  // namespace

std::string_view EventName(AnalyticsEvent event) {
    switch (event) {
        case AnalyticsEvent::LevelStarted:
            return "level_started";
        case AnalyticsEvent::LevelCompleted:
            return "level_completed";
        case AnalyticsEvent::LevelFailed:
            return "level_failed";
        case AnalyticsEvent::LevelRestarted:
            return "level_restarted";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

void Analytics::SetSink(AnalyticsSink* sink) {
    current = sink;
}

AnalyticsSink& Analytics::Sink() {
    return current ? *current : nullSink;
}

}  // namespace platform
