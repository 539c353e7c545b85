// A shared render material: a colour with opacity and a few shading hints.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"

namespace platform {

struct Material {
    std::string name;
    Vec4 color{1, 1, 1, 1};
    /// 0 matte, 1 polished (strength of the specular highlight).
    float gloss = 0.3f;
    /// Drawn without lighting (markers, UI-like effects).
    bool unlit = false;
    /// Additive blending (sparks, glows) instead of alpha blending.
    bool additive = false;

    bool IsTransparent() const { return color.a < 0.999f || additive; }
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, Vec4 color, float gloss = 0.3f) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->gloss = gloss;
    return m;
}

}  // namespace platform
