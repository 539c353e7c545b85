// Procedural meshes: boxes, spheres, cylinders, capsules, rings, rounded boxes, grids, discs,
// flat rings and arcs, solids of revolution, and the means to merge them into one mesh.
//
// Every mesh is centred on the origin and has unit normals and uvs. Each triangle (a, b, c)
// has (b - a) x (c - a) pointing outward, the way its normals face; the renderer culls by it.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/graphics/mesh.h"

namespace platform {

namespace primitives {

/// The axis a round shape runs along (cylinder, capsule) or faces (disc, ring).
enum class Axis { X, Y, Z };

/// A box of this size, with sharp edges (each face its own vertices).
MeshRef Box(Vec3 size = {1, 1, 1});
/// A box of this size whose edges and corners are rounded with this radius.
MeshRef RoundedBox(Vec3 size, float radius, int segments = 3);
/// A UV sphere: segments around, rings from pole to pole.
MeshRef Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// A cylinder of this full length along the axis, with flat caps unless told otherwise.
MeshRef Cylinder(
    float radius = 0.5f, float length = 1, int segments = 24, Axis axis = Axis::Y, bool caps = true);
/// A capsule of this full length (caps included) along the axis.
MeshRef Capsule(
    float radius = 0.25f, float length = 1, int segments = 24, int rings = 8, Axis axis = Axis::Y);
/// A ring (torus) around the axis: the tube of minorRadius circles at majorRadius.
MeshRef Torus(float majorRadius = 0.4f,
              float minorRadius = 0.1f,
              int segments = 32,
              int sides = 12,
              Axis axis = Axis::Y);
/// A flat disc facing +axis.
MeshRef Disc(float radius = 0.5f, int segments = 32, Axis axis = Axis::Y);
/// A flat grid in the xz plane facing +y, spanning -0.5..0.5, of columns x rows cells.
/// Vertex (c, r) is at index r * (columns + 1) + c, at x = c / columns - 0.5, z = r / rows - 0.5.
MeshRef Grid(int columns, int rows);

/// A flat ring facing +axis between two radii. A sweep below 360 degrees gives an arc from
/// `startDegrees`, measured like the other round shapes: from +x towards -z about +y, before
/// the ring is turned onto its axis.
MeshRef Ring(float innerRadius,
             float outerRadius,
             int segments = 48,
             Axis axis = Axis::Y,
             float startDegrees = 0,
             float sweepDegrees = 360);
/// A solid of revolution about +axis. `profile` holds (radius, height) points traced up the
/// silhouette, outside first; a radius of 0 closes an end. A point given twice makes a crease.
MeshRef Lathe(const std::vector<Vec2>& profile, int segments = 24, Axis axis = Axis::Y);

/// Appends a copy of `part` moved by `transform`; normals follow, and a mirroring transform
/// keeps the faces outward.
void Append(Mesh& into, const Mesh& part, const Mat4& transform = Mat4(1));
/// The mesh with a second, reversed copy of every triangle: it shows its outside even under a
/// mirroring scale, which turns a one-sided mesh inside out.
MeshRef TwoSided(const Mesh& mesh);
/// A transform for Append: translate, then turn (Euler degrees, as nodes use them), then scale.
Mat4 Place(Vec3 position, Vec3 eulerDegrees = Vec3(0), Vec3 scale = Vec3(1));

/// Recomputes smooth normals from the triangles (after deforming positions).
void RecomputeNormals(Mesh& mesh);

}  // namespace primitives

}  // namespace platform
