// The aim angle of the kick being prepared, clamped, shown as a row of markers from the ball.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"
#include "platform/core/template.h"

class DirectionVisualiser : public platform::Component {
public:
    /// The scene's visualiser, set on creation.
    static inline DirectionVisualiser* Instance = nullptr;

    /// Largest aim angle either way, in degrees.
    float kickMaxAngle = 65;
    /// One marker of the row.
    const platform::Template* pointerPrefab = nullptr;
    /// Length of the row in local units.
    float distance = 0;
    /// Spacing between neighbouring markers.
    float gaps = 0;
    /// Uniform scale of every marker.
    float scale = 0;
    /// Request: rebuild the markers on the next frame.
    bool update = false;

    float CurrentAngle() const { return currentAngle; }
    const std::vector<platform::SceneNode*>& Pointers() const { return pointers; }

    /// Lays the markers out along local z; does not clear earlier ones.
    void Init();
    /// The row starts at this node, moved there at once.
    void SetTarget(platform::SceneNode* target);
    /// Adds to the angle and clamps the sum to +-kickMaxAngle.
    void AddAngle(float delta);
    /// Sets the angle without a clamp.
    void SetAngle(float angle);
    void UpdateVisual();
    void Show();
    /// Resets the angle to 0 and hides the row.
    void Hide();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float currentAngle = 0;
    platform::Ref<platform::SceneNode> target;
    std::vector<platform::SceneNode*> pointers;  // children of this node: they die with it
};
