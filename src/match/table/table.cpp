/*
 * Runs a match: builds the rods and the ball for a level, then turns input and contact signals
 * into possession, aiming, kicks and a result. StartLevel comes first, since the build reads the
 * level it stores. A touch gives a player rod possession, which the press, aim and release
 * handlers require; a kick swings that rod, pushes the ball and ends possession afterwards. These
 * handlers share possession, aiming and the active rod, and once _gameFinished is set no new touch
 * or result is taken.
 */
#include "match/table/table.h"

#include "config/level_config.h"
#include "config/rod_configuration.h"
#include "config/table_configuration.h"
#include "foundation/progress/player_progress.h"
#include "match/presentation/camera_controller.h"
#include "match/presentation/direction_visualiser.h"
#include "match/presentation/touch_controller.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/goal.h"
#include "match/table/man.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace {

// Zero counts as positive, so an offset scaled by this sign does not vanish when man and ball are
// level.
float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}

}  // namespace

void Table::Awake() {
    Instance = this;
    platform::SubscribeBound(TouchController::EvKick, this, [this](float angle) { OnKick(angle); });
    platform::SubscribeBound(TouchController::EvMouseRelease, this, [this] { OnMouseReleaseListener(); });
    platform::SubscribeBound(TouchController::EvMouseDown, this, [this] { OnMouseDownListener(); });
    platform::SubscribeBound(TouchController::EvAiming, this, [this] { OnAiming(); });
    platform::SubscribeBound(Man::EvBallTouch, this, [this](Man* man) { OnBallTouch(man); });
    platform::SubscribeBound(Goal::EvGoal, this, [this](bool isPlayer) { OnGoal(isPlayer); });
    platform::SubscribeBound(Ball::EvEnemyWall, this, [this] { OnEnemyWall(); });
    // The table listens to its own result signals, so firing either one closes the match for the
    // handlers that check this flag.
    platform::SubscribeBound(EvFailed, this, [this](int) { _gameFinished = true; });
    platform::SubscribeBound(EvComplete, this, [this](int) { _gameFinished = true; });
}

void Table::OnDestroy() {
    // Leaves the pointer alone if another table has already taken it over.
    if (Instance == this) Instance = nullptr;
}

// ---- Set-up ----

void Table::StartLevel(const LevelConfig& level, int id) {
    // Only the address is kept, so the level must outlive its use here, and it must be set before
    // Init reads it.
    currentLevelConfig = &level;
    levelId = id;
    Init();
    // Needs the rods that Init has just built. The start rod and start man are used as indices
    // without a check, so the level must name an existing pair.
    CreateBall(
        &playerRods[static_cast<size_t>(level.startRod)]->men[static_cast<size_t>(level.startMan)]->Node());
}

void Table::Init() {
    if (inited) {
        Reset();
        // A rebuild during a hold or a swing: the destroyed rod's kick never completes, so the
        // hold it started must not outlive it.
        possession = false;
        aiming = false;
        activeRod.Reset();
        ballMovement = 0;
    }
    UpdateAppearance();
    _gameFinished = false;
    inited = true;
    if (additionalObjects) {
        // Counting down keeps the remaining indices valid even if a child leaves the list as soon
        // as it is destroyed.
        for (int i = additionalObjects->ChildCount() - 1; i >= 0; --i)
            GetScene().Destroy(additionalObjects->GetChild(i));
        if (currentLevelConfig->additionsObjects)
            GetScene().Instantiate(*currentLevelConfig->additionsObjects, additionalObjects);
    }
}

void Table::DestroyRods(std::vector<Rod*>& rods) {
    for (Rod* rod : rods) GetScene().Destroy(&rod->Node());
    rods.clear();
}

void Table::Reset() {
    DestroyRods(playerRods);
    DestroyRods(opponentRods);
    for (Ball* b : balls) GetScene().Destroy(&b->Node());
    balls.clear();
    allRods.clear();
    init = false;
    activeRodId = 0;
}

