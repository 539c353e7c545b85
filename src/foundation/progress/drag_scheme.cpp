#include "foundation/progress/drag_scheme.h"

#include "platform/core/scene.h"

bool DragScheme::CurrentIsInverse() {
    // Read once per aim, so a plain search is cheap enough and never goes stale.
    platform::Scene* scene = platform::Scene::Current();
    const DragScheme* scheme = scene ? scene->First<const DragScheme>() : nullptr;
    return scheme && scheme->InverseDrag();
}
