#include "match/presentation/looks/ghost_aim.h"

#include <memory>

#include "config/level_config.h"
#include "match/presentation/looks/tutor_hint.h"
#include "match/table/ball.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"

void GhostAim::Start() {
    row_ = &GetScene().CreateNode("ghostRow", &Node());
    row_->SetActive(false);
    if (!pointerPrefab || gaps <= 0) return;
    // The same markers as the aim row, in a colour of their own that every marker shares.
    std::shared_ptr<platform::Material> faint;
    for (float z = 0; z < distance; z += gaps) {
        platform::SceneNode& marker = GetScene().Instantiate(*pointerPrefab, row_);
        marker.SetLocalPosition(platform::Vec3(0, 0, z));
        marker.SetLocalScale(platform::Vec3(scale));
        marker.SetActive(true);
        if (auto* renderer = marker.GetComponent<platform::MeshRenderer>(); renderer && renderer->material) {
            if (!faint) {
                faint = std::make_shared<platform::Material>(*renderer->material);
                faint->color = color;
            }
            renderer->material = faint;
        }
        markers_.push_back(&marker);
    }
}

bool GhostAim::Shown() const {
    return row_ && row_->ActiveSelf();
}

void GhostAim::LateUpdate() {
    if (!row_) return;
    const Table* table = Table::Instance;
    const LevelConfig* level = table ? table->currentLevelConfig : nullptr;
    const bool ghost = level && level->hint.ghost;
    // The HUD is built after the table. The search walks the scene: only a level with a ghost
    // row makes it.
    if (ghost && !hint) hint = GetScene().First<TutorHint>();
    const TutorHint* waiting = hint.Get();
    const bool wanted = ghost && waiting && waiting->Wanted() && waiting->Node().ActiveInHierarchy() &&
                        !table->Balls().empty();
    row_->SetActive(wanted);
    if (!wanted) return;
    Node().SetPosition(table->Balls()[0]->Node().Position());
    row_->SetLocalEulerAngles(platform::Vec3(0, level->hint.ghostAim, 0));
}
