/*
 * Builds triangle meshes for basic solids and flat shapes, and offers helpers to merge, double,
 * place and re-light them. Most curved shapes are laid out around +y as a grid of rows, joined by
 * GridTriangles and finally turned onto the requested axis by Orient. Triangles run
 * counter-clockwise seen from the side their normals face, and the code that combines meshes keeps
 * that rule. Seams and hard edges use separate vertices at the same position, so each side can
 * hold its own normal or texture coordinate. Counts too small to form a shape are raised to a
 * minimum.
 */
#include "platform/graphics/primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/math.h"

namespace platform {

namespace primitives {
namespace {

using math::kPi;

/// Grows one mesh; grids are (nu + 1) x (nv + 1) vertices whose u x v faces outward.
struct Builder {
    MeshRef mesh = std::make_shared<Mesh>();

    // Positions, normals and uvs grow together, so the returned index is valid in all three
    // arrays.
    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        mesh->positions.push_back(p);
        mesh->normals.push_back(n);
        mesh->uvs.push_back(uv);
        return static_cast<uint32_t>(mesh->positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    /// Triangles of a grid whose first vertex is base; flip for grids where u x v faces inward.
    void GridTriangles(uint32_t base, int nu, int nv, bool flip = false) {
        // One row holds nu + 1 vertices. With base 0 and nu = 2 the stride is 3, so the quad at i
        // = 1, j = 0 has corners 1, 2, 4 and 5 and gives triangles (1, 2, 5) and (1, 5, 4).
        const auto stride = static_cast<uint32_t>(nu + 1);
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const uint32_t i00 = base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
                const uint32_t i10 = i00 + 1, i01 = i00 + stride, i11 = i01 + 1;
                if (flip) {
                    Triangle(i00, i11, i10);
                    Triangle(i00, i01, i11);
                } else {
                    Triangle(i00, i10, i11);
                    Triangle(i00, i11, i01);
                }
            }
    }
    uint32_t Next() const { return static_cast<uint32_t>(mesh->positions.size()); }
};

/// Turns a shape built along +y onto the axis (proper rotations keep the winding).
void Orient(Mesh& m, Axis axis) {
    if (axis == Axis::Y) return;
    // Both turns send +y to the positive target axis: (0, 1, 0) becomes (1, 0, 0) for X and (0, 0,
    // 1) for Z. Swapping two coordinates without the sign change would mirror the mesh and turn
    // its triangles inside out.
    auto turn = [axis](Vec3 v) { return axis == Axis::X ? Vec3(v.y, -v.x, v.z) : Vec3(v.x, -v.z, v.y); };
    for (Vec3& p : m.positions) p = turn(p);
    for (Vec3& n : m.normals) n = turn(n);
}

/// Point on the unit circle of the xz plane; angle grows from +x towards -z.
Vec3 Around(float angle) {
    // The minus sign makes the direction of growing angle, crossed with +y, point outward. The
    // grids below rely on it to face outward without flip.
    return {std::cos(angle), 0, -std::sin(angle)};
}

/// Flat cap at height y facing up (+1) or down (-1).
void Cap(Builder& b, float radius, float y, int segments, float facing) {
    // The cap has vertices of its own with a flat normal, so its rim stays a sharp edge against a
    // cylinder's side.
    const uint32_t centre = b.Vertex({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    const uint32_t first = b.Next();
    // The last rim point repeats the first, so the triangle loop can use a + 1 without wrapping
    // round.
    for (int s = 0; s <= segments; ++s) {
        const Vec3 d = Around(2 * kPi * static_cast<float>(s) / static_cast<float>(segments));
        b.Vertex(d * radius + Vec3(0, y, 0), {0, facing, 0}, {0.5f + 0.5f * d.x, 0.5f - 0.5f * d.z});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = first + static_cast<uint32_t>(s);
        // Growing angle runs counter-clockwise seen from above, so a cap that faces down needs the
        // opposite order.
        if (facing > 0)
            b.Triangle(centre, a, a + 1);
        else
            b.Triangle(centre, a + 1, a);
    }
}

struct Face {
    Vec3 n, u, v;  // u x v == n
};
// Because u x v equals n on each row, one corner order winds all six faces outward. A changed row
// must keep that relation.
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// Half extent of the box along a coordinate axis. The absolute value is needed because some face
// axes are negative.
float Along(Vec3 axis, Vec3 half) {
    return std::fabs(glm::dot(axis, half));
}

}  // namespace

MeshRef Box(Vec3 size) {
    Builder b;
    const Vec3 half = size * 0.5f;
    for (const Face& f : kFaces) {
        // For size (2, 4, 6) the +x face gets centre (1, 0, 0), u = (0, 0, -3) and v = (0, 2, 0).
        // Faces share no vertices, so each keeps its flat normal.
        const Vec3 c = f.n * Along(f.n, half), u = f.u * Along(f.u, half), v = f.v * Along(f.v, half);
        const uint32_t base = b.Vertex(c - u - v, f.n, {0, 0});
        b.Vertex(c + u - v, f.n, {1, 0});
        b.Vertex(c + u + v, f.n, {1, 1});
        b.Vertex(c - u + v, f.n, {0, 1});
        b.Triangle(base, base + 1, base + 2);
        b.Triangle(base, base + 2, base + 3);
    }
    return b.mesh;
}

// Lays a grid over each face of the sharp box, then pulls each point to the inner box and pushes
// it out by radius, which rounds edges and corners. Neighbouring faces compute the same positions
// and normals along their common border, so the shading runs on smoothly.
MeshRef RoundedBox(Vec3 size, float radius, int segments) {
    const Vec3 half = size * 0.5f;
    // A radius above the smallest half extent would make inner negative and reverse the bounds of
    // the clamp below.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    const Vec3 inner = half - Vec3(radius);

    // Coordinates across a face: a bevel band at each end and one span between.
    auto coords = [&](float h) {
        std::vector<float> out;
        const float in = h - radius;
        for (int k = 0; k <= segments; ++k)
            out.push_back(-h + radius * static_cast<float>(k) / static_cast<float>(segments));
        // Without a straight span the second band starts where the first ended, so its first point
        // is skipped. For h = 1, radius = 1 and segments = 2 the result is -1, -0.5, 0, 0.5, 1.
        for (int k = in > 1e-6f ? 0 : 1; k <= segments; ++k)
            out.push_back(in + radius * static_cast<float>(k) / static_cast<float>(segments));
        return out;
    };

    Builder b;
    for (const Face& f : kFaces) {
        const std::vector<float> us = coords(Along(f.u, half)), vs = coords(Along(f.v, half));
        const uint32_t base = b.Next();
        for (size_t j = 0; j < vs.size(); ++j)
            for (size_t i = 0; i < us.size(); ++i) {
                const Vec3 p = f.n * Along(f.n, half) + f.u * us[i] + f.v * vs[j];
                // Nearest point of the inner box. For half extents of 1 and radius 0.25, the
                // corner (1, 1, 1) gives q = (0.75, 0.75, 0.75) and ends near 0.894 on each axis.
                const Vec3 q = glm::clamp(p, -inner, inner);
                const Vec3 off = p - q;
                const float len = glm::length(off);
                // With radius 0 the offset has no length, so the face normal stands in and the box
                // stays sharp.
                const Vec3 n = len > 1e-7f ? off / len : f.n;
                const Vec2 uv{static_cast<float>(i) / static_cast<float>(us.size() - 1),
                              static_cast<float>(j) / static_cast<float>(vs.size() - 1)};
                b.Vertex(q + n * radius, n, uv);
            }
        b.GridTriangles(base, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1);
    }
    return b.mesh;
}

MeshRef Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        // Latitude runs from the bottom pole to the top one: rings = 2 gives -90, 0 and 90
        // degrees. A pole row holds segments + 1 vertices at one point, each with its own u.
        const float lat = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const Vec3 n =
                Around(2 * kPi * static_cast<float>(s) / static_cast<float>(segments)) * std::cos(lat) +
                Vec3(0, std::sin(lat), 0);
            b.Vertex(n * radius,
                     n,
                     {static_cast<float>(s) / static_cast<float>(segments),
                      static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    b.GridTriangles(0, segments, rings);
    return b.mesh;
}

MeshRef Cylinder(float radius, float length, int segments, Axis axis, bool caps) {
    segments = std::max(segments, 3);
    Builder b;
    const float h = length * 0.5f;
    for (int row = 0; row <= 1; ++row)
        for (int s = 0; s <= segments; ++s) {
            const Vec3 n = Around(2 * kPi * static_cast<float>(s) / static_cast<float>(segments));
            b.Vertex(n * radius + Vec3(0, row ? h : -h, 0),
                     n,
                     {static_cast<float>(s) / static_cast<float>(segments), float(row)});
        }
    // Only the two side rows exist at this point; the caps add their own vertices and triangles
    // after them.
    b.GridTriangles(0, segments, 1);
    if (caps) {
        Cap(b, radius, h, segments, 1);
        Cap(b, radius, -h, segments, -1);
    }
    Orient(*b.mesh, axis);
    return b.mesh;
}

MeshRef Capsule(float radius, float length, int segments, int rings, Axis axis) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // The length includes both round ends: length 2 and radius 0.5 put the hemisphere centres at
    // +0.5 and -0.5. A length below the diameter gives a plain sphere.
    const float h = std::max(length * 0.5f - radius, 0.0f);
    Builder b;
    // Bottom hemisphere then top; the gap between their equators is the straight part.
    for (int half = 0; half <= 1; ++half)
        for (int r = 0; r <= rings; ++r) {
            const float lat =
                (half ? 0 : -kPi / 2) + kPi / 2 * static_cast<float>(r) / static_cast<float>(rings);
            const float y = half ? h : -h;
            for (int s = 0; s <= segments; ++s) {
                const Vec3 n =
                    Around(2 * kPi * static_cast<float>(s) / static_cast<float>(segments)) * std::cos(lat) +
                    Vec3(0, std::sin(lat), 0);
                const Vec3 p = n * radius + Vec3(0, y, 0);
                // Texture v follows height, not the row number, so the straight part gets its true
                // share. With length 2, a point at y = 0.5 has v = 0.75.
                const float v = length > 0 ? p.y / std::max(length, 1e-6f) + 0.5f : 0.5f;
                b.Vertex(p, n, {static_cast<float>(s) / static_cast<float>(segments), v});
            }
        }
    // Two hemispheres of rings + 1 rows make 2 * rings + 1 bands, the middle one being the
    // straight part.
    b.GridTriangles(0, segments, 2 * rings + 1);
    Orient(*b.mesh, axis);
    return b.mesh;
}

MeshRef Torus(float majorRadius, float minorRadius, int segments, int sides, Axis axis) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    Builder b;
    for (int j = 0; j <= sides; ++j) {
        // Angle around the tube: 0 is the outer equator and 90 degrees the top.
        const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
        for (int i = 0; i <= segments; ++i) {
            const Vec3 radial = Around(2 * kPi * static_cast<float>(i) / static_cast<float>(segments));
            const Vec3 n = radial * std::cos(phi) + Vec3(0, std::sin(phi), 0);
            b.Vertex(radial * majorRadius + n * minorRadius,
                     n,
                     {static_cast<float>(i) / static_cast<float>(segments),
                      static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    b.GridTriangles(0, segments, sides);
    Orient(*b.mesh, axis);
    return b.mesh;
}

MeshRef Disc(float radius, int segments, Axis axis) {
    Builder b;
    // A single cap, visible from the positive side of the axis only; TwoSided adds the back.
    Cap(b, radius, 0, std::max(segments, 3), 1);
    Orient(*b.mesh, axis);
    return b.mesh;
}

MeshRef Grid(int columns, int rows) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    Builder b;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const Vec2 uv{static_cast<float>(c) / static_cast<float>(columns),
                          static_cast<float>(r) / static_cast<float>(rows)};
            // The sheet spans one unit on each side, centred on the origin, whatever the number of
            // cells.
            b.Vertex({uv.x - 0.5f, 0, uv.y - 0.5f}, {0, 1, 0}, uv);
        }
    b.GridTriangles(0, columns, rows, /*flip=*/true);  // +x cross +z faces down
    return b.mesh;
}

MeshRef Ring(
    float innerRadius, float outerRadius, int segments, Axis axis, float startDegrees, float sweepDegrees) {
    segments = std::max(segments, 3);
    Builder b;
    const float start = startDegrees * kPi / 180, sweep = sweepDegrees * kPi / 180;
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 d = Around(start + sweep * u);
        b.Vertex(d * innerRadius, {0, 1, 0}, {u, 0});
        b.Vertex(d * outerRadius, {0, 1, 0}, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Inner and outer vertices alternate, two per step: s = 1 joins 2, 3, 4 and 5. With a
        // positive sweep the triangles face +y, as the normals do.
        const auto in0 = static_cast<uint32_t>(2 * s), out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
        b.Triangle(in0, out0, out1);
        b.Triangle(in0, out1, in1);
    }
    Orient(*b.mesh, axis);
    return b.mesh;
}

// Turns a profile of (radius, height) points around +y. Outward is to the right of the direction
// of travel, so an outer wall must be listed from bottom to top; the reverse order faces inward.
MeshRef Lathe(const std::vector<Vec2>& profile, int segments, Axis axis) {
    segments = std::max(segments, 3);
    Builder b;
    // Too few points give an empty mesh, not a null one.
    if (profile.size() < 2) return b.mesh;
    // Outward normal of the profile segment from point j to j + 1, or none when it has no length.
    auto segmentNormal = [&](size_t j, Vec2& n) {
        const Vec2 t = profile[j + 1] - profile[j];
        const float len = glm::length(t);
        if (len < 1e-7f) return false;
        n = Vec2(t.y, -t.x) / len;
        return true;
    };
    float length = 0;
    for (size_t j = 0; j + 1 < profile.size(); ++j) length += glm::length(profile[j + 1] - profile[j]);
    float along = 0;
    for (size_t j = 0; j < profile.size(); ++j) {
        // Sums the unit normals of the segments on both sides, so corners are shaded smoothly.
        // Where nothing usable remains, as when the profile doubles straight back, the normal
        // points radially outward.
        Vec2 n(0), part;
        if (j > 0 && segmentNormal(j - 1, part)) n += part;
        if (j + 1 < profile.size() && segmentNormal(j, part)) n += part;
        n = glm::length(n) > 1e-7f ? glm::normalize(n) : Vec2(1, 0);
        if (j > 0) along += glm::length(profile[j] - profile[j - 1]);
        // Texture v follows the distance along the profile: points (0, 0), (1, 0), (1, 3) get 0,
        // 0.25 and 1.
        const float v = length > 0 ? along / length : 0;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 d = Around(2 * kPi * u);
            b.Vertex(d * profile[j].x + Vec3(0, profile[j].y, 0), d * n.x + Vec3(0, n.y, 0), {u, v});
        }
    }
    b.GridTriangles(0, segments, static_cast<int>(profile.size()) - 1);
    Orient(*b.mesh, axis);
    return b.mesh;
}

void Append(Mesh& into, const Mesh& part, const Mat4& transform) {
    // Taken before anything is added: if the target holds 24 vertices, the part's index 0 becomes
    // 24.
    const auto base = static_cast<uint32_t>(into.positions.size());
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling; it
    // changes their length, hence the division below.
    const glm::mat3 normals = glm::inverseTranspose(linear);
    for (const Vec3& p : part.positions) into.positions.push_back(Vec3(transform * Vec4(p, 1)));
    for (const Vec3& n : part.normals) {
        const Vec3 m = normals * n;
        const float len = glm::length(m);
        into.normals.push_back(len > 1e-12f ? m / len : n);
    }
    into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    // A mirror turns the winding inside out; swapping two corners turns it back.
    const bool mirrored = glm::determinant(linear) < 0;
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        const uint32_t a = base + part.indices[t], b = base + part.indices[t + 1],
                       c = base + part.indices[t + 2];
        into.indices.insert(into.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
    into.MarkChanged();
}

// Returns a new mesh and leaves the source as it was. The back needs its own vertices because its
// normals are opposite, and its triangles swap two corners to face the other way.
MeshRef TwoSided(const Mesh& mesh) {
    auto out = std::make_shared<Mesh>(mesh);
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    out->positions.insert(out->positions.end(), mesh.positions.begin(), mesh.positions.end());
    for (const Vec3& n : mesh.normals) out->normals.push_back(-n);
    out->uvs.insert(out->uvs.end(), mesh.uvs.begin(), mesh.uvs.end());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        out->indices.insert(out->indices.end(),
                            {base + mesh.indices[t], base + mesh.indices[t + 2], base + mesh.indices[t + 1]});
    return out;
}

Mat4 Place(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    // Applied right to left: scale, rotation, then translation. With scale 2, no rotation and
    // position (1, 0, 0), the point (1, 0, 0) lands at (3, 0, 0).
    return glm::translate(Mat4(1), position) * glm::mat4_cast(math::EulerToQuat(eulerDegrees)) *
           glm::scale(Mat4(1), scale);
}

void RecomputeNormals(Mesh& mesh) {
    // Replaces old normals and sizes the array to the positions. Triangles that share an index
    // blend smoothly, while vertices duplicated at a hard edge or seam stay separate.
    mesh.normals.assign(mesh.positions.size(), Vec3(0));
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Unnormalised cross: larger triangles weigh more.
        const Vec3 n =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        mesh.normals[a] += n;
        mesh.normals[b] += n;
        mesh.normals[c] += n;
    }
    for (Vec3& n : mesh.normals) {
        const float len = glm::length(n);
        // A vertex used by no triangle, or only by ones without area, gets +y instead of a
        // division by zero.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
}

}  // namespace primitives

}  // namespace platform
