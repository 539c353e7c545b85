/*
 * Builds the one-line text of a daily win; an empty link adds neither itself nor the space before
 * it.
 */
#include "flow/daily_share.h"

std::string DailyShareText(const platform::Date& day, int attempts, int streak, std::string_view link) {
    std::string text = "tablefoot daily " + platform::Calendar::Format(day) + ": won on attempt " +
                       std::to_string(attempts) + ", streak " + std::to_string(streak);
    if (!link.empty()) {
        text += ' ';
        text += link;
    }
    return text;
}
