// Bends the stretch band: a parabolic dent under the finger that flattens to the band's edges.
#pragma once

#include "platform/core/math.h"
#include "platform/deform/mesh_deformation.h"

class TouchVisualizerDeformer : public platform::MeshDeformer {
public:
    /// Vertices per batch of the parallel-for.
    static constexpr int kBatchSize = 64;

    /// The per-vertex work; each index reads and writes only its own vertex.
    struct OffsetJob {
        platform::Vec3 offset;
        platform::Vec3* vertices;

        void Execute(int index) const;
    };

    /// x: the finger's column in the mesh's local x; y: how far the top edge is pulled down there; z: 0.
    platform::Vec3 offset{0};

    DataFlags RequiredDataFlags() const override { return DataFlags::Vertices; }
    platform::JobHandle ProcessMesh(platform::MeshData& data, platform::JobHandle dependency) override;
};
