#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/render/gl_util.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/particle_builder.h"
#include "platform/render/shaders.h"
#include "platform/render/ui_painter.h"

namespace platform {

RenderView RenderView::FromCamera(const Camera& camera) {
    return {camera.ViewMatrix(), camera.ProjectionMatrix(), camera.backgroundColor};
}

namespace {

struct Draw {
    render::GpuMesh* gpu;
    const Material* material;
    Mat4 model;
    float viewZ;  // negative in front of the camera
    int order;
    int sequence;  // scene order, the last tie-break (std::stable_sort would allocate)
};

struct Emitter {
    const ParticleSystem* system;
    Vec3 origin;
};

/// Vertex buffers refilled every frame, used in turn: the one being filled is never one a frame
/// still in flight reads, and no store is reallocated once big enough.
struct StreamBuffer {
    static constexpr int kRing = 3;
    GLuint vao[kRing] = {}, vbo[kRing] = {};
    size_t capacity[kRing] = {};
    int next = 0;

    /// Creates the buffers; setup declares the attributes of the bound one.
    template <class Setup>
    void Create(Setup&& setup) {
        glGenVertexArrays(kRing, vao);
        glGenBuffers(kRing, vbo);
        for (int i = 0; i < kRing; ++i) {
            glBindVertexArray(vao[i]);
            glBindBuffer(GL_ARRAY_BUFFER, vbo[i]);
            setup();
        }
        glBindVertexArray(0);
    }
    /// Fills the next buffer and leaves its vertex array bound.
    void Fill(const void* data, size_t bytes) {
        const int i = next;
        next = (next + 1) % kRing;
        glBindVertexArray(vao[i]);
        glBindBuffer(GL_ARRAY_BUFFER, vbo[i]);
        if (bytes > capacity[i]) {
            capacity[i] = std::max(bytes, capacity[i] * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity[i]), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    void Release() {
        if (vao[0]) glDeleteVertexArrays(kRing, vao);
        if (vbo[0]) glDeleteBuffers(kRing, vbo);
        for (int i = 0; i < kRing; ++i) {
            vao[i] = vbo[i] = 0;
            capacity[i] = 0;
        }
        next = 0;
    }
};

/// A multisampled colour and depth target, resolved into another framebuffer.
struct MsaaTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;

    bool Ensure(int w, int h, int s) {
        if (fbo && w == width && h == height && s == samples) return true;
        Release();
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) Release();
        width = w, height = h, samples = s;
        return complete;
    }
    /// Into `target` (0: the window's framebuffer), which has the same size.
    void Resolve(GLuint target = 0) const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
    }
};

/// The scene drawn below the frame's resolution: a colour texture and a depth buffer. A
/// screen-filling triangle stretches the texture over the frame with linear filtering (a
/// scaling blit is a slow path on some drivers, SwiftShader's among them).
struct SceneTexture {
    GLuint fbo = 0, texture = 0, depth = 0;
    int width = 0, height = 0;

    bool Ensure(int w, int h) {
        if (fbo && w == width && h == height) return true;
        Release();
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) Release();
        width = w, height = h;
        return complete;
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (texture) glDeleteTextures(1, &texture);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = texture = depth = 0;
    }
};

void Attribute(GLuint index, GLint components, size_t stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(
        index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<void*>(offset));
}

}  // namespace

struct Renderer::Impl {
    GLuint meshProgram = 0, particleProgram = 0, overlayProgram = 0, stretchProgram = 0;
    struct {
        GLint viewProj, model, normalMatrix, color, material, eye, towardsLight, lightColor, sky, ground;
    } mesh{};
    GLint particleViewProj = -1, overlayScreen = -1, overlayAtlas = -1, stretchScene = -1;

    render::MeshCache meshes;
    render::GlyphAtlas atlas;
    Overlay overlay{atlas};
    Overlay canvases{atlas};  // the scene's UI, under the free overlay
    render::UiPainter ui;
    std::vector<Draw> opaque, transparent;
    std::vector<Emitter> emitters;
    std::vector<render::ParticleVertex> particleVertices;
    StreamBuffer particleStream, overlayStream;
    RenderStats stats;
    Vec4 frustum[6];
    MsaaTarget msaa;
    SceneTexture scaled;    // the scene below full resolution
    GLuint stretchVao = 0;  // no attributes: the stretch's triangle comes from the vertex index
    bool scaledBroken = false;
    bool software = false;
    bool msaaBroken = false;  // the context refused a multisampled target or its resolve
    bool resolveChecked = false;
    int maxSamples = 1;
    std::vector<std::string> screenshots;
    int width = 0, height = 0;
    uint64_t frames = 0;
    bool released = false;  // no GL objects until RebuildGl

