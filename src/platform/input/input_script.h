// Recorded input: JSON lines of pointer, key and button events at frame numbers.
//
//   {"frame":F,"pointer":"down"|"move"|"up","x":X,"y":Y}   pixels, y up, origin bottom left
//   {"frame":F,"key":"C"}
//   {"frame":F,"press":"<window>/<button>"}
//
// An event with frame F is applied just before the F-th frame (frames count from 1); frames
// stay below 2^31. A recording opens with one header line that says how to replay it:
//
//   {"recording":"<version>","seed":S,"width":W,"height":H,"dpi":D,"frames":N,"assets":"<digest>"}
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/storage/result.h"

namespace platform {

struct ScriptEvent {
    enum class Kind { Pointer, Key, Press };
    long frame = 0;
    Kind kind = Kind::Pointer;
    PointerAction action = PointerAction::Move;
    Vec2 position{0, 0};
    char key = 0;
    std::string press;
    /// Line of the file it was read from (1 is the first); 0 for an event made in memory.
    size_t line = 0;
};

/// What a recording's header line holds: the run it was made in.
struct RecordingHeader {
    std::string version;
    uint64_t seed = 0;
    int width = 0;
    int height = 0;
    float dpi = 0;
    /// Frames the recorded run ticked.
    long frames = 0;
    std::string assets;
};

class InputScript {
public:
    /// Frame numbers at and above this are refused.
    static constexpr int64_t kFrameLimit = int64_t{1} << 31;  // 64-bit: wasm32's long stops below it
    /// Parses JSON lines; blank lines are skipped. Errors name the line and the problem.
    static Expected<InputScript> Parse(std::string_view text);
    static Expected<InputScript> Load(const std::string& path);
    /// A script of events made in memory (a replay link's); they must be in frame order.
    static InputScript FromEvents(std::vector<ScriptEvent> events);

    const std::vector<ScriptEvent>& Events() const { return events_; }
    long LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    /// The header line of a recording; absent in a hand-written script.
    const std::optional<RecordingHeader>& Header() const { return header_; }

    /// Queues the events of this frame into the input; button presses go to onPress.
    void Feed(long frame, Input& input, const std::function<void(const std::string&)>& onPress);

    /// One line of the format, for recorders.
    static std::string Format(const ScriptEvent& e);
    static std::string Format(const RecordingHeader& h);

private:
    std::vector<ScriptEvent> events_;
    std::optional<RecordingHeader> header_;
    size_t next_ = 0;
};

}  // namespace platform
