// The match's templates: ball, man, rod, bar, handle, plug, shadow, separator, coin, the
// direction marker ("pointer") and the stretch band, registered by name for the assets.
#pragma once

#include <memory>

#include "platform/core/template.h"
#include "scene/looks.h"

struct AssetStore;

namespace scene {

/// Names the assets and the table refer to.
namespace names {
constexpr const char* kBall = "ball";
constexpr const char* kMan = "man";
constexpr const char* kRod = "rod";
constexpr const char* kBar = "bar";
constexpr const char* kHandle = "handle";
constexpr const char* kPlug = "plug";
constexpr const char* kShadow = "shadow";
constexpr const char* kSeparator = "separator";
constexpr const char* kCoin = "coin";
constexpr const char* kPointer = "pointer";
constexpr const char* kStretchBand = "stretchBand";
}  // namespace names

/// What the builders read when a template is copied. The templates are registered before the
/// assets load (the loader checks the names), so the store is filled in afterwards.
struct TemplateContent {
    std::shared_ptr<const AssetStore> assets;
    looks::MatchMaterials materials;
    looks::MatchMeshes meshes;
};

/// Registers every match template; each copy reads `content` at the moment it is built.
void RegisterMatchTemplates(platform::TemplateRegistry& registry,
                            std::shared_ptr<const TemplateContent> content);

}  // namespace scene
