// Rod: data, construction of the node tree, appearance operations and lifetime.
#include "match/rods/rod.h"

#include "config/rod_configuration.h"
#include "config/table_configuration.h"
#include "foundation/utils/transform_ext.h"
#include "match/table/man.h"
#include "platform/core/scene.h"
#include "platform/core/scene_node.h"
#include "platform/graphics/material.h"

namespace {

/// An empty child node, reset to its parent's origin.
platform::SceneNode& CreateContainer(platform::Scene& scene, const char* name, platform::SceneNode& parent) {
    platform::SceneNode& node = scene.CreateNode(name, &parent);
    ExtensionMethods::ResetTransformation(node);
    return node;
}

platform::Vec3 WithX(platform::Vec3 v, float x) {
    return platform::Vec3(x, v.y, v.z);
}

}  // namespace

void Rod::Awake() {
    animationIds.reserve(8);  // a warm frame of juggling allocates nothing
    // These signals belong to the class Man, not to one man, so the handlers compare man->rod with
    // this before they act.
    platform::SubscribeBound(Man::EvPreCollide, this, [this](Man* man) { OnPreCollide(man); });
    platform::SubscribeBound(Man::EvBallTouch, this, [this](Man* man) { OnBallTouch(man); });
}

void Rod::OnDestroy() {
    StopAniamtion();
    // The pattern motion is not among the tracked tweens that StopAniamtion cancels, so it needs
    // its own cancel.
    Tweens().Cancel(movementAnimationId);
}

platform::TweenEngine& Rod::Tweens() const {
    return GetScene().Tweens();
}

void Rod::Init(bool isPlayer_,
               const RodConfiguration& config_,
               const TableConfiguration& tableConfig_,
               const RodBehaviourConfiguration& behaviourConfig_) {
    isPlayer = isPlayer_;
    appearance = isPlayer ? &tableConfig_.playerRodAppearance : &tableConfig_.opponentRodAppearance;
    config = &config_;
    behaviourConfig = &behaviourConfig_;
    tableWidth = tableConfig_.width;
    tableConfig = &tableConfig_;
    menScale = tableConfig_.menScale;
    // An invisible rod keeps its configuration but gets no containers or men; X() then gives 0 and
    // ShadowOf gives nullptr.
    if (behaviourConfig->invisible) return;
    UpdateAppearance();
    SetBehaviour();
}

// The containers come first because the men, shadows, separators, bar and handle are created under
// them.
void Rod::UpdateAppearance() {
    CreateContainers();
    PlaceMen();
    AddPlugs();
    AddRodAndHandle();
}

void Rod::CreateContainers() {
    platform::Scene& scene = GetScene();
    platform::SceneNode& self = Node();
    // The floor's height measured from the table's height: negative when the floor is the lower of
    // the two, which moves shadows and separators down.
    const float floorOffset = tableConfig->floorHeight - tableConfig->height;
    rodManContainer = &CreateContainer(scene, "rodManContainer", self);
    shadowsContainer = &CreateContainer(scene, "shadowsContainer", self);
    shadowsContainer->SetLocalPosition(platform::Vec3(0, floorOffset, tableConfig->shadowZOffset));
    separatorsContainer = &CreateContainer(scene, "separatorsContainer", self);
    separatorsContainer->SetLocalPosition(platform::Vec3(0, floorOffset, 0));
    // Hidden until SetRodActive shows them.
    separatorsContainer->SetActive(false);
    objectToFollow = &CreateContainer(scene, "objectToFollow", self);
}

/// The men spread over the rod's share of the table, each with its shadow, and a separator
/// between each two.
void Rod::PlaceMen() {
    platform::Scene& scene = GetScene();
    const float W = tableWidth;
    const float w = config->width;
    const int n = config->menAmount;
    // With W 1, w 0.6 and four men the spacing is 0.2 and the men stand at -0.3, -0.1, 0.1 and
    // 0.3. A single man has no gap to divide by and stands at 0.
    const float spacing = n > 1 ? W * w / static_cast<float>(n - 1) : 0.0f;
    const float zScale = isPlayer ? menScale : -menScale;
    for (int i = 0; i < n; ++i) {
        const float x = spacing == 0 ? 0.0f : -W * w / 2 + spacing * static_cast<float>(i);
        platform::SceneNode& manNode = scene.Instantiate(*appearance->manPrefab, rodManContainer);
        Man* man = manNode.GetComponent<Man>();
        // Men are added by increasing x, which GetCurrentManId relies on when it stops at the
        // first man beyond the ball.
        men.push_back(man);
        manNode.SetLocalPosition(platform::Vec3(x, 0, 0));
        manNode.SetLocalScale(platform::Vec3(menScale, menScale, zScale));
        man->Init(this);

        // One shadow per man in the same order, so that ShadowOf can use a man's index as the
        // child index.
        platform::SceneNode& shadow = scene.Instantiate(*tableConfig->shadowPrefab, shadowsContainer);
        shadow.SetLocalPosition(platform::Vec3(x, 0, 0));

        if (i > 0) {
            const float a = men[static_cast<size_t>(i - 1)]->X();
            const float b = men[static_cast<size_t>(i)]->X();
            platform::SceneNode& separator =
                scene.Instantiate(*tableConfig->separatorPrefab, separatorsContainer);
            separator.SetLocalPosition(platform::Vec3(a + (b - a) * 0.5f, 0, 0));
        }
    }
}

