#include "platform/render/shaders.h"

namespace platform {

namespace render::shaders {

// Shading happens per vertex, on the sRGB values as authored: a software rasteriser then pays
// almost nothing per pixel, and low-polygon shapes light just as smoothly. Outputs are
// premultiplied, so one blend function serves alpha and additive materials.

// What a frame shares, set once per frame for every program that draws the scene.
#define TABLEFOOT_FRAME_BLOCK                       \
    "layout(std140) uniform Frame {\n"              \
    "    mat4 uViewProj;\n"                         \
    "    vec4 uEye;\n"                              \
    "    vec4 uLightDir;\n" /* towards the light */ \
    "    vec4 uLightColor;\n"                       \
    "    vec4 uSky;\n"                              \
    "    vec4 uGround;\n"                           \
    "};\n"

// Per draw state arrives as instance attributes (or, for meshes merged in world space, per
// vertex): the model matrix's rows, the colour and the shading hints.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aMaterial;  // gloss, unlit, additive
)" TABLEFOOT_FRAME_BLOCK R"(
out vec4 vColor;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModel0, p), dot(aModel1, p), dot(aModel2, p));
    gl_Position = uViewProj * vec4(world, 1.0);
    vec3 color = aColor.rgb;
    if (aMaterial.y < 0.5) {
        // Normals by the cofactor matrix, which stays right for a mesh flattened to a plane.
        vec3 c0 = vec3(aModel0.x, aModel1.x, aModel2.x);
        vec3 c1 = vec3(aModel0.y, aModel1.y, aModel2.y);
        vec3 c2 = vec3(aModel0.z, aModel1.z, aModel2.z);
        mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
        float side = dot(c0, cofactor[0]) < 0.0 ? -1.0 : 1.0;
        vec3 n = normalize(cofactor * aNormal) * side;
        vec3 v = normalize(uEye.xyz - world);
        // Faces seen from behind (open shapes) light as their front.
        if (dot(n, v) < 0.0) n = -n;
        vec3 l = uLightDir.xyz;
        float ndl = max(dot(n, l), 0.0);
        vec3 ambient = mix(uGround.rgb, uSky.rgb, n.y * 0.5 + 0.5);
        vec3 h = normalize(l + v);
        float gloss = aMaterial.x;
        // Schlick's rational stand-in for pow(ndh, shininess).
        float ndh = max(dot(n, h), 0.0);
        float shininess = mix(6.0, 48.0, gloss);
        float highlight = ndh / (shininess - shininess * ndh + ndh) * gloss * 0.6 * step(0.001, ndl);
        float edge = 1.0 - max(dot(n, v), 0.0);
        float rim = edge * edge * edge * 0.12;
        color = color * (ambient + uLightColor.rgb * ndl) + uLightColor.rgb * highlight + uSky.rgb * rim;
    }
    float a = aColor.a;
    vColor = vec4(color * a, aMaterial.z > 0.5 ? 0.0 : a);
}
)";

// No uniforms here: a software rasteriser keeps a copy of the fragment stage's state for every
// draw that changes them, tens of kilobytes each, until the frame is drawn.
const char* const kMeshFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aShape;  // corner uv, round (1) or square (0)
)" TABLEFOOT_FRAME_BLOCK R"(
out vec4 vColor;
out vec3 vShape;
void main() {
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec4 vColor;
in vec3 vShape;
layout(location = 0) out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (vShape.z > 0.5) a *= 1.0 - smoothstep(0.55, 1.0, length(vShape.xy * 2.0 - 1.0));
    fragColor = vec4(vColor.rgb * a, a);
}
)";

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes: 0 a rounded rectangle (uv: offset from its centre in pixels; shape: half size, corner
// radius, stroke width or 0 for filled), 1 a glyph of the distance-field atlas (uv in texels; shape: edge,
// softness), 2 an ellipse (as 0, without the radius; the distance is approximate, exact for
// circles).
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vMode;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    float coverage;
    if (vMode < 0.5) {
        vec2 q = abs(vUv) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        if (vShape.w > 0.0) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    } else if (vMode < 1.5) {
        float s = texture(uAtlas, vUv / vec2(textureSize(uAtlas, 0))).r;
        coverage = smoothstep(vShape.x - vShape.y, vShape.x + vShape.y, s);
    } else {
        float d = (length(vUv / vShape.xy) - 1.0) * min(vShape.x, vShape.y);
        if (vShape.w > 0.0) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    float a = vColor.a * coverage;
    fragColor = vec4(vColor.rgb * a, a);
}
)";

// One triangle, (-1,-1) (3,-1) (-1,3), covers the viewport; no vertex buffer needed.
const char* const kStretchVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uScene, vUv);
}
)";

#undef TABLEFOOT_FRAME_BLOCK

}  // namespace render::shaders

}  // namespace platform
