// Hands the live role to one of four camera set-ups (rod, aim, free ball, complete) and keeps
// two follow proxies on the ball and the active rod. Key C saves a screenshot.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"

namespace platform {
class VirtualCamera;
}  // namespace platform

class CameraController : public platform::Component {
public:
    /// The scene's controller, set on creation.
    static inline CameraController* Instance = nullptr;

    // Set in the scene
    /// Proxy of the ball, followed by the aim and free-ball cameras.
    platform::SceneNode* objectToFollowM = nullptr;
    /// Proxy of the active rod.
    platform::SceneNode* objectToFollowR = nullptr;
    /// Live while the player aims.
    platform::VirtualCamera* manCamera = nullptr;
    /// Live while a player rod holds the ball; follows the rod's camera point directly.
    platform::VirtualCamera* rodCamera = nullptr;
    /// Live while the kicked ball travels.
    platform::VirtualCamera* ballCamera = nullptr;
    /// Live after a level is won.
    platform::VirtualCamera* completeCamera = nullptr;

    /// Priority 1 for `cam`, 0 for the other three; a camera that is none of them leaves all at 0.
    void SetPriority(platform::VirtualCamera* cam);
    /// The ball proxy snaps to the new ball; the live camera stays.
    void OnNewBall(platform::SceneNode* target);
    /// Aim camera on the ball.
    void SetBall(platform::SceneNode* target);
    /// Rod camera on the rod's camera point.
    void SetRod(platform::SceneNode* target);
    /// Free-ball camera on the ball.
    void SetFreeBall(platform::SceneNode* target);
    void OnLevelComplete();
    /// charAmount characters drawn uniformly from a-z and 0-9 with the shared generator.
    std::string GenerateId(int charAmount) const;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static constexpr const char* glyphs = "abcdefghijklmnopqrstuvwxyz0123456789";

    platform::Ref<platform::SceneNode> rodToFollow;
    platform::Ref<platform::SceneNode> ballToFollow;
};
