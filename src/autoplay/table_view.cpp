#include "autoplay/table_view.h"

#include <cmath>
#include <typeinfo>

#include "match/presentation/direction_visualiser.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/coin.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/core/scene_node.h"
#include "platform/physics/box_collider.h"

namespace autoplay {
namespace {

/// A turn this close to upright still reaches the floor (the men's reach clears it past 45).
constexpr float kLoweredTurn = 30;

/// The x extent of a solid box on a node, in its parent's axes.
bool BoxExtentX(const platform::SceneNode* node, float& minX, float& maxX) {
    if (!node) return false;
    const auto* box = node->GetComponent<platform::BoxCollider>();
    if (!box) return false;
    const float c = node->LocalPosition().x + box->center.x;
    minX = c - box->size.x * 0.5f;
    maxX = c + box->size.x * 0.5f;
    return true;
}

float SignedTurn(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

const RodView* TableView::Holder() const {
    for (const RodView& r : rods)
        if (r.isPlayer && r.holding) return &r;
    return nullptr;
}

namespace {

/// A named child of the table, found once; searched again only while missing or destroyed.
const platform::SceneNode* Part(platform::Ref<const platform::SceneNode>& cache,
                                const platform::SceneNode& parent,
                                const char* name) {
    if (!cache) cache = parent.FindChild(name);
    return cache.Get();
}

/// The coins under `node` in the order GetComponentsInChildren gives them. Coin is final, so an
/// exact type test stands in for a dynamic_cast on every component of the subtree, each frame.
void CollectCoins(const platform::SceneNode& node, std::vector<Coin*>& out) {
    if (!node.ActiveInHierarchy()) return;
    for (int i = 0; i < node.ComponentCount(); ++i) {
        platform::Component* c = node.GetComponentAt(i);
        if (c->IsAlive() && typeid(*c) == typeid(Coin)) out.push_back(static_cast<Coin*>(c));
    }
    for (int i = 0; i < node.ChildCount(); ++i) CollectCoins(*node.GetChild(i), out);
}

/// The side walls and the opponent's mouth and goal, as built under the table.
void ObserveWalls(const platform::SceneNode& tableNode, TableView::Lookup& look, TableView& out) {
    float lo = 0, hi = 0;
    if (BoxExtentX(Part(look.sideMinusX, tableNode, "sideWallMinusX"), lo, hi)) out.wallMinX = hi;
    if (BoxExtentX(Part(look.sidePlusX, tableNode, "sideWallPlusX"), lo, hi)) out.wallMaxX = lo;
    if (const platform::SceneNode* wall = Part(look.endWall, tableNode, "opponentEndWall")) {
        const platform::SceneNode* left = Part(look.mouthLeft, *wall, "left");
        const float thickness = left && left->GetComponent<platform::BoxCollider>()
                                    ? left->GetComponent<platform::BoxCollider>()->size.z
                                    : 0.0f;
        out.goalZ = wall->LocalPosition().z - thickness * 0.5f;
        if (BoxExtentX(left, lo, hi)) out.mouthMinX = hi;
        if (BoxExtentX(Part(look.mouthRight, *wall, "right"), lo, hi)) out.mouthMaxX = lo;
    }
    if (const platform::SceneNode* goal = Part(look.goal, tableNode, "opponentGoal"))
        if (const auto* box = goal->GetComponent<platform::BoxCollider>())
            out.goalDepthZ = goal->LocalPosition().z + box->center.z - box->size.z * 0.5f;
}

/// The rods with men, in the table's order.
void ObserveRods(const Table& table, TableView::Lookup& look, TableView& out) {
    // Rod views are refilled in place, so their lists of men keep their room.
    size_t count = 0;
    const auto& all = table.AllRods();
    if (look.markers.size() < all.size()) {
        look.markers.resize(all.size());
        look.markerRods.resize(all.size());
    }
    for (size_t r = 0; r < all.size(); ++r) {
        const Rod* rod = all[r];
        if (!rod || rod->men.empty()) continue;
        if (out.rods.size() <= count) out.rods.emplace_back();
        RodView& v = out.rods[count++];
        v.rod = rod;
        v.isPlayer = rod->IsPlayer();
        v.sideIndex = 0;
        const auto& side = v.isPlayer ? table.PlayerRods() : table.OpponentRods();
        for (size_t i = 0; i < side.size(); ++i)
            if (side[i] == rod) v.sideIndex = static_cast<int>(i);
        v.z = rod->Node().LocalPosition().z;
        const platform::SceneNode* container = rod->men.front()->Node().Parent();
        v.shift = container->LocalPosition().x;
        v.lowered = std::fabs(SignedTurn(container->LocalEulerAngles().x)) < kLoweredTurn;
        if (look.markerRods[r].Get() != rod) {
            look.markerRods[r] = rod;
            look.markers[r].Reset();
        }
        v.holding = false;
        if (const platform::SceneNode* markers = Part(look.markers[r], rod->Node(), "separatorsContainer"))
            v.holding = markers->ActiveSelf();
        v.men.clear();
        for (const Man* man : rod->men) v.men.push_back(man->Node().LocalPosition().x);
        if (const auto* reach = rod->men.front()->Node().GetComponent<platform::BoxCollider>())
            out.manHalfWidth = reach->size.x * 0.5f;
    }
    out.rods.resize(count);
}

}  // namespace

void ObserveTable(const platform::Scene& scene, TableView& out) {
    out.valid = false;
    TableView::Lookup& look = out.lookup;
    // The first active table, as Scene::First gives it; looked up again only when that one goes.
    if (!look.table || !look.table->IsActiveAndEnabled()) {
        look = TableView::Lookup();
        look.table = scene.First<Table>();
    }
    const Table* table = look.table.Get();
    if (!table || !table->IsActiveAndEnabled() || table->Balls().empty()) {
        out.rods.clear();
        return;
    }
    const Ball* ball = table->Balls().front();
    if (!ball || !ball->IsAlive()) {
        out.rods.clear();
        return;
    }
    out.ball = ball;
    out.ballPosition = ball->Node().LocalPosition();
    out.ballRadius = ball->Width() * 0.5f;

    const platform::SceneNode& tableNode = table->Node();
    ObserveWalls(tableNode, look, out);
    ObserveRods(*table, look, out);
    Part(look.extras, tableNode, "additionalObjects");  // for ObserveCoins
    out.aimShown = DirectionVisualiser::Instance && DirectionVisualiser::Instance->Node().ActiveSelf();
    out.valid = true;
}

void ObserveCoins(const TableView& view, std::vector<platform::Vec3>& out, std::vector<Coin*>& scratch) {
    out.clear();
    const Table* table = view.lookup.table.Get();
    const platform::SceneNode* extras = view.lookup.extras.Get();
    if (!view.valid || !table || !extras) return;
    scratch.clear();
    CollectCoins(*extras, scratch);
    for (const Coin* coin : scratch) {
        // A collected coin loses its shadow at once, then shrinks away.
        if (coin->shadow && !coin->shadow->ActiveSelf()) continue;
        out.push_back(table->Node().InverseTransformPoint(coin->Node().Position()));
    }
}

}  // namespace autoplay
