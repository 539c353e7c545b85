// Procedural meshes: boxes, spheres, cylinders, capsules, rings, rounded boxes, grids and discs.
//
// Every mesh is centred on the origin and has unit normals and uvs. Each triangle (a, b, c)
// has (b - a) x (c - a) pointing outward, the way its normals face; the renderer culls by it.
#pragma once

#include "platform/core/math.h"
#include "platform/graphics/mesh.h"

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

/// Recomputes smooth normals from the triangles (after deforming positions).
void RecomputeNormals(Mesh& mesh);

}  // namespace primitives
