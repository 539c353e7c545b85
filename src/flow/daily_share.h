// What Share gives after a daily win.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/calendar.h"

/// "tablefoot daily 2027-01-05: won on attempt 3, streak 4", and the link of the winning
/// attempt after a space when there is one.
std::string DailyShareText(const platform::Date& day, int attempts, int streak, std::string_view link = {});
