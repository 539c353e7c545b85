/*
 * Counts triggers, plays at most one clip at a time and calls that clip's events as its time
 * passes them. SetTrigger selects a clip by name and rewinds it, then Update advances it frame by
 * frame, fires its events and goes idle at its end. A clip must be added before its events and
 * before the trigger that starts it, because both look it up by name at the moment of the call.
 */
#include "platform/graphics/animator.h"

#include "platform/core/scene.h"

namespace platform {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds.
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetFloat(int id, float value) {
    for (Param& p : params_)
        if (p.id == id) {
            p.value = value;
            return;
        }
    params_.push_back({id, value});
}

float Animator::GetFloat(int id) const {
    for (const Param& p : params_)
        if (p.id == id) return p.value;
    return 0;
}

void Animator::SetTrigger(std::string_view name) {
    bool counted = false;
    for (Trigger& t : triggers_)
        if (t.name == name) {
            ++t.count;
            counted = true;
        }
    if (!counted) triggers_.push_back({std::string(name), 1});
    // There is no early exit, so among clips that share the name the last one added plays.
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) {
            current_ = static_cast<int>(i);
            clipTime_ = 0;
        }
}

int Animator::TriggerCount(std::string_view name) const {
    for (const Trigger& t : triggers_)
        if (t.name == name) return t.count;
    return 0;
}

void Animator::AddClip(std::string name, float length) {
    clips_.push_back({std::move(name), length, {}});
}

void Animator::AddEvent(std::string_view clip, float time, std::function<void()> callback) {
    for (Clip& c : clips_)
        if (c.name == clip) c.events.push_back({time, std::move(callback)});
}

const std::string& Animator::CurrentClip() const {
    static const std::string none;
    return current_ >= 0 ? clips_[static_cast<size_t>(current_)].name : none;
}

float Animator::ClipProgress() const {
    if (current_ < 0) return 0;
    const float len = clips_[static_cast<size_t>(current_)].length;
    // A clip without length reads as finished, which also avoids dividing by zero.
    return len > 0 ? clipTime_ / len : 1;
}

void Animator::Update() {
    if (current_ < 0) return;
    const int playing = current_;
    const Time& time = GetScene().GetTime();
    const float before = clipTime_;
    clipTime_ += unscaledTime ? time.unscaledDeltaTime : time.deltaTime();
    const Clip& clip = clips_[static_cast<size_t>(playing)];
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const Event& e = clip.events[i];
        // A step from 0.48 to 0.52 fires an event at 0.5, and the next step starts past it. An
        // event at 0 is not later than a start of 0, so it is let in separately.
        const bool reached = e.time > before || (before == 0 && e.time == 0);
        if (reached && e.time <= clipTime_) {
            e.callback();
            if (!IsAlive() || current_ != playing) return;  // the callback restarted or removed us
        }
    }
    // Checked after the events, so one placed exactly at the clip's length still fires.
    if (clipTime_ >= clip.length) current_ = -1;
}

}  // namespace platform
