// Recorded input: JSON lines of pointer, key and button events at frame numbers.
//
//   {"frame":F,"pointer":"down"|"move"|"up","x":X,"y":Y}   pixels, y up, origin bottom left
//   {"frame":F,"key":"C"}
//   {"frame":F,"press":"<window>/<button>"}
//
// An event with frame F is applied just before the F-th frame (frames count from 1).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/storage/result.h"

struct ScriptEvent {
    enum class Kind { Pointer, Key, Press };
    long frame = 0;
    Kind kind = Kind::Pointer;
    PointerAction action = PointerAction::Move;
    Vec2 position{0, 0};
    char key = 0;
    std::string press;
};

class InputScript {
public:
    /// Parses JSON lines; blank lines are skipped. Errors name the line and the problem.
    static Expected<InputScript> Parse(std::string_view text);
    static Expected<InputScript> Load(const std::string& path);

    const std::vector<ScriptEvent>& Events() const { return events_; }
    long LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

    /// Queues the events of this frame into the input; button presses go to onPress.
    void Feed(long frame, Input& input, const std::function<void(const std::string&)>& onPress);

    /// One line of the format, for recorders.
    static std::string Format(const ScriptEvent& e);

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};
