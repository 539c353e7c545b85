/*
 * Switches between cameras by priority and keeps the follow proxies in place. The Set methods
 * store a target, snap its proxy there and then raise one camera; OnNewBall does the first two
 * steps only. LateUpdate copies the targets' positions to the proxies each frame, so cameras bound
 * to a proxy in Awake need no rebinding when the ball changes.
 */
#include "match/presentation/camera_controller.h"

#include <cstring>

#include "platform/camera/virtual_camera.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/graphics/screen_capture.h"

void CameraController::Awake() {
    Instance = this;
    if (manCamera) manCamera->follow = objectToFollowM;
    if (ballCamera) ballCamera->follow = objectToFollowM;
}

void CameraController::OnDestroy() {
    // The comparison keeps a newer controller registered when an older one is destroyed after it.
    if (Instance == this) Instance = nullptr;
}

void CameraController::SetPriority(platform::VirtualCamera* cam) {
    for (platform::VirtualCamera* c : {rodCamera, manCamera, ballCamera, completeCamera})
        if (c) c->priority = c == cam ? 1 : 0;
}

void CameraController::OnNewBall(platform::SceneNode* target) {
    ballToFollow = target;
    // Moved at once rather than at the next LateUpdate; a null target leaves the proxy where it
    // was.
    if (target) objectToFollowM->SetPosition(target->Position());
}

void CameraController::SetBall(platform::SceneNode* target) {
    OnNewBall(target);
    SetPriority(manCamera);
}

void CameraController::SetRod(platform::SceneNode* target) {
    rodToFollow = target;
    if (target) objectToFollowR->SetPosition(target->Position());
    rodCamera->follow = target;
    SetPriority(rodCamera);
}

void CameraController::SetFreeBall(platform::SceneNode* target) {
    OnNewBall(target);
    SetPriority(ballCamera);
}

void CameraController::OnLevelComplete() {
    SetPriority(completeCamera);
}

std::string CameraController::GenerateId(int charAmount) const {
    std::string id;
    const int count = static_cast<int>(std::strlen(glyphs));
    // The upper bound is exclusive, so the last index drawn is 35. Each character advances the
    // shared generator, which shifts later seeded draws.
    for (int i = 0; i < charAmount; ++i) id += glyphs[platform::Random::Range(0, count)];
    return id;
}

void CameraController::Update() {
    if (GetScene().GetInput().GetKeyDown('C'))
        GetScene().Capture().CaptureScreenshot("s_" + GenerateId(5) + ".png");
}

void CameraController::LateUpdate() {
    // A destroyed target reads as null here, and its proxy rests at the last copied position.
    if (platform::SceneNode* ball = ballToFollow.Get()) objectToFollowM->SetPosition(ball->Position());
    if (platform::SceneNode* rod = rodToFollow.Get()) objectToFollowR->SetPosition(rod->Position());
}
