// Keeps the input of the level in play from its start, and makes each won attempt a replay
// link (the last one is what Share hands on and --share-last writes).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "flow/share/attempt_link.h"
#include "platform/core/subject.h"

namespace platform {
class Scene;
}  // namespace platform
namespace scene {
struct GameScene;
}  // namespace scene

class AttemptCapture {
public:
    /// `frames` says the session's frame count when a level starts or is won, `goalCheck`
    /// the state's check at the goal.
    AttemptCapture(platform::Scene& scene,
                   const scene::GameScene& game,
                   std::filesystem::path assets,
                   std::function<long()> frames,
                   std::function<uint32_t()> goalCheck);
    /// The check of the last goal, made or watched.
    uint32_t LastGoalCheck() const { return link_.goalCheck; }

    /// After each tick: the pointer events and keys the frame latched.
    void AfterTick(long frame);
    /// A button pressed by a script or the built-in player, applied before `frame`.
    void Pressed(long frame, std::string_view path);

private:
    void Begin(int level);
    void Won();

    platform::Scene& scene_;
    const scene::GameScene& game_;
    std::filesystem::path assetsFolder_;
    std::function<long()> frames_;
    std::function<uint32_t()> goalCheck_;
    bool inLevel_ = false;
    long startFrame_ = 0;
    AttemptLink link_;
    platform::Subscription started_, complete_;
};
