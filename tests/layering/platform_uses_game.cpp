// A platform test that slipped a game class in: it compiles (the headers are on the path) but
// must not link against the platform's library alone. Built only by the layering test.
#include "flow/player.h"
#include "platform/core/scene.h"

int main() {
    platform::Scene scene;
    return scene.CreateNode("player").AddComponent<Player>() ? 0 : 1;
}