    Impl() {
        opaque.reserve(1024);
        transparent.reserve(512);
        emitters.reserve(64);
        particleVertices.reserve(6 * 2048);
    }
    ~Impl() { ReleaseGl(); }

    /// Every GL object the renderer made, deleted and forgotten (on a lost context the deletes
    /// do nothing). What they were made from stays: meshes, glyphs, settings.
    void ReleaseGl() {
        particleStream.Release();
        overlayStream.Release();
        msaa.Release();
        scaled.Release();
        if (stretchVao) glDeleteVertexArrays(1, &stretchVao);
        stretchVao = 0;
        for (GLuint* p : {&meshProgram, &particleProgram, &overlayProgram, &stretchProgram}) {
            if (*p) glDeleteProgram(*p);
            *p = 0;
        }
        meshes.ReleaseAll();
        atlas.ReleaseTexture();
        // A new context may take what the old one refused.
        msaaBroken = scaledBroken = resolveChecked = false;
    }

    /// The objects of a fresh context: programs, stream buffers and context state now; the glyph
    /// atlas re-baked as it was, meshes and targets as the next frame needs them.
    bool BuildGl(std::string& error) {
        if (!Build(error)) return false;
#ifdef GL_MULTISAMPLE
        if (render::IsDesktopGl()) glEnable(GL_MULTISAMPLE);
#endif
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        maxSamples = std::max(maxSamples, 1);
        atlas.Rebake();
        return true;
    }

    bool Build(std::string& error) {
        using namespace render::shaders;
        // Only a software rasteriser's memory is worth a second context at start-up.
        const std::vector<GLuint> programs =
            render::BuildPrograms({{"mesh", kMeshVertex, kMeshFragment},
                                   {"particle", kParticleVertex, kParticleFragment},
                                   {"overlay", kOverlayVertex, kOverlayFragment},
                                   {"stretch", kStretchVertex, kStretchFragment}},
                                  software,
                                  error);
        if (programs.size() != 4) return false;
        meshProgram = programs[0];
        particleProgram = programs[1];
        overlayProgram = programs[2];
        stretchProgram = programs[3];
        stretchScene = glGetUniformLocation(stretchProgram, "uScene");
        glGenVertexArrays(1, &stretchVao);

        auto u = [&](const char* name) { return glGetUniformLocation(meshProgram, name); };
        mesh = {u("uViewProj"),
                u("uModel"),
                u("uNormalMatrix"),
                u("uColor"),
                u("uMaterial"),
                u("uEye"),
                u("uLightDir"),
                u("uLightColor"),
                u("uSky"),
                u("uGround")};
        particleViewProj = glGetUniformLocation(particleProgram, "uViewProj");
        overlayScreen = glGetUniformLocation(overlayProgram, "uScreen");
        overlayAtlas = glGetUniformLocation(overlayProgram, "uAtlas");

        using PV = render::ParticleVertex;
        particleStream.Create([] {
            Attribute(0, 3, sizeof(PV), offsetof(PV, position));
            Attribute(1, 4, sizeof(PV), offsetof(PV, color));
            Attribute(2, 3, sizeof(PV), offsetof(PV, shape));
        });
        using OV = Overlay::Vertex;
        overlayStream.Create([] {
            Attribute(0, 2, sizeof(OV), offsetof(OV, position));
            Attribute(1, 2, sizeof(OV), offsetof(OV, uv));
            Attribute(2, 4, sizeof(OV), offsetof(OV, color));
            Attribute(3, 4, sizeof(OV), offsetof(OV, shape));
            Attribute(4, 1, sizeof(OV), offsetof(OV, mode));
        });
        return true;
    }

