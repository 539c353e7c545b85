#include "platform/render/mesh_cache.h"

#include <algorithm>

namespace platform {

namespace render {
namespace {
constexpr int kFloatsPerVertex = 8;  // position, normal, uv
}

MeshCache::~MeshCache() {
    ReleaseAll();
}

void MeshCache::ReleaseAll() {
    for (auto& [mesh, gpu] : entries_) Release(gpu);
    entries_.clear();
}

GpuMesh* MeshCache::Get(const MeshRef& mesh) {
    if (!mesh || mesh->positions.empty() || mesh->indices.empty()) return nullptr;
    auto it = entries_.find(mesh.get());
    if (it == entries_.end()) {
        it = entries_.emplace(mesh.get(), GpuMesh{}).first;
        it->second.owner = mesh;
        Upload(it->second, *mesh);
    } else if (it->second.owner.expired()) {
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
    const size_t n = mesh.positions.size();
    scratch_.resize(n * kFloatsPerVertex);
    Vec3 lo = mesh.positions[0], hi = mesh.positions[0];
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * kFloatsPerVertex];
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

    if (!gpu.vao) {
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
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    // Same size: overwrite in place; otherwise reallocate the store.
    const auto vertexBytes = static_cast<GLsizeiptr>(scratch_.size() * sizeof(float));
    if (n == gpu.vertexCapacity) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, scratch_.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, scratch_.data(), GL_DYNAMIC_DRAW);
        gpu.vertexCapacity = n;
    }
    // The element buffer binding belongs to the VAO, bound above.
    const auto indexBytes = static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t));
    if (mesh.indices.size() == gpu.indexCapacity) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, mesh.indices.data());
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, mesh.indices.data(), GL_DYNAMIC_DRAW);
        gpu.indexCapacity = mesh.indices.size();
    }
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
    gpu = GpuMesh{};
}

}  // namespace render

}  // namespace platform