void Table::UpdateAppearance() {
    const float L = config->length;
    const size_t n = config->rodsConfigs.size();
    const float s = L / static_cast<float>(n);
    // Interleaves both sides at even spacing. With length 8 and four rods, s is 2 and z0 is -3.5,
    // so the player's rods stand at -3.5, -2.5, -0.5 and 1.5, and the opponent's at the mirrored
    // 3.5, 2.5, 0.5 and -1.5.
    const float z0 = s * 0.25f - L * 0.5f;
    const float h = s * 0.5f;
    // The opponent's configurations and both behaviour lists are read with the same index, so each
    // needs at least as many entries as rodsConfigs.
    for (size_t b = 0; b < config->rodsConfigs.size(); ++b) {
        const float zb = z0 + s * static_cast<float>(b) - (b == 0 ? 0 : h);
        Rod* player = AddRod(true, config->rodsConfigs[b], currentLevelConfig->playerRods[b]);
        player->Node().SetLocalPosition(platform::Vec3(0, config->height, zb));
        playerRods.push_back(player);
        Rod* opponent = AddRod(false, config->opponentRodsConfigs[b], currentLevelConfig->opponentRods[b]);
        opponent->Node().SetLocalPosition(platform::Vec3(0, config->height, -zb));
        opponentRods.push_back(opponent);
    }
    // Lists the rods by rising z, from the player's end to the opponent's; activeRodId is an index
    // into this order. It needs four rods on each side, so a different count means changing this
    // list too.
    allRods = {playerRods[0],
               playerRods[1],
               opponentRods[3],
               playerRods[2],
               opponentRods[2],
               playerRods[3],
               opponentRods[1],
               opponentRods[0]};
}

Rod* Table::AddRod(bool isPlayer,
                   const RodConfiguration& rodConfig,
                   const RodBehaviourConfiguration& behaviour) {
    Rod* rod = GetScene().Instantiate(*rodPrefab, &Node()).GetComponent<Rod>();
    rod->Init(isPlayer, rodConfig, *config, behaviour);
    return rod;
}

void Table::CreateBall(platform::SceneNode* target) {
    // A world position, matching the world placement passed to Instantiate; only x and z are taken
    // from the man, as the height comes from the table.
    const platform::Vec3 at = target->Position();
    platform::SceneNode& node = GetScene().Instantiate(
        *ballPrefab, &Node(), platform::Vec3(at.x, config->height - 0.05f, at.z), Node().Rotation());
    balls.push_back(node.GetComponent<Ball>());
    CameraController::Instance->OnNewBall(&ball()->Node());
}

// Play uses the first ball only. With no ball, at() throws, so callers check balls or Holding
// beforehand.
Ball* Table::ball() const {
    return balls.at(0);
}

// Serves three one-shot requests, each cleared once handled. A rebuild through init reuses the
// stored level, so StartLevel must have run before.
void Table::Update() {
    if (init) {
        Init();
        init = false;
    }
    if (reset) {
        Reset();
        reset = false;
    }
    if (addBall) {
        if (!playerRods.empty()) {
            platform::SceneNode* target = nullptr;
            if (!playerRods[0]->men.empty()) {
                target = &playerRods[0]->men[0]->Node();
            } else if (currentLevelConfig) {
                // A first rod without men: the level's own start man stands in.
                const auto rod = static_cast<size_t>(currentLevelConfig->startRod);
                const auto man = static_cast<size_t>(currentLevelConfig->startMan);
                if (rod < playerRods.size() && man < playerRods[rod]->men.size())
                    target = &playerRods[rod]->men[man]->Node();
            }
            if (target) CreateBall(target);
        }
        addBall = false;
    }
}

// ---- Play flow ----

bool Table::Holding() const {
    // The input handlers test this first, because they go on to use both the active rod and
    // ball().
    return possession && activeRod && !balls.empty();
}