    /// The six planes of the view volume (inside: dot(plane, p) >= 0), from the clip matrix.
    void SetFrustum(const Mat4& viewProj) {
        const glm::mat4 m = glm::transpose(viewProj);
        const Vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (int i = 0; i < 6; ++i) frustum[i] = planes[i] / glm::length(Vec3(planes[i]));
    }
    bool Visible(Vec3 centre, float radius) const {
        for (const Vec4& p : frustum)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

    /// The visible meshes and playing emitters, from the scene's registries in tree order (the
    /// order a walk of the scene meets them, which the sorts keep among equals).
    void Gather(const Scene& scene, const Mat4& view) {
        for (const MeshRenderer& mr : scene.EachInTreeOrder<const MeshRenderer>()) {
            if (!mr.visible || !mr.material) continue;
            render::GpuMesh* gpu = meshes.Get(mr.mesh);
            if (!gpu) continue;
            const Mat4 world = mr.Node().LocalToWorldMatrix();
            // Off-screen meshes would still cost their vertices: skip them whole.
            const Vec3 centre(world * Vec4(gpu->centre, 1));
            const float scale = std::max(
                {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
            if (!Visible(centre, gpu->radius * scale)) continue;
            const float viewZ = (view * Vec4(centre, 1)).z;
            auto& list = mr.material->IsTransparent() ? transparent : opaque;
            list.push_back(
                {gpu, mr.material.get(), world, viewZ, mr.sortingOrder, static_cast<int>(list.size())});
        }
        for (const ParticleSystem& ps : scene.EachInTreeOrder<const ParticleSystem>())
            if (ps.IsPlaying() && ps.count > 0) emitters.push_back({&ps, ps.Node().Position()});
    }

    /// `viewMirrors`: the view turns outward faces clockwise. A model that mirrors too turns them
    /// back, so the front face is chosen per draw.
    void DrawMeshes(const std::vector<Draw>& draws, bool viewMirrors) {
        GLuint boundVao = 0;
        bool frontIsClockwise = viewMirrors;
        glFrontFace(frontIsClockwise ? GL_CW : GL_CCW);
        for (const Draw& d : draws) {
            const glm::mat3 linear(d.model);
            // Normals by the cofactor matrix, which stays right for a mesh flattened to a plane
            // (a zero scale); only a mesh squashed to a line or a point is skipped.
            glm::mat3 normalMatrix(glm::cross(linear[1], linear[2]),
                                   glm::cross(linear[2], linear[0]),
                                   glm::cross(linear[0], linear[1]));
            const float det = glm::determinant(linear);
            if (glm::length(normalMatrix[0]) + glm::length(normalMatrix[1]) + glm::length(normalMatrix[2]) <
                1e-12f)
                continue;
            if (det < 0) normalMatrix = -normalMatrix;
            const bool clockwise = viewMirrors != (det < 0);
            if (clockwise != frontIsClockwise) {
                frontIsClockwise = clockwise;
                glFrontFace(clockwise ? GL_CW : GL_CCW);
            }
            glUniformMatrix4fv(mesh.model, 1, GL_FALSE, glm::value_ptr(d.model));
            glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(mesh.color, 1, glm::value_ptr(d.material->color));
            glUniform3f(mesh.material,
                        d.material->gloss,
                        d.material->unlit ? 1.0f : 0.0f,
                        d.material->additive ? 1.0f : 0.0f);
            if (d.gpu->vao != boundVao) {
                glBindVertexArray(d.gpu->vao);
                boundVao = d.gpu->vao;
            }
            glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }

    void DrawOverlay(const Overlay& items) {
        if (items.Empty()) return;
        const auto& v = items.Vertices();
        overlayStream.Fill(v.data(), v.size() * sizeof(Overlay::Vertex));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    }

    /// Binds the target the scene of a frame draws into, `w` by `h` pixels with this many
    /// samples; `stretched`: it is smaller than the frame. Returns the samples actually used.
    int BeginTarget(int w, int h, int wanted, bool stretched) {
        const int s = std::min(wanted, maxSamples);
        if (s > 1 && !msaaBroken) {
            if (msaa.Ensure(w, h, s)) {
                glBindFramebuffer(GL_FRAMEBUFFER, msaa.fbo);
                return s;
            }
            msaaBroken = true;
            Log::Warning("Renderer: no multisampled target here; drawing without anti-aliasing");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, stretched ? scaled.fbo : 0);
        return 1;
    }

    /// Ends the scene of a stretched frame: its pixels (resolved first when multisampled) are
    /// stretched over the window's framebuffer, which the UI then draws on at every pixel.
    void StretchScene(int used, int w, int h) {
        if (used > 1) msaa.Resolve(scaled.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glDisable(GL_BLEND);
        glUseProgram(stretchProgram);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scaled.texture);
        glUniform1i(stretchScene, 0);
        glBindVertexArray(stretchVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_BLEND);
    }

    void EndTarget(int used) {
        if (used <= 1) return;
        if (resolveChecked) {
            msaa.Resolve();
            return;
        }
        // The first resolve tells whether the window's format matches ours.
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
        msaa.Resolve();
        resolveChecked = true;
        if (glGetError() != GL_NO_ERROR) {
            msaaBroken = true;
            Log::Warning("Renderer: multisample resolve refused; drawing without anti-aliasing");
        }
    }

    /// The scene's size for a frame of `w` by `h` at `scale`; false when it is the frame's own
    /// (full scale, or no smaller target to be had here).
    bool SceneSize(int w, int h, double scale, int& sw, int& sh) {
        sw = w;
        sh = h;
        if (!(scale < 1) || scaledBroken) return false;
        const double k = std::max(scale, 0.25);
        sw = std::max(1, static_cast<int>(std::lround(w * k)));
        sh = std::max(1, static_cast<int>(std::lround(h * k)));
        if (sw == w && sh == h) return false;
        if (scaled.Ensure(sw, sh)) return true;
        scaledBroken = true;
        Log::Warning("Renderer: no offscreen target here; drawing the scene at full resolution");
        sw = w;
        sh = h;
        return false;
    }

    /// Without a view only the overlay is drawn, over the default background.
    void Render(const Scene& scene,
                const RenderView* seen,
                const Lighting& light,
                int w,
                int h,
                int wantedSamples,
                double sceneScale) {
        width = w;
        height = h;
        int sw = w, sh = h;
        const bool stretched = SceneSize(w, h, sceneScale, sw, sh);
        const int used = BeginTarget(sw, sh, wantedSamples, stretched);
        opaque.clear();
        transparent.clear();
        emitters.clear();
        particleVertices.clear();
        const RenderView fallback;
        const RenderView& view = seen ? *seen : fallback;
        SetFrustum(view.projection * view.view);
        if (seen) Gather(scene, view.view);

        // Front to back lets early depth tests skip hidden fragments; blending wants back to front.
        std::sort(
            opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.viewZ > b.viewZ; });
        std::sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.viewZ != b.viewZ) return a.viewZ < b.viewZ;
            return a.sequence < b.sequence;
        });

        glViewport(0, 0, sw, sh);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DITHER);
        glDepthMask(GL_TRUE);
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        // glClearDepthf is ES and GL 4.1; a 3.3 core context may only have glClearDepth.
#ifdef __EMSCRIPTEN__
        glClearDepthf(1.0f);
#else
        if (render::IsDesktopGl())
            glClearDepth(1.0);
        else
            glClearDepthf(1.0f);
#endif
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        const Mat4 viewProj = view.projection * view.view;
        const Mat4 inverseView = glm::inverse(view.view);
        const Vec3 eye(inverseView[3]);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // A mirroring view (the scene's left-handed frame into OpenGL's) turns outward faces clockwise.
        const bool viewMirrors = glm::determinant(glm::mat3(view.view)) < 0;
        glDisable(GL_BLEND);
        glUseProgram(meshProgram);
        glUniformMatrix4fv(mesh.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(mesh.eye, 1, glm::value_ptr(eye));
        const Vec3 towards = glm::normalize(light.towardsLight);
        glUniform3fv(mesh.towardsLight, 1, glm::value_ptr(towards));
        glUniform3fv(mesh.lightColor, 1, glm::value_ptr(light.color));
        glUniform3fv(mesh.sky, 1, glm::value_ptr(light.sky));
        glUniform3fv(mesh.ground, 1, glm::value_ptr(light.ground));
        DrawMeshes(opaque, viewMirrors);

        // Transparent surfaces: depth tested but not written; back faces stay culled so a closed
        // translucent mesh blends once, not twice.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawMeshes(transparent, viewMirrors);
        glDisable(GL_CULL_FACE);

        for (const Emitter& e : emitters)
            render::AppendParticles(
                *e.system, e.origin, Vec3(inverseView[0]), Vec3(inverseView[1]), particleVertices);
        if (!particleVertices.empty()) {
            glUseProgram(particleProgram);
            glUniformMatrix4fv(particleViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            particleStream.Fill(particleVertices.data(),
                                particleVertices.size() * sizeof(render::ParticleVertex));
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size()));
        }

