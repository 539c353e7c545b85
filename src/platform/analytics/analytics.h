// The process-wide analytics sink the game reports through.
#pragma once

#include "platform/analytics/analytics_sink.h"

namespace platform {

class Analytics {
public:
    /// Routes reports to `sink` (not owned; it must outlive its use). nullptr drops them.
    static void SetSink(AnalyticsSink* sink);
    /// The current sink; one that drops everything when none is set.
    static AnalyticsSink& Sink();
};

}  // namespace platform
