#include "autoplay/table_view.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_node.h"
#include "platform/physics/box_collider.h"
#include "presentation/direction_visualiser.h"
#include "rods/rod.h"
#include "table/ball.h"
#include "table/coin.h"
#include "table/man.h"
#include "table/table.h"

namespace autoplay {
namespace {

/// A turn this close to upright still reaches the floor (the men's reach clears it past 45).
constexpr float kLoweredTurn = 30;

/// The x extent of a solid box on a node, in its parent's axes.
bool BoxExtentX(const SceneNode* node, float& minX, float& maxX) {
    if (!node) return false;
    const auto* box = node->GetComponent<BoxCollider>();
    if (!box) return false;
    const float c = node->LocalPosition().x + box->center.x;
    minX = c - box->size.x * 0.5f;
    maxX = c + box->size.x * 0.5f;
    return true;
}

float SignedTurn(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

const RodView* TableView::Holder() const {
    for (const RodView& r : rods)
        if (r.isPlayer && r.holding) return &r;
    return nullptr;
}

void ObserveTable(const Scene& scene, TableView& out) {
    out.valid = false;
    out.rods.clear();
    out.coins.clear();
    const Table* table = scene.FindFirst<Table>();
    if (!table || !table->IsActiveAndEnabled() || table->Balls().empty()) return;
    const Ball* ball = table->Balls().front();
    if (!ball || !ball->IsAlive()) return;
    out.ball = ball;
    out.ballPosition = ball->Node().LocalPosition();
    out.ballRadius = ball->Width() * 0.5f;

    // The walls and the mouth, as built under the table.
    const SceneNode& tableNode = table->Node();
    float lo = 0, hi = 0;
    if (BoxExtentX(tableNode.FindChild("sideWallMinusX"), lo, hi)) out.wallMinX = hi;
    if (BoxExtentX(tableNode.FindChild("sideWallPlusX"), lo, hi)) out.wallMaxX = lo;
    if (const SceneNode* wall = tableNode.FindChild("opponentEndWall")) {
        const float thickness = wall->FindChild("left") && wall->FindChild("left")->GetComponent<BoxCollider>()
                                    ? wall->FindChild("left")->GetComponent<BoxCollider>()->size.z
                                    : 0.0f;
        out.goalZ = wall->LocalPosition().z - thickness * 0.5f;
        if (BoxExtentX(wall->FindChild("left"), lo, hi)) out.mouthMinX = hi;
        if (BoxExtentX(wall->FindChild("right"), lo, hi)) out.mouthMaxX = lo;
    }
    if (const SceneNode* goal = tableNode.FindChild("opponentGoal"))
        if (const auto* box = goal->GetComponent<BoxCollider>())
            out.goalDepthZ = goal->LocalPosition().z + box->center.z - box->size.z * 0.5f;

    for (const Rod* rod : table->AllRods()) {
        if (!rod || rod->men.empty()) continue;
        RodView v;
        v.rod = rod;
        v.isPlayer = rod->IsPlayer();
        const auto& side = v.isPlayer ? table->PlayerRods() : table->OpponentRods();
        for (size_t i = 0; i < side.size(); ++i)
            if (side[i] == rod) v.sideIndex = static_cast<int>(i);
        v.z = rod->Node().LocalPosition().z;
        const SceneNode* container = rod->men.front()->Node().Parent();
        v.shift = container->LocalPosition().x;
        v.lowered = std::fabs(SignedTurn(container->LocalEulerAngles().x)) < kLoweredTurn;
        if (const SceneNode* markers = rod->Node().FindChild("separatorsContainer")) v.holding = markers->ActiveSelf();
        for (const Man* man : rod->men) v.men.push_back(man->Node().LocalPosition().x);
        if (const auto* reach = rod->men.front()->Node().GetComponent<BoxCollider>())
            out.manHalfWidth = reach->size.x * 0.5f;
        out.rods.push_back(std::move(v));
    }

    if (const SceneNode* extras = tableNode.FindChild("additionalObjects")) {
        std::vector<Coin*> coins;
        extras->GetComponentsInChildren(coins);
        for (const Coin* coin : coins) {
            // A collected coin loses its shadow at once, then shrinks away.
            if (coin->shadow && !coin->shadow->ActiveSelf()) continue;
            out.coins.push_back(tableNode.InverseTransformPoint(coin->Node().Position()));
        }
    }
    out.aimShown = DirectionVisualiser::Instance && DirectionVisualiser::Instance->Node().ActiveSelf();
    out.valid = true;
}

}  // namespace autoplay
