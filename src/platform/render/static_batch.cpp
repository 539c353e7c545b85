/*
 * Hashes what the gathered parts look like and rebuilds one world-space vertex and index buffer
 * when that hash changes. Begin resets the hash, Add folds a part into it, and End compares it
 * with mergedHash_ and, on a difference, runs Merge on the CPU and then Upload to the GPU. The
 * calls must come in that order, and the renderers must live until End, since Merge reads them
 * through the raw pointers that Add stored. Upload and ReleaseGl need the GL context current.
 */
#include "platform/render/static_batch.h"

#include <algorithm>

#include "platform/graphics/mesh_renderer.h"

namespace platform {

namespace render {
namespace {

// Position, normal, colour, shading hints (gloss, unlit, additive, 0).
constexpr int kFloatsPerVertex = 14;
constexpr uint64_t kFnvOffset = 1469598103934665603ull, kFnvPrime = 1099511628211ull;

// Xor, then a multiply that wraps at 64 bits, so the order of the bytes matters: the same parts
// added in another order count as a change.
uint64_t Mix(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h;
}

// Hashes the object's raw bytes, so T must have no padding, whose contents could differ between
// equal values. A pointer is hashed by its address, not by what it points to.
template <class T>
uint64_t MixValue(uint64_t h, const T& value) {
    return Mix(h, &value, sizeof value);
}

}  // namespace

StaticBatch::StaticBatch() {
    parts_.reserve(256);
}

StaticBatch::~StaticBatch() {
    ReleaseGl();
}

void StaticBatch::Begin() {
    parts_.clear();
    hash_ = kFnvOffset;
}

void StaticBatch::Add(const MeshRenderer& renderer, const Mat4& world) {
    parts_.push_back({&renderer, world, 0});
    const Mesh* mesh = renderer.mesh.get();
    const Material* material = renderer.material.get();
    hash_ = MixValue(hash_, mesh);
    hash_ = MixValue(hash_, mesh->version);
    hash_ = MixValue(hash_, material);
    hash_ = MixValue(hash_, material->color);
    hash_ = MixValue(hash_, material->gloss);
    hash_ = MixValue(hash_, material->unlit);
    hash_ = MixValue(hash_, material->additive);
    hash_ = Mix(hash_, &world[0][0], sizeof(float) * 16);
}

// The view is not part of the hash: a camera that moves alone causes no merge, and the parts keep
// the order of the last one. uploaded_ is tested too because ReleaseGl leaves mergedHash_ as it
// was.
void StaticBatch::End(const Mat4& view) {
    if (hash_ == mergedHash_ && uploaded_) return;
    Merge(view);
    Upload();
    mergedHash_ = hash_;
    // The buffer has them now; a new context merges again from the parts.
    std::vector<float>().swap(vertices_);
    std::vector<uint32_t>().swap(indices_);
}

GpuMesh* StaticBatch::Gpu() {
    return gpu_.indexCount > 0 ? &gpu_ : nullptr;
}

void StaticBatch::Merge(const Mat4& view) {
    ++merges_;
    size_t vertexCount = 0, indexCount = 0;
    for (Part& part : parts_) {
        const Mesh& mesh = *part.renderer->mesh;
        vertexCount += mesh.positions.size();
        indexCount += mesh.indices.size();
        Vec3 lo = mesh.positions[0], hi = lo;
        for (const Vec3& p : mesh.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        part.viewZ = (view * part.world * Vec4((lo + hi) * 0.5f, 1)).z;
    }
    // The view looks down negative z, so the larger z is nearer: a part at -2 comes before one at
    // -10. The stable sort keeps equal depths in the order they were added.
    std::stable_sort(
        parts_.begin(), parts_.end(), [](const Part& a, const Part& b) { return a.viewZ > b.viewZ; });
    meshes_.clear();
    materials_.clear();
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(vertexCount * kFloatsPerVertex + 12);  // and the identity's rows
    indices_.reserve(indexCount);
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Part& part : parts_) {
        const Mesh& mesh = *part.renderer->mesh;
        const Material& material = *part.renderer->material;
        const glm::mat3 linear(part.world);
        // Normals by the cofactor matrix, as the instanced path does in its shader.
        glm::mat3 normalMatrix(glm::cross(linear[1], linear[2]),
                               glm::cross(linear[2], linear[0]),
                               glm::cross(linear[0], linear[1]));
        // A flat part is kept: scaled by (1, 1, 0) it still has one cofactor column of length 1.
        // Scaled by (1, 0, 0), all three are zero.
        if (glm::length(normalMatrix[0]) + glm::length(normalMatrix[1]) + glm::length(normalMatrix[2]) <
            1e-12f)
            continue;  // squashed to a line or a point: nothing to see
        const bool mirrors = glm::determinant(linear) < 0;
        // The cofactor matrix carries the determinant's sign. For a scale of (-1, 1, 1) it is
        // diag(1, -1, -1), and negating it gives diag(-1, 1, 1), which turns the normals the right
        // way out.
        if (mirrors) normalMatrix = -normalMatrix;
        meshes_.push_back(part.renderer->mesh);
        materials_.push_back(part.renderer->material);
        // Mesh indices count from the part's own first vertex, so they are shifted by the vertices
        // already merged: 1400 floats make a base of 100.
        const auto base = static_cast<uint32_t>(vertices_.size() / kFloatsPerVertex);
        const float look[8] = {material.color.r,
                               material.color.g,
                               material.color.b,
                               material.color.a,
                               material.gloss,
                               material.unlit ? 1.0f : 0.0f,
                               material.additive ? 1.0f : 0.0f,
                               0};
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const Vec3 p(part.world * Vec4(mesh.positions[i], 1));
            const Vec3 n = normalMatrix * (i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            vertices_.insert(vertices_.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
            vertices_.insert(vertices_.end(), look, look + 8);
        }
        // A mirroring pose turns its faces' winding: turned back here, so one front face serves all.
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            indices_.push_back(base + mesh.indices[t]);
            indices_.push_back(base + mesh.indices[mirrors ? t + 2 : t + 1]);
            indices_.push_back(base + mesh.indices[mirrors ? t + 1 : t + 2]);
        }
    }
    gpu_.centre = lo.x <= hi.x ? (lo + hi) * 0.5f : Vec3(0);
    gpu_.radius = lo.x <= hi.x ? glm::length(hi - lo) * 0.5f : 0;
    gpu_.lo = lo;
    gpu_.hi = hi;
}

void StaticBatch::Upload() {
    // Set for an empty batch as well, or End would merge again each frame while there is nothing
    // to draw.
    uploaded_ = true;
    if (indices_.empty()) {
        gpu_.indexCount = 0;
        return;
    }
    if (!gpu_.vao) {
        glGenVertexArrays(1, &gpu_.vao);
        glGenBuffers(1, &gpu_.vbo);
        glGenBuffers(1, &gpu_.ebo);
        glBindVertexArray(gpu_.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu_.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_.ebo);
        constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
        auto attribute = [](GLuint index, GLint components, size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index,
                                  components,
                                  GL_FLOAT,
                                  GL_FALSE,
                                  stride,
                                  reinterpret_cast<void*>(offset * sizeof(float)));
        };
        attribute(0, 3, 0);
        attribute(1, 3, 3);
        attribute(kLookAttribute, 4, 6);
        attribute(kLookAttribute + 1, 4, 10);
    } else {
        glBindVertexArray(gpu_.vao);
        // The vertex array remembers its element buffer but not the GL_ARRAY_BUFFER binding, which
        // glBufferData and the pointers below need.
        glBindBuffer(GL_ARRAY_BUFFER, gpu_.vbo);
    }
    // Already in world space: the model rows are the identity's, read once per instance from
    // the buffer's tail.
    const size_t identityAt = vertices_.size();
    vertices_.insert(vertices_.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(),
                 GL_STATIC_DRAW);
    vertices_.resize(identityAt);
    // The tail moves with the vertex count, so these pointers are set at each upload: 100 vertices
    // put the rows at floats 1400, 1404 and 1408. The divisor of 1 makes every vertex of the
    // single instance read the same rows.
    for (GLuint row = 0; row < 3; ++row) {
        glEnableVertexAttribArray(kModelAttribute + row);
        glVertexAttribPointer(kModelAttribute + row,
                              4,
                              GL_FLOAT,
                              GL_FALSE,
                              0,
                              reinterpret_cast<void*>((identityAt + row * 4) * sizeof(float)));
        glVertexAttribDivisor(kModelAttribute + row, 1);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu_.indexCount = static_cast<GLsizei>(indices_.size());
    gpu_.instanced = false;
}

// Clearing uploaded_ makes the next End merge even if the hash still matches. With the names
// zeroed, a second call, such as the destructor's, deletes nothing.
void StaticBatch::ReleaseGl() {
    if (gpu_.vao) {
        glDeleteVertexArrays(1, &gpu_.vao);
        glDeleteBuffers(1, &gpu_.vbo);
        glDeleteBuffers(1, &gpu_.ebo);
    }
    gpu_.vao = gpu_.vbo = gpu_.ebo = 0;
    gpu_.indexCount = 0;
    uploaded_ = false;
}

}  // namespace render

}  // namespace platform
