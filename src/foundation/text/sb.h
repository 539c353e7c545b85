// One shared text builder for assembling a text from pieces; main thread only, and a text must
// be finished with ToStringClear before another is started with AppendNew.
#pragma once

#include <string>
#include <string_view>

class SB {
public:
    /// Empties the builder, then appends the line.
    static void AppendNew(std::string_view line) {
        StringBuilder.clear();
        StringBuilder += line;
    }
    static void Append(std::string_view line) { StringBuilder += line; }
    /// The content, leaving the builder empty.
    static std::string ToStringClear() {
        std::string text = StringBuilder;
        StringBuilder.clear();
        return text;
    }

private:
    static inline std::string StringBuilder;
};
