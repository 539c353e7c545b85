/*
 * Hands out layer numbers in the order names are first asked for, from one table shared by the
 * whole process and searched only over its used part. Index 0 belongs to "Default" from the start.
 */
#include "platform/physics/layers.h"

#include <array>

#include "platform/core/log.h"

namespace platform {

namespace {

struct Table {
    std::array<std::string, Layers::kCount> names{"Default"};
    int used = 1;
};

Table& Names() {
    static Table table;
    return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    Table& t = Names();
    for (int i = 0; i < t.used; ++i)
        if (t.names[static_cast<size_t>(i)] == name) return i;
    if (t.used == kCount) {
        Log::Warning("Layers: no free layer for \"", name, "\"");
        return -1;
    }
    t.names[static_cast<size_t>(t.used)] = name;
    // The first new name gets 1, and used becomes 2.
    return t.used++;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    const Table& t = Names();
    return layer >= 0 && layer < t.used ? t.names[static_cast<size_t>(layer)] : none;
}

}  // namespace platform