// Starts a hold when the ball enters a man on a lowered rod. A player rod receives the ball, while
// an opponent rod ends the level as failed.
void Table::OnBallTouch(Man* man) {
    platform::Log::Line("on ball touch table     possession ", possession);
    // While one rod holds the ball, further touches are ignored, so a hold cannot be taken over
    // midway.
    if (possession || _gameFinished || balls.empty()) return;
    activeRod = man->rod;
    activeRodId = 0;
    for (size_t i = 0; i < allRods.size(); ++i)
        if (allRods[i] == man->rod) activeRodId = static_cast<int>(i);
    Rod* rod = activeRod.Get();
    // Ends the rod's pattern motion, so it does not pull against the reception.
    rod->Stop();
    Ball* b = ball();
    if (!rod->IsPlayer()) {
        b->Stop();
        if (!_gameFinished) EvFailed.Fire(levelId);
        return;
    }
    // Read before SetZ below, which clears it.
    const bool firstContact = b->InitContact();
    CameraController::Instance->SetRod(allRods[static_cast<size_t>(activeRodId)]->objectToFollow);
    possession = true;
    b->Stop();
    b->SetZ(rod->Node().LocalPosition().z);
    const float M = man->X() + rod->X();
    const float B = b->X();
    // The gap from ball to man, lengthened by half a ball and 0.02. With M = 0.3, B = 0.2 and a
    // width of 0.06 it is 0.1 + 0.05 = 0.15; with the man on the other side, -0.15.
    const float deltaX = (M - B) + Sign(M - B) * (0.02f + b->Width() * 0.5f);
    // The callback checks ball and rod again, as either may be gone by the time it runs. It passes
    // the ball on at once unless this is the first rod, the player is aiming, or it is the opening
    // contact of a level without startWithPass.
    rod->ReceiveBall(
        deltaX,
        [this, firstContact](float angle) {
            platform::Log::Line("receive ball callback aiming ", aiming);
            if (balls.empty() || !activeRod) return;
            if (activeRodId > 0 && (!firstContact || currentLevelConfig->startWithPass) && !aiming)
                ball()->OnKick(angle, -1);
            activeRod->SetRodActive(ball());
        },
        M > B);
    EvRodActive.Fire(rod);
    if (!balls.empty()) DirectionVisualiser::Instance->SetTarget(&ball()->Node());
}

void Table::OnMouseDownListener() {
    if (_gameFinished || !Holding()) return;
    aiming = true;
    Ball* b = ball();
    platform::Log::Line("aiming  ball direction ", b->Direction());
    // Stored before Stop zeroes the velocity it is read from; the release handler uses it to
    // choose the side of the reception.
    ballMovement = b->Direction();
    if (ballMovement != 0) b->Stop();
    CameraController::Instance->SetBall(&b->Node());
    Rod* rod = allRods[static_cast<size_t>(activeRodId)];
    // Prepares the slide that later OnAiming calls advance.
    rod->TrackBall(b, true);
    // TrackBall cancels a raise under way and leaves a rod already past 30 degrees where it is;
    // this call completes the raise.
    rod->Up(true);
}

void Table::OnAiming() {
    if (!Holding()) return;
    allRods[static_cast<size_t>(activeRodId)]->TrackBall(ball(), false);
}

// Ends aiming without a kick: the camera returns to the rod, which receives the ball again. A ball
// that has never been kicked is left as it is.
void Table::OnMouseReleaseListener() {
    if (!Holding()) return;
    aiming = false;
    CameraController::Instance->SetRod(allRods[static_cast<size_t>(activeRodId)]->objectToFollow);
    Ball* b = ball();
    if (!b->Kicked()) return;
    // The offset points against the ball's earlier roll: with a width of 0.06, a ball that moved
    // toward +x gives -0.05 and one that moved toward -x gives 0.05.
    activeRod->ReceiveBall(
        Sign(static_cast<float>(-ballMovement)) * (0.02f + b->Width() * 0.5f),
        [this](float angle) {
            if (!aiming && !balls.empty()) ball()->OnKick(angle, -1);
        },
        ballMovement < 0);
}

void Table::OnKick(float angle) {
    platform::Log::Line("on kick table     possession ", possession);
    if (!Holding()) return;
    aiming = false;
    Ball* b = ball();
    b->Stop();
    CameraController::Instance->SetFreeBall(&b->Node());
    // The first callback pushes the ball and the second ends the hold. Possession lasts until the
    // second, so touches during the swing do not start a new reception.
    activeRod->KickBall(
        [this, angle] {
            if (!balls.empty()) ball()->OnKick(angle, PlayerProgress::CurrentKickPower());
        },
        [this] {
            if (activeRod) activeRod->SetRodInactive();
            possession = false;
        });
}

void Table::OnGoal(bool isPlayer) {
    if (_gameFinished) return;
    // The flag names whose goal it is, so true means the player conceded and the level is failed.
    if (isPlayer)
        EvFailed.Fire(levelId);
    else
        EvComplete.Fire(levelId);
}

void Table::OnEnemyWall() {
    // The ball is halted even after the result is decided; only the signal depends on the match
    // still being open.
    if (!balls.empty()) ball()->Stop();
    if (!_gameFinished) EvFailed.Fire(levelId);
}
