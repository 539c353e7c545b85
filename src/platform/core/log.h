// Debug log: plain lines and warnings, sent to one replaceable sink.
#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

enum class LogKind { Line, Warning };

namespace logtext {

inline void Append(std::string& out, std::string_view s) {
    out += s;
}
inline void Append(std::string& out, const char* s) {
    out += s;
}
inline void Append(std::string& out, const std::string& s) {
    out += s;
}
inline void Append(std::string& out, bool b) {
    out += b ? "True" : "False";
}
void Append(std::string& out, float f);
void Append(std::string& out, double d);
template <class I>
requires std::is_integral_v<I>
void Append(std::string& out, I value) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

/// Text of the pieces one after another; booleans read True and False.
template <class... Args>
std::string Concat(const Args&... args) {
    std::string out;
    (Append(out, args), ...);
    return out;
}

}  // namespace logtext

class Log {
public:
    using Sink = std::function<void(LogKind, std::string_view)>;

    template <class... Args>
    static void Line(const Args&... args) {
        Emit(LogKind::Line, args...);
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Emit(LogKind::Warning, args...);
    }
    static void Write(LogKind kind, std::string_view text);

    /// Replaces the sink; an empty sink restores the default (stderr).
    static void SetSink(Sink sink);

private:
    /// Builds the line in one reused buffer, so logging in a warm frame allocates nothing
    /// (a line logged from inside a sink gets a buffer of its own).
    template <class... Args>
    static void Emit(LogKind kind, const Args&... args) {
        std::string* buffer = AcquireBuffer();
        if (!buffer) {
            Write(kind, logtext::Concat(args...));
            return;
        }
        buffer->clear();
        (logtext::Append(*buffer, args), ...);
        Write(kind, *buffer);
        ReleaseBuffer();
    }
    static std::string* AcquireBuffer();
    static void ReleaseBuffer();
};

}  // namespace platform
