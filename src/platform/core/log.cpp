/*
 * Turns floating-point values into log text and passes finished lines to one process-wide sink, or
 * to stderr while that sink is empty. A line holds the shared buffer until its sink returns.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/number_text.h"

namespace platform {

namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

struct LineBuffer {
    std::string text;
    bool inUse = false;
    LineBuffer() { text.reserve(256); }
};

LineBuffer& SharedBuffer() {
    static LineBuffer buffer;
    return buffer;
}

}  // namespace

std::string* Log::AcquireBuffer() {
    LineBuffer& b = SharedBuffer();
    // A sink that logs finds the buffer taken; null makes Emit build a separate string, so the
    // text the sink is viewing stays intact.
    if (b.inUse) return nullptr;
    b.inUse = true;
    return &b.text;
}

void Log::ReleaseBuffer() {
    SharedBuffer().inUse = false;
}

namespace logtext {

void Append(std::string& out, float f) {
    // At most 15 characters are needed (sign, nine digits, point, four for the exponent), so ec
    // goes unchecked.
    char buf[32];
    auto [end, ec] = numtext::ToChars(buf, buf + sizeof buf, f);
    out.append(buf, end);
}

void Append(std::string& out, double d) {
    char buf[40];
    auto [end, ec] = numtext::ToChars(buf, buf + sizeof buf, d);
    out.append(buf, end);
}

}  // namespace logtext

void Log::Write(LogKind kind, std::string_view text) {
    if (auto& sink = CurrentSink()) {
        sink(kind, text);
        return;
    }
    std::fprintf(stderr,
                 "%s%.*s\n",
                 kind == LogKind::Warning ? "warning: " : "",
                 static_cast<int>(text.size()),
                 text.data());
}

void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

}  // namespace platform
