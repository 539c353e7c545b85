// Receiver of the four level reports the game sends to the publisher's analytics kit.
#pragma once

#include <string_view>

namespace platform {

/// The kinds of report.
enum class AnalyticsEvent { LevelStarted, LevelCompleted, LevelFailed, LevelRestarted };

/// The report's name in written logs: "level_started", "level_completed", ...
std::string_view EventName(AnalyticsEvent event);

/// Implementations receive every report through Report; the game calls the named forms.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    /// `level` is the 1-based level number, as the player sees it.
    void LevelStarted(int level) { Report(AnalyticsEvent::LevelStarted, level); }
    void LevelCompleted(int level) { Report(AnalyticsEvent::LevelCompleted, level); }
    void LevelFailed(int level) { Report(AnalyticsEvent::LevelFailed, level); }
    void LevelRestarted(int level) { Report(AnalyticsEvent::LevelRestarted, level); }

    virtual void Report(AnalyticsEvent event, int level) = 0;
};

}  // namespace platform