/// A plug where the rod passes through each side wall, the left one mirrored.
void Rod::AddPlugs() {
    platform::Scene& scene = GetScene();
    platform::SceneNode& self = Node();
    // Half of PLUG_OFFSET falls on each side. The plugs hang on the rod's own node, not on
    // rodManContainer, so they stay at the walls while the men slide.
    const float plugX = (tableWidth + PLUG_OFFSET) * 0.5f;
    platform::SceneNode& plug0 = scene.Instantiate(*appearance->tablePlugPrefab, &self);
    plugs.push_back(&plug0);
    plug0.SetLocalPosition(platform::Vec3(-plugX, 0, 0));
    plug0.SetLocalScale(WithX(plug0.LocalScale(), -plug0.LocalScale().x));
    plug0.SetActive(true);
    platform::SceneNode& plug1 = scene.Instantiate(*appearance->tablePlugPrefab, &self);
    plugs.push_back(&plug1);
    plug1.SetLocalPosition(platform::Vec3(plugX, 0, 0));
    plug1.SetActive(true);
}

/// The bar, as long as the men's travel and the table together, and its handle on the owner's
/// side.
void Rod::AddRodAndHandle() {
    platform::Scene& scene = GetScene();
    const float W = tableWidth;
    // The travel is what the men's spread and one man's width leave free. With W 1, config width
    // 0.6 and a man 0.02 wide it is 0.38: at a shift of 0.19 the last man's centre is at 0.49 and
    // his side just meets the wall at 0.5.
    rodMovementWidth = W - W * config->width - MAN_WIDTH;
    // The extra length keeps the bar across the whole table at either end of the travel: 1.38 long
    // and shifted by 0.19, it still reaches from -0.5 to 0.88.
    rodWidth = rodMovementWidth + W;

    rod = &scene.Instantiate(*appearance->rodPrefab, rodManContainer);
    // Replaces the prefab's x scale and keeps its y and z; a bar of 1.38 gets 1.38 / 1.88, about
    // 0.73.
    rod->SetLocalScale(WithX(rod->LocalScale(), rodWidth / DEFAULT_ROD_WIDTH));

    handle = &scene.Instantiate(*appearance->handlePrefab, rodManContainer);
    // Puts the handle's origin 0.05 beyond the bar's end, half of HANDLE_OFFSET. Being under
    // rodManContainer, it slides and turns with the men.
    const float handleX = (rodWidth + HANDLE_OFFSET) * 0.5f;
    if (isPlayer) {
        handle->SetLocalPosition(platform::Vec3(handleX, 0, 0));
    } else {
        handle->SetLocalPosition(platform::Vec3(-handleX, 0, 0));
        handle->SetLocalScale(WithX(handle->LocalScale(), -handle->LocalScale().x));
    }
}

void Rod::SetMenScale(float scale, bool withAnimation) {
    // The z sign must match the one PlaceMen gave, or an opponent's men would flip when rescaled.
    const platform::Vec3 s(scale, scale, isPlayer ? scale : -scale);
    for (Man* man : men) man->SetScale(s, withAnimation);
}

void Rod::UpdateShadowPosition(float /*x*/) {
    // Only x is copied, so the floor offset and shadowZOffset set in CreateContainers survive.
    shadowsContainer->SetLocalPosition(
        WithX(shadowsContainer->LocalPosition(), rodManContainer->LocalPosition().x));
}

void Rod::UpdateSeparatorsAlpha(float value) {
    platform::Material& material = *tableConfig->separatorMaterial;
    material.color.a = value;
}

float Rod::X() const {
    return rodManContainer ? rodManContainer->LocalPosition().x : 0.0f;
}

platform::SceneNode* Rod::ShadowOf(size_t i) const {
    // The container is null on an invisible rod, so it is tested before its children are counted.
    if (!shadowsContainer || i >= static_cast<size_t>(shadowsContainer->ChildCount())) return nullptr;
    return shadowsContainer->GetChild(static_cast<int>(i));
}
