// Shader bodies of the renderer, written for GLSL 3.30 and GLSL ES 3.00 alike
// (the version line is added when compiling).
#pragma once

namespace platform {

namespace render::shaders {

/// Lit or unlit meshes: ambient from sky and ground, one directional light, Blinn specular.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Camera-facing particle quads, round or square.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Screen-space shapes and text in pixels.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
/// A texture over the whole viewport (the scene drawn smaller), linearly filtered.
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;

}  // namespace render::shaders

}  // namespace platform
