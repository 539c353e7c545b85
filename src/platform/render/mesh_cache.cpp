#include "platform/render/mesh_cache.h"

#include <algorithm>

namespace platform {

namespace render {
namespace {
constexpr int kFloatsPerVertex = 8;  // position, normal, uv

/// The mesh's vertices interleaved into `out`, and its bounds into `gpu`.
void Interleave(const Mesh& mesh, std::vector<float>& out, GpuMesh& gpu) {
    const size_t n = mesh.positions.size();
    out.resize(n * kFloatsPerVertex);
    Vec3 lo = mesh.positions[0], hi = mesh.positions[0];
    for (size_t i = 0; i < n; ++i) {
        float* v = &out[i * kFloatsPerVertex];
        const Vec3 p = mesh.positions[i];
        const Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = nrm.x, v[4] = nrm.y, v[5] = nrm.z;
        v[6] = uv.x, v[7] = uv.y;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    gpu.lo = lo;
    gpu.hi = hi;
    gpu.centre = (lo + hi) * 0.5f;
    gpu.radius = glm::length(hi - lo) * 0.5f;
}

/// Binds the mesh's vertex array and vertex buffer, making them (with its attributes) the
/// first time.
void BindVertexArray(GpuMesh& gpu) {
    if (gpu.vao) {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        return;
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // The instance attributes: their buffer and offsets are pointed at before each draw.
    for (GLuint a = kModelAttribute; a < kModelAttribute + kInstanceAttributes; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

/// Fills the bound `target` buffer with `count` items: in place when it holds that many
/// already, else in a new store.
void Fill(GLenum target, const void* data, size_t count, size_t itemBytes, size_t& capacity) {
    const auto bytes = static_cast<GLsizeiptr>(count * itemBytes);
    if (count == capacity) {
        glBufferSubData(target, 0, bytes, data);
    } else {
        glBufferData(target, bytes, data, GL_DYNAMIC_DRAW);
        capacity = count;
    }
}

}  // namespace

MeshCache::~MeshCache() {
    ReleaseAll();
}

void MeshCache::ReleaseAll() {
    for (auto& [mesh, gpu] : entries_) Release(gpu);
    entries_.clear();
}

// The pointer returned stays valid while other meshes are added, but not past a Collect that finds
// this mesh gone.
GpuMesh* MeshCache::Get(const MeshRef& mesh) {
    if (!mesh || mesh->positions.empty() || mesh->indices.empty()) return nullptr;
    auto it = entries_.find(mesh.get());
    if (it == entries_.end()) {
        it = entries_.emplace(mesh.get(), GpuMesh{}).first;
        it->second.owner = mesh;
        Upload(it->second, *mesh);
    } else if (it->second.owner.expired()) {
        // Checked before the version, because the new mesh may carry the same number as the dead
        // one. The GL objects are reused.
        it->second.owner = mesh;  // a new mesh at a freed mesh's address
        Upload(it->second, *mesh);
    } else if (it->second.version != mesh->version) {
        Upload(it->second, *mesh);
    }
    return &it->second;
}

void MeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    Interleave(mesh, scratch_, gpu);
    BindVertexArray(gpu);
    Fill(GL_ARRAY_BUFFER,
         scratch_.data(),
         mesh.positions.size(),
         kFloatsPerVertex * sizeof(float),
         gpu.vertexCapacity);
    // The element buffer binding belongs to the vertex array, bound above.
    Fill(GL_ELEMENT_ARRAY_BUFFER,
         mesh.indices.data(),
         mesh.indices.size(),
         sizeof(uint32_t),
         gpu.indexCapacity);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.version = mesh.version;
    ++uploads_;
}

void MeshCache::Release(GpuMesh& gpu) {
    if (!gpu.vao) return;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
    // Zeroed names make a second Release do nothing.
    gpu = GpuMesh{};
}

}  // namespace render

}  // namespace platform
