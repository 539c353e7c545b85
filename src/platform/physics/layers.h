// Named collision layers: colliders carry a layer index, game code compares it by name.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Layers {
public:
    static constexpr int kCount = 32;
    /// Layer 0, the layer of every collider that sets none.
    static constexpr int kDefault = 0;

    /// The layer of this name; a name not seen before takes the next free layer, so
    /// the same name always gives the same layer. -1 (with a warning) once all are taken.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty for an unnamed or out-of-range one.
    static const std::string& LayerToName(int layer);
};

}  // namespace platform
