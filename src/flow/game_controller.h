// Runs the sequence of levels: starts them, counts coins, shows the outcome, moves on.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"

class GameWindow;
class SimpleWindow;
class CoinWindow;

class GameController : public platform::Component {
public:
    static inline GameController* Instance = nullptr;

    // Set by the scene.
    platform::Ref<GameWindow> gameView;
    platform::Ref<SimpleWindow> failView;
    /// The complete window, whose restart button replays the level.
    platform::Ref<SimpleWindow> winView;
    platform::Ref<CoinWindow> coinView;
    /// Celebration, active only while the complete window is up.
    platform::Ref<platform::SceneNode> particles;

    void StartLevel(int levelId);
    void OnLevelFailed(int level);
    void OnLevelComplete(int level);
    void OnLevelRestart();
    /// Drops the coins counted in this level (the reset control calls it too, so a replayed
    /// stretch of a level cannot pay the same coins twice).
    void ResetValues() { coins = 0; }

    int CoinsThisLevel() const { return coins; }

protected:
    void Awake() override;
    void Start() override;
    // A destroyed controller reads as absent rather than dangling.
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

private:
    int coins = 0;
    int failedLevelId = 0;
};
