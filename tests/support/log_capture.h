// Captures log lines and warnings for the life of a test.
#pragma once

#include <string>
#include <vector>

#include "platform/core/log.h"

// Sorts log text into warnings and all other lines while the object lives; HasLine looks for an
// exact match among the non-warnings only, and destruction sets a null sink, restoring no earlier
// one.
class LogCapture {
public:
    LogCapture() {
        platform::Log::SetSink([this](platform::LogKind kind, std::string_view text) {
            (kind == platform::LogKind::Warning ? warnings : lines).emplace_back(text);
        });
    }
    ~LogCapture() { platform::Log::SetSink(nullptr); }

    bool HasLine(const std::string& text) const {
        for (const auto& l : lines)
            if (l == text) return true;
        return false;
    }

    std::vector<std::string> lines;
    std::vector<std::string> warnings;
};
