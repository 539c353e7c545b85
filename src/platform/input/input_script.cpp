/*
 * Reads, replays and writes input scripts, one JSON object per line. Parse sends each line to the
 * header or the event reader, stops at the first fault and sorts what it gathered by frame. Feed
 * then walks that list with a cursor that only moves forward, so a script object plays through
 * once, and it relies on the frame order. The two Format functions write lines in the form the
 * readers take. The readers return an empty string for success, otherwise the reason, to which
 * Parse adds the line number.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/storage/outside_json.h"
#include "platform/storage/storage.h"

namespace platform {

namespace {

std::string LineError(size_t line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

/// The header's fields, or the reason they are wrong.
std::string ReadHeader(const nlohmann::json& j, RecordingHeader& h) {
    // Parse calls this only when "recording" is present. On a const json, operator[] must not be
    // given a missing key, hence the contains() test before each optional field.
    if (!j["recording"].is_string()) return "\"recording\" must be a version string";
    h.version = j["recording"].get<std::string>();
    // A missing key passes and leaves `out` as it was. An unsigned value is compared with `hi`
    // before it is read as signed, since one above INT64_MAX would turn negative.
    auto whole = [&](const char* key, int64_t lo, int64_t hi, int64_t& out) {
        if (!j.contains(key)) return true;
        const auto& v = j[key];
        if (!v.is_number_integer() ||
            (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi)))
            return false;
        out = v.get<int64_t>();
        return out >= lo && out <= hi;
    };
    // Zero stands for "not given": the lower bound of 64 applies only to a size that is present,
    // so a header without "width" is accepted and keeps 0.
    int64_t w = 0, hgt = 0, frames = 0;
    if (j.contains("seed")) {
        // The JSON parser stores whole numbers from 0 up as unsigned, so this one test refuses -1
        // and 1.5 and still lets a seed use all 64 bits.
        if (!j["seed"].is_number_unsigned()) return "\"seed\" must be a whole number >= 0";
        h.seed = j["seed"].get<uint64_t>();
    }
    if (!whole("width", 64, 16384, w) || !whole("height", 64, 16384, hgt))
        return "\"width\" and \"height\" must be whole numbers from 64 to 16384";
    if (!whole("frames", 0, InputScript::kFrameLimit - 1, frames))
        return "\"frames\" must be a whole number below 2^31";
    h.width = static_cast<int>(w);
    h.height = static_cast<int>(hgt);
    h.frames = static_cast<long>(frames);
    if (j.contains("dpi")) {
        if (!j["dpi"].is_number()) return "\"dpi\" must be a number";
        const double d = j["dpi"].get<double>();
        if (!(d > 0 && d < 10000)) return "\"dpi\" must be above 0 and below 10000";
        h.dpi = static_cast<float>(d);
    }
    if (j.contains("assets")) {
        if (!j["assets"].is_string()) return "\"assets\" must be a string";
        h.assets = j["assets"].get<std::string>();
    }
    return {};
}

/// An event's frame, or the reason it is wrong. Unsigned values above INT64_MAX would read back
/// negative, and frames this far out would overflow the frame counter: both are refused.
std::string ReadFrame(const nlohmann::json& j, long& out) {
    // A missing frame becomes a null value, which fails the integer test below, so it gets the
    // same message as a wrong one. That test must stay first: the reads after it need a number.
    const auto& frame = j.contains("frame") ? j["frame"] : nlohmann::json();
    if (!frame.is_number_integer() ||
        (frame.is_number_unsigned() && frame.get<uint64_t>() >= InputScript::kFrameLimit) ||
        frame.get<int64_t>() < 0 || frame.get<int64_t>() >= InputScript::kFrameLimit)
        return "\"frame\" must be a whole number from 0 to 2^31 - 1";
    out = static_cast<long>(frame.get<int64_t>());
    return {};
}

/// A pointer event's action and place, or the reason they are wrong.
std::string ReadPointer(const nlohmann::json& j, ScriptEvent& e) {
    const auto& p = j["pointer"];
    // Anything but a string becomes empty text, which matches no action and ends in the error
    // below.
    const std::string action = p.is_string() ? p.get<std::string>() : "";
    if (action == "down")
        e.action = PointerAction::Down;
    else if (action == "move")
        e.action = PointerAction::Move;
    else if (action == "up")
        e.action = PointerAction::Up;
    else
        return "\"pointer\" must be \"down\", \"move\" or \"up\"";
    if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number())
        return "a pointer event needs numbers \"x\" and \"y\"";
    e.position = Vec2(j["x"].get<float>(), j["y"].get<float>());
    // A number can be valid JSON and still not fit a float: 1e39 is beyond its range and can
    // arrive here as infinity.
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) return "\"x\" and \"y\" must be finite";
    e.kind = ScriptEvent::Kind::Pointer;
    return {};
}

/// An event line's fields, or the reason they are wrong.
std::string ReadEvent(const nlohmann::json& j, ScriptEvent& e) {
    // The frame is checked before the kind. If a line holds several kinds, "pointer" wins over
    // "key", and "key" over "press".
    if (std::string why = ReadFrame(j, e.frame); !why.empty()) return why;
    if (j.contains("pointer")) return ReadPointer(j, e);
    if (j.contains("key")) {
        // The size is in bytes, so a character that UTF-8 writes in two or more, such as "é", is
        // refused.
        if (!j["key"].is_string() || j["key"].get<std::string>().size() != 1)
            return "\"key\" must be one character";
        e.kind = ScriptEvent::Kind::Key;
        e.key = j["key"].get<std::string>()[0];
        return {};
    }
    if (j.contains("press")) {
        if (!j["press"].is_string() || j["press"].get<std::string>().find('/') == std::string::npos)
            return "\"press\" must be \"<window>/<button>\"";
        e.kind = ScriptEvent::Kind::Press;
        e.press = j["press"].get<std::string>();
        return {};
    }
    return "needs \"pointer\", \"key\" or \"press\"";
}

}  // namespace

Expected<InputScript> InputScript::Parse(std::string_view text) {
    InputScript script;
    size_t lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // The carriage return counts as blank, so empty lines with Windows line ends are skipped
        // too. They still count towards lineNo, which keeps error messages in step with the file.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            if (end == text.size()) break;
            continue;
        }
        JsonFault fault;
        std::optional<nlohmann::json> parsed = ParseOutsideJson(line, fault);
        // Each line is a document of its own: its fault's column is the file's.
        if (!parsed)
            return Expected<InputScript>::Failure("line " + std::to_string(lineNo) + ", column " +
                                                  std::to_string(fault.column) + ": " + fault.reason);
        if (!parsed->is_object())
            return Expected<InputScript>::Failure("line " + std::to_string(lineNo) +
                                                  ", column 1: not a JSON object");
        std::string why;
        // The "recording" key alone makes a line a header. Blank lines may come before it, but an
        // event or another header may not.
        if (!parsed->contains("recording")) {
            ScriptEvent e;
            e.line = lineNo;
            why = ReadEvent(*parsed, e);
            if (why.empty()) script.events_.push_back(std::move(e));
        } else if (!script.events_.empty() || script.header_) {
            why = "a recording's header must be its first line";
        } else {
            RecordingHeader h;
            why = ReadHeader(*parsed, h);
            if (why.empty()) script.header_ = std::move(h);
        }
        if (!why.empty()) return Expected<InputScript>::Failure(LineError(lineNo, why));
    }
    // Lines may come in any frame order. The sort must be stable: a down and an up on the same
    // frame have to stay in file order, or the press would be lost.
    std::stable_sort(script.events_.begin(),
                     script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

Expected<InputScript> InputScript::Load(const std::string& path) {
    auto text = Storage::ReadAll(path);
    if (!text) return Expected<InputScript>::Failure(path + ": " + text.Error());
    auto script = Parse(*text);
    if (!script) return Expected<InputScript>::Failure(path + ": " + script.Error());
    return script;
}

// Nothing is sorted here. With frames 9 then 2, Feed would wait at the 9 and deliver the 2 only
// after it.
InputScript InputScript::FromEvents(std::vector<ScriptEvent> events) {
    InputScript script;
    script.events_ = std::move(events);
    return script;
}

void InputScript::Feed(long frame, Input& input, const std::function<void(const std::string&)>& onPress) {
    // The test is <= so that events of frame 0, or of frames the caller skipped, are delivered
    // late rather than blocking the cursor: with frames counted from 1, a frame 0 event goes out
    // at the first Feed.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Pointer:
                input.QueuePointer(e.action, e.position);
                break;
            case ScriptEvent::Kind::Key:
                input.QueueKey(e.key);
                break;
            case ScriptEvent::Kind::Press:
                // Without a callback the press is still consumed, so the events behind it go on.
                if (onPress) onPress(e.press);
                break;
        }
    }
}

std::string InputScript::Format(const ScriptEvent& e) {
    // The ordered kind of json keeps the keys as inserted, so "frame" leads each line.
    nlohmann::ordered_json j;
    j["frame"] = e.frame;
    switch (e.kind) {
        case ScriptEvent::Kind::Pointer:
            j["pointer"] = e.action == PointerAction::Down ? "down"
                           : e.action == PointerAction::Up ? "up"
                                                           : "move";
            // The float is widened to a double and written with enough digits to read back as the
            // same float, so a replay gets the exact position.
            j["x"] = e.position.x;
            j["y"] = e.position.y;
            break;
        case ScriptEvent::Kind::Key:
            j["key"] = std::string(1, e.key);
            break;
        case ScriptEvent::Kind::Press:
            j["press"] = e.press;
            break;
    }
    return j.dump();
}

std::string InputScript::Format(const RecordingHeader& h) {
    nlohmann::ordered_json j;
    // What a header left out stays out: 0 is no size a reader takes.
    j["recording"] = h.version;
    // The seed is written even when 0, because 0 is a valid seed.
    j["seed"] = h.seed;
    if (h.width) j["width"] = h.width;
    if (h.height) j["height"] = h.height;
    if (h.dpi > 0) j["dpi"] = h.dpi;
    if (h.frames) j["frames"] = h.frames;
    if (!h.assets.empty()) j["assets"] = h.assets;
    // The indent of -1 keeps the header on one line, as Parse needs. Bytes that are not valid
    // UTF-8 in the version or assets are replaced; the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
