// The match: builds a level's rods, ball and extra objects, holds the ball's possession and
// decides the level.
//
// Contents: the three match channels; scene fields and request flags; set-up (StartLevel,
// Init, Reset, UpdateAppearance, AddRod, CreateBall); play flow (the handlers of the touch,
// man, goal and wall channels).
//
// Table axes: x across the table along the rods, y up, z from the player's goal (negative) to
// the opponent's (positive). The scene turns the table node a quarter turn about y, so table
// +z is world +x and table +x is world -z, at world height 0.
#pragma once

#include <string>
#include <vector>

#include "foundation/signals/signal.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

class Ball;
class Man;
class Rod;
namespace platform {
class SceneNode;
}  // namespace platform
struct LevelConfig;
struct RodBehaviourConfiguration;
struct RodConfiguration;
struct TableConfiguration;

class Table : public platform::Component {
public:
    /// A player rod has taken the ball and is ready to kick; payload: that rod.
    static inline Signal<Rod*> EvRodActive;
    /// The level is lost; payload: the level id given to StartLevel.
    static inline Signal<int> EvFailed;
    /// The level is won; payload: the level id given to StartLevel.
    static inline Signal<int> EvComplete;
    /// The scene's table, set on creation.
    static inline Table* Instance = nullptr;

    // Set in the scene
    const TableConfiguration* config = nullptr;
    const platform::Template* rodPrefab = nullptr;
    const platform::Template* ballPrefab = nullptr;
    /// The level being played; set by StartLevel.
    const LevelConfig* currentLevelConfig = nullptr;
    /// Container of the level's extra objects (its coin layout).
    platform::SceneNode* additionalObjects = nullptr;

    // Requests served by the next frame's update (the UI's reset sets init and addBall)
    bool init = false;
    bool reset = false;
    bool addBall = false;

    /// Builds the table for a level and places the ball at its starting man.
    void StartLevel(const LevelConfig& level, int levelId);
    /// Builds the table for currentLevelConfig, clearing it first if it was built before.
    void Init();
    /// Destroys all rods and balls and empties the lists.
    void Reset();
    /// Creates and places the rods of both teams.
    void UpdateAppearance();
    Rod* AddRod(bool isPlayer, const RodConfiguration& rodConfig, const RodBehaviourConfiguration& behaviour);
    /// A ball at the target's place across the table, 0.05 below the rods' axis.
    void CreateBall(platform::SceneNode* target);

    /// The ball in play: the first ball created since the last reset. There must be one.
    Ball* ball() const;

    // Read-only views of the match, for the flow, tools and tests.
    /// The eight rods from the player's goal to the opponent's.
    const std::vector<Rod*>& AllRods() const { return allRods; }
    const std::vector<Rod*>& PlayerRods() const { return playerRods; }
    const std::vector<Rod*>& OpponentRods() const { return opponentRods; }
    const std::vector<Ball*>& Balls() const { return balls; }
    bool Possession() const { return possession; }
    bool Aiming() const { return aiming; }
    Rod* ActiveRod() const { return activeRod.Get(); }
    int ActiveRodId() const { return activeRodId; }
    bool GameFinished() const { return _gameFinished; }
    int LevelId() const { return levelId; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Play flow
    void OnBallTouch(Man* man);
    void OnMouseDownListener();
    void OnAiming();
    void OnMouseReleaseListener();
    void OnKick(float angle);
    void OnGoal(bool isPlayer);
    void OnEnemyWall();
    /// The touch handlers act only on a held ball of a living rod.
    bool Holding() const;
    void DestroyRods(std::vector<Rod*>& rods);

    std::vector<Rod*> allRods;
    std::vector<Rod*> playerRods;
    std::vector<Rod*> opponentRods;
    std::vector<Ball*> balls;  // children of the table's node, destroyed only by Reset
    bool inited = false;
    bool possession = false;
    bool aiming = false;
    platform::Ref<Rod> activeRod;
    int activeRodId = 0;
    int ballMovement = 0;
    bool _gameFinished = false;
    int levelId = 0;
};
