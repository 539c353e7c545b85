// Opaque meshes that stay put, merged in world space into one vertex buffer drawn in one call
// whatever their materials: each vertex carries its material's colour and shading hints. The
// parts are gathered every frame and compared by a hash of what shows (mesh, version, pose,
// material); any difference merges again, so a part that moves after all still shows right.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/render/mesh_cache.h"

namespace platform {

class MeshRenderer;

namespace render {

class StaticBatch {
public:
    StaticBatch();
    ~StaticBatch();
    StaticBatch(const StaticBatch&) = delete;
    StaticBatch& operator=(const StaticBatch&) = delete;

    /// A frame's gathering starts.
    void Begin();
    /// A static renderer with a mesh and an opaque material, at this world matrix.
    void Add(const MeshRenderer& renderer, const Mat4& world);
    /// Ends the gathering: merges and uploads again when the parts differ from those merged.
    /// A merge lays the parts front to back as `view` sees them, the order they would have
    /// been drawn in one by one (coplanar faces then resolve as they did).
    void End(const Mat4& view);
    /// The merged mesh (its vertex array reads the look per vertex), nullptr when empty.
    GpuMesh* Gpu();

    /// Drops the GL objects (a lost context); the next End merges and uploads again.
    void ReleaseGl();
    /// Merges done since creation.
    uint64_t Merges() const { return merges_; }

private:
    struct Part {
        const MeshRenderer* renderer;
        Mat4 world;
        float viewZ;
    };
    void Merge(const Mat4& view);
    /// Parts farthest from the eye first, and how many vertices and indices they hold.
    void SortFarFirst(const Mat4& view, size_t& vertexCount, size_t& indexCount);
    /// One part's vertices in world space and its faces, growing the box lo..hi around them.
    void Append(const Part& part, Vec3& lo, Vec3& hi);
    void Upload();

    std::vector<Part> parts_;  // this frame's
    uint64_t hash_ = 0;
    uint64_t mergedHash_ = 0;
    bool uploaded_ = false;
    // What the merged buffer was made from, held so that no new mesh or material takes the
    // address of one merged (the hash would take it for the old one).
    std::vector<MeshRef> meshes_;
    std::vector<MaterialRef> materials_;
    std::vector<float> vertices_;
    std::vector<uint32_t> indices_;
    GpuMesh gpu_;
    uint64_t merges_ = 0;
};

}  // namespace render

}  // namespace platform
