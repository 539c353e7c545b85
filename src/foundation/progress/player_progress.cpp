#include "foundation/progress/player_progress.h"

#include <mutex>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace {

std::mutex lock;
// The component that implements the progress: it tells whether the cached pointer still lives.
platform::Ref<platform::Component> owner;
const PlayerProgress* cached = nullptr;
const PlayerProgress* standIn = nullptr;

}  // namespace

const PlayerProgress* PlayerProgress::Current() {
    std::lock_guard<std::mutex> guard(lock);
    if (standIn) return standIn;
    // A live owner vouches for the raw cached pointer; once the component is gone, this test fails
    // and the search below runs again.
    if (owner) return cached;
    cached = nullptr;
    platform::Scene* scene = platform::Scene::Current();
    const PlayerProgress* found = scene ? scene->First<const PlayerProgress>() : nullptr;
    if (!found) return nullptr;
    // The cross-cast reaches the component side of the same object, since PlayerProgress alone
    // offers nothing to test for liveness.
    owner = platform::Ref<platform::Component>(
        dynamic_cast<platform::Component*>(const_cast<PlayerProgress*>(found)));
    if (owner) cached = found;
    return cached;
}

int PlayerProgress::CurrentLevel() {
    // Current takes the non-recursive mutex itself, so it must not be held here.
    const PlayerProgress* progress = Current();
    return progress ? progress->LastUnlockedLevel() : 0;
}

float PlayerProgress::CurrentKickPower() {
    const PlayerProgress* progress = Current();
    return progress ? progress->KickPower() : 0;
}

void PlayerProgress::PlayAt(const PlayerProgress* progress) {
    std::lock_guard<std::mutex> guard(lock);
    standIn = progress;
}

const PlayerProgress* PlayerProgress::StandIn() {
    std::lock_guard<std::mutex> guard(lock);
    return standIn;
}
