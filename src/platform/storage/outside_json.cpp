/*
 * Parses JSON text without throwing on malformed input and turns a refusal into a line, a column
 * and a short reason. ParseOutsideJson first scans the raw text for excessive nesting, then parses
 * it, and only after a failure parses again with StopFinder to learn where and why. The position
 * and message helpers work on plain text and offsets, so other readers can report errors in the
 * same form.
 */
#include "platform/storage/outside_json.h"

#include <algorithm>

namespace platform {

namespace {

using nlohmann::json;

/// Where the parser stopped and why: the document walked once more.
struct StopFinder : nlohmann::json_sax<json> {
    // The value callbacks drop what they get and return true, which tells the parser to go on, so
    // no document is built.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Also receives numbers out of range, not just syntax errors. Returning false ends the parse,
    // so the first error is the one kept.
    bool parse_error(std::size_t position,
                     const std::string&,
                     const nlohmann::detail::exception& e) override {
        byte = position;
        what = e.what();
        return false;
    }
    size_t byte = 0;
    std::string what;
};

}  // namespace

std::string JsonReason(const std::string& what) {
    if (const size_t at = what.find("parse error"); at != std::string::npos)
        if (const size_t colon = what.find(": ", at); colon != std::string::npos)
            return what.substr(colon + 2);
    // Messages without a position lose just the bracket: "[json.exception.out_of_range.406] number
    // overflow" becomes "number overflow". Other text comes back unchanged.
    if (const size_t bracket = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
        return what.substr(bracket + 2);
    return what;
}

std::string JsonFault::Text() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

JsonFault JsonFaultAt(std::string_view text, size_t offset, std::string reason) {
    JsonFault fault;
    fault.reason = std::move(reason);
    offset = std::min(offset, text.size());
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++fault.line;
            fault.column = 1;
        } else {
            ++fault.column;
        }
    }
    return fault;
}

std::optional<JsonFault> FindTooDeepNesting(std::string_view text) {
    // Brackets outside strings; exact for a well-formed document, and a malformed one is refused
    // by the parser whatever this counts.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and expose brackets
            // inside it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th level still passes; the bracket that opens the 65th is the one reported.
            if (++depth > kJsonNestingLimit)
                return JsonFaultAt(
                    text, i, "arrays and objects nested deeper than " + std::to_string(kJsonNestingLimit));
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

size_t JsonStopOffset(std::string_view text) {
    StopFinder stop;
    json::sax_parse(text, &stop);
    // The library counts the byte it stopped on from 1.
    return stop.byte == 0 ? 0 : stop.byte - 1;
}

std::optional<json> ParseOutsideJson(std::string_view text, JsonFault& fault) {
    // Comes before the parse, so that no deeply nested document is ever built.
    if (auto deep = FindTooDeepNesting(text)) {
        fault = std::move(*deep);
        return std::nullopt;
    }
    json doc = json::parse(text, nullptr, false);
    // The parse above reports failure as a discarded value instead of an exception. The JSON text
    // null is a valid document and is returned as one.
    if (!doc.is_discarded()) return doc;
    StopFinder stop;
    json::sax_parse(text, &stop);
    // The library counts the byte it stopped on from 1.
    fault = JsonFaultAt(text, stop.byte == 0 ? 0 : stop.byte - 1, "malformed JSON: " + JsonReason(stop.what));
    return std::nullopt;
}

}  // namespace platform
