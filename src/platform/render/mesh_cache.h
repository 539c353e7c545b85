// GPU copies of meshes: uploaded on first use, again when the mesh's version moves,
// released once the mesh itself is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/graphics/mesh.h"
#include "platform/render/gl_util.h"

namespace platform {

namespace render {

/// Attribute locations of the mesh program beside position (0), normal (1) and uv (2): the
/// model matrix's three rows, then the colour and the shading hints (gloss, unlit, additive).
/// Per instance for a cached mesh, per vertex for a merged one.
constexpr GLuint kModelAttribute = 3;
constexpr GLuint kLookAttribute = 6;
constexpr GLuint kInstanceAttributes = 5;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;
    uint64_t version = 0;
    std::weak_ptr<Mesh> owner;  // expired: the mesh died, its address may be reused
    Vec3 centre{0};             // bounding sphere, for culling and sorting
    float radius = 0;
    Vec3 lo{0}, hi{0};  // bounding box, for where on screen it may draw
    /// Its model rows and look come from the instance stream (false: its own vertices hold them).
    bool instanced = true;
};

class MeshCache {
public:
    MeshCache() { entries_.reserve(256); }
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The GPU copy of this mesh, uploaded if it is new or changed; nullptr for an empty mesh.
    GpuMesh* Get(const MeshRef& mesh);
    /// Frees copies whose mesh no longer exists.
    void Collect();
    /// Frees every copy (the context goes away); each mesh uploads again on its next Get.
    void ReleaseAll();

    /// Uploads done since creation (first uploads and re-uploads).
    uint64_t UploadCount() const { return uploads_; }
    size_t Size() const { return entries_.size(); }

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> entries_;
    std::vector<float> scratch_;  // interleaved vertices, reused between uploads
    uint64_t uploads_ = 0;
};

}  // namespace render

}  // namespace platform
