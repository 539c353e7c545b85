// Animation state: float parameters and named triggers, and clips whose events
// call bound operations at set moments.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class Animator : public Component {
public:
    /// A stable identifier of a parameter name.
    static int StringToHash(std::string_view name);

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;

    /// Starts the clip of that name, if any, and counts the trigger.
    void SetTrigger(std::string_view name);
    int TriggerCount(std::string_view name) const;

    /// A clip: its length and events that fire when its time passes them.
    void AddClip(std::string name, float length);
    void AddEvent(std::string_view clip, float time, std::function<void()> callback);

    /// The playing clip's name (empty when idle).
    const std::string& CurrentClip() const;
    /// Playing clip's progress 0..1, for renderers that animate from it.
    float ClipProgress() const;

    /// Clips run on unscaled time when set (UI animations).
    bool unscaledTime = true;

protected:
    void Update() override;

private:
    struct Event {
        float time;
        std::function<void()> callback;
    };
    struct Clip {
        std::string name;
        float length;
        std::vector<Event> events;
    };
    struct Param {
        int id;
        float value;
    };
    struct Trigger {
        std::string name;
        int count;
    };

    std::vector<Param> params_;
    std::vector<Trigger> triggers_;
    std::vector<Clip> clips_;
    int current_ = -1;
    float clipTime_ = 0;
};

}  // namespace platform