        glDisable(GL_DEPTH_TEST);
        if (stretched) StretchScene(used, w, h);
        canvases.Clear();
        ui.Paint(scene, canvases);
        if (!canvases.Empty() || !overlay.Empty()) {
            glUseProgram(overlayProgram);
            glUniform2f(overlayScreen, static_cast<float>(w), static_cast<float>(h));
            glActiveTexture(GL_TEXTURE0);
            atlas.Bind();
            glUniform1i(overlayAtlas, 0);
            DrawOverlay(canvases);
            DrawOverlay(overlay);
        }
        overlay.Clear();
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        if (!stretched) EndTarget(used);
        stats.samples = used;
        stats.sceneWidth = sw;
        stats.sceneHeight = sh;

        stats.opaqueDraws = static_cast<int>(opaque.size());
        stats.transparentDraws = static_cast<int>(transparent.size());
        stats.particles = static_cast<int>(particleVertices.size() / 6);
        stats.meshUploads = meshes.UploadCount();
        // Meshes that died are rare; a sweep every few seconds is enough.
        if (++frames % 300 == 0) meshes.Collect();
#if defined(__GLIBC__)
        // A software rasteriser bins each frame into 64 KB blocks from the heap and frees them
        // when it reuses the frame's scene; the free runs left between longer-lived allocations
        // stay resident, megabytes of them. Handing their pages back every 256 frames costs
        // nothing measurable (mapping each block on its own cost a fifth of the frame rate).
        if (software && frames % 256 == 0) malloc_trim(0);
#endif
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

Expected<std::unique_ptr<Renderer>> Renderer::Create(const FontPaths& fonts) {
    auto impl = std::make_unique<Impl>();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (renderer.find(soft) != std::string::npos) impl->software = true;
    std::string error;
    if (!impl->atlas.Load(fonts, error)) return Expected<std::unique_ptr<Renderer>>::Failure(error);
    if (!impl->BuildGl(error)) return Expected<std::unique_ptr<Renderer>>::Failure("renderer: " + error);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::ReleaseGl() {
    impl_->ReleaseGl();
    impl_->released = true;
}

bool Renderer::RebuildGl(std::string& error) {
    impl_->ReleaseGl();  // whatever a failed rebuild left
    if (!impl_->BuildGl(error)) {
        impl_->ReleaseGl();
        error = "renderer: " + error;
        return false;
    }
    impl_->released = false;
    return true;
}

bool Renderer::HasGl() const {
    return !impl_->released;
}

void Renderer::Render(const Scene& scene, int width, int height) {
    if (impl_->released) {
        impl_->overlay.Clear();  // the frame is dropped, and what it would have shown
        return;
    }
    const Camera* camera = Camera::Main(scene);
    if (camera) {
        Render(scene, RenderView::FromCamera(*camera), width, height);
        return;
    }
    impl_->Render(scene, nullptr, lighting, width, height, FrameSamples(), sceneScale);
    SaveScreenshots();
}

void Renderer::Render(const Scene& scene, const RenderView& view, int width, int height) {
    if (impl_->released) {
        impl_->overlay.Clear();  // the frame is dropped, and what it would have shown
        return;
    }
    impl_->Render(scene, &view, lighting, width, height, FrameSamples(), sceneScale);
    SaveScreenshots();
}

int Renderer::FrameSamples() const {
    const int normal = samples > 0 ? samples : impl_->software ? 1 : 4;
    return impl_->screenshots.empty() ? normal : std::max(normal, screenshotSamples);
}

bool Renderer::IsSoftware() const {
    return impl_->software;
}

void Renderer::SaveScreenshots() {
    if (impl_->screenshots.empty()) return;
    const Image frame = ReadPixels();
    for (const std::string& path : impl_->screenshots) {
        const IoStatus saved = ::platform::SavePng(frame, path);
        if (!saved) Log::Warning("Renderer: screenshot not saved: ", saved.error);
    }
    impl_->screenshots.clear();
}

void Renderer::RequestScreenshot(std::string path) {
    impl_->screenshots.push_back(std::move(path));
}

Overlay& Renderer::ScreenOverlay() {
    return impl_->overlay;
}

Image Renderer::ReadPixels() const {
    Image image;
    image.width = impl_->width;
    image.height = impl_->height;
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    if (image.Empty()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

IoStatus Renderer::SavePng(const std::string& path) const {
    return ::platform::SavePng(ReadPixels(), path);
}

void Renderer::Finish() const {
    glFinish();
}

const RenderStats& Renderer::Stats() const {
    return impl_->stats;
}

}  // namespace platform
