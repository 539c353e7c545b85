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
#include "platform/render/draw_batches.h"
#include "platform/render/gl_util.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/particle_builder.h"
#include "platform/render/shaders.h"
#include "platform/render/software_rasteriser.h"
#include "platform/render/static_batch.h"
#include "platform/render/ui_painter.h"

namespace platform {

// The initialiser follows the field order of RenderView: view, projection, clear colour. The
// matrices are held by value, so the view does not follow the camera if it moves later.
RenderView RenderView::FromCamera(const Camera& camera) {
    return {camera.ViewMatrix(), camera.ProjectionMatrix(), camera.backgroundColor};
}

namespace {

struct Draw {
    render::GpuMesh* gpu;
    const Material* material;  // nullptr: the mesh holds its look per vertex
    Mat4 model;
    float viewZ;  // negative in front of the camera
    int order;
    int sequence;  // scene order, the last tie-break (std::stable_sort would allocate)
    bool mirrors;  // the model turns its faces' winding
};

/// One draw's state as the mesh program reads it per instance.
struct Instance {
    Vec4 model[3];  // rows of the affine model matrix
    Vec4 color;
    Vec4 look;  // gloss, unlit, additive
};

/// The mesh program's per-frame block (std140).
struct FrameBlock {
    Mat4 viewProj;
    Vec4 eye, towardsLight, lightColor, sky, ground;
};

// A playing particle system and its node's world position. Only the position is kept, so the
// node's rotation and scale do not reach the particles. The pointer is used within the frame that
// gathered it.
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
    /// Fills the next buffer with `bytes` of `data` and `moreBytes` of `more` after them, and
    /// leaves its vertex array bound. Returns the buffer.
    GLuint Fill(const void* data, size_t bytes, const void* more = nullptr, size_t moreBytes = 0) {
        const int i = next;
        next = (next + 1) % kRing;
        glBindVertexArray(vao[i]);
        glBindBuffer(GL_ARRAY_BUFFER, vbo[i]);
        if (bytes + moreBytes > capacity[i]) {
            capacity[i] = std::max(bytes + moreBytes, capacity[i] * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity[i]), nullptr, GL_STREAM_DRAW);
        }
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
        if (moreBytes)
            glBufferSubData(
                GL_ARRAY_BUFFER, static_cast<GLintptr>(bytes), static_cast<GLsizeiptr>(moreBytes), more);
        return vbo[i];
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

// Declares one float attribute for the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER at the time of the call. Both must be bound first, as StreamBuffer::Create does
// before it runs its setup.
void Attribute(GLuint index, GLint components, size_t stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(
        index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<void*>(offset));
}

}  // namespace

struct Renderer::Impl {
    GLuint meshProgram = 0, particleProgram = 0, overlayProgram = 0, stretchProgram = 0;
    GLuint frameBuffer = 0;  // the uniform buffer of FrameBlock
    GLint overlayScreen = -1, overlayAtlas = -1, stretchScene = -1;

    render::MeshCache meshes;
    render::StaticBatch statics;
    render::BatchPlan opaquePlan, transparentPlan;
    std::vector<render::BatchItem> batchItems;
    std::vector<Instance> instances;
    render::GlyphAtlas atlas;
    Overlay overlay{atlas};
    Overlay canvases{atlas};  // the scene's UI, under the free overlay
    render::UiPainter ui;
    std::vector<Draw> opaque, transparent;
    std::vector<Emitter> emitters;
    std::vector<render::ParticleVertex> particleVertices;
    StreamBuffer particleStream, overlayStream, instanceStream;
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
    int drawCalls = 0;      // this frame's, so far
    bool released = false;  // no GL objects until RebuildGl

    Impl() {
        opaque.reserve(1024);
        transparent.reserve(512);
        emitters.reserve(64);
        particleVertices.reserve(6 * 2048);
        batchItems.reserve(1024);
        instances.reserve(1024);
    }
    ~Impl() { ReleaseGl(); }

    /// Every GL object the renderer made, deleted and forgotten (on a lost context the deletes
    /// do nothing). What they were made from stays: meshes, glyphs, settings.
    void ReleaseGl() {
        particleStream.Release();
        overlayStream.Release();
        instanceStream.Release();
        if (frameBuffer) glDeleteBuffers(1, &frameBuffer);
        frameBuffer = 0;
        statics.ReleaseGl();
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

        for (const GLuint program : {meshProgram, particleProgram}) {
            const GLuint block = glGetUniformBlockIndex(program, "Frame");
            if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, 0);
        }
        glGenBuffers(1, &frameBuffer);
        glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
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
        instanceStream.Create([] {});  // read through the meshes' own vertex arrays
        return true;
    }

    /// The six planes of the view volume (inside: dot(plane, p) >= 0), from the clip matrix.
    void SetFrustum(const Mat4& viewProj) {
        // After transposing, m[i] is row i of the clip matrix. A point is inside when -w <= x <=
        // w, that is w + x >= 0 and w - x >= 0, which gives rows 3 + 0 and 3 - 0; y and z work
        // alike.
        const glm::mat4 m = glm::transpose(viewProj);
        const Vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        // Dividing by the normal's length makes the dot product a distance in world units, which
        // Visible needs to compare it with a radius.
        for (int i = 0; i < 6; ++i) frustum[i] = planes[i] / glm::length(Vec3(planes[i]));
    }
    // Sphere test: at distance -3 from a plane, a radius of 2 is rejected and one of 4 is kept. It
    // errs towards drawing, since a sphere just outside a corner of the volume can pass all six
    // planes.
    bool Visible(Vec3 centre, float radius) const {
        for (const Vec4& p : frustum)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

    /// The meshes and playing emitters, from the scene's registries in tree order (the order a
    /// walk of the scene meets them, which the sorts keep among equals).
    void Gather(const Scene& scene, const Mat4& view) {
        for (const MeshRenderer& mr : scene.EachInTreeOrder<const MeshRenderer>())
            AddMesh(mr, mr.Node().LocalToWorldMatrix(), view);
        for (const ParticleSystem& ps : scene.EachInTreeOrder<const ParticleSystem>())
            if (ps.IsPlaying() && ps.count > 0) emitters.push_back({&ps, ps.Node().Position()});
    }

    /// A mesh renderer found by Gather: merged with the static meshes, or a draw of its own.
    void AddMesh(const MeshRenderer& mr, const Mat4& world, const Mat4& view) {
        if (!mr.visible || !mr.material) return;
        if (mr.isStatic && !mr.material->IsTransparent()) {
            if (mr.mesh && !mr.mesh->positions.empty() && !mr.mesh->indices.empty()) statics.Add(mr, world);
            return;
        }
        render::GpuMesh* gpu = meshes.Get(mr.mesh);
        if (!gpu) return;
        const glm::mat3 linear(world);
        // A mesh squashed to a line or a point shows nothing (flattened to a plane it still does).
        if (glm::length(glm::cross(linear[1], linear[2])) + glm::length(glm::cross(linear[2], linear[0])) +
                glm::length(glm::cross(linear[0], linear[1])) <
            1e-12f)
            return;
        const float scale =
            std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
        AddDraw(gpu, mr.material.get(), world, gpu->radius * scale, view, mr.sortingOrder);
    }

    /// Off-screen meshes would still cost their vertices: they are skipped whole.
    void AddDraw(render::GpuMesh* gpu,
                 const Material* material,
                 const Mat4& world,
                 float radius,
                 const Mat4& view,
                 int order) {
        const Vec3 centre(world * Vec4(gpu->centre, 1));
        if (!Visible(centre, radius)) return;
        const float viewZ = (view * Vec4(centre, 1)).z;
        auto& list = material && material->IsTransparent() ? transparent : opaque;
        const bool mirrors = glm::determinant(glm::mat3(world)) < 0;
        list.push_back({gpu, material, world, viewZ, order, static_cast<int>(list.size()), mirrors});
    }

    /// Batches a pass's draws and appends their instances, batch after batch.
    void Plan(const std::vector<Draw>& draws, render::BatchPlan& plan, bool ordered, const Mat4& viewProj) {
        batchItems.clear();
        for (const Draw& d : draws) {
            const uint64_t key = reinterpret_cast<uintptr_t>(d.gpu) | (d.mirrors ? 1u : 0u);
            const render::ScreenBox box =
                ordered ? render::ScreenBox::OfBox(viewProj * d.model, d.gpu->lo, d.gpu->hi)
                        : render::ScreenBox{};
            batchItems.push_back({key, box});
        }
        if (ordered)
            plan.GroupOrdered(batchItems);
        else
            plan.GroupFree(batchItems);
        for (const int i : plan.Order()) {
            const Draw& d = draws[static_cast<size_t>(i)];
            if (!d.gpu->instanced) continue;
            const Mat4 rows = glm::transpose(d.model);
            const Material& m = *d.material;
            instances.push_back({{rows[0], rows[1], rows[2]},
                                 m.color,
                                 Vec4(m.gloss, m.unlit ? 1.0f : 0.0f, m.additive ? 1.0f : 0.0f, 0.0f)});
        }
    }

    /// Draws a planned pass, one call a batch; `first` is its first instance in `buffer`.
    /// `viewMirrors`: the view turns outward faces clockwise. A model that mirrors too turns them
    /// back, so the front face is chosen per batch.
    void DrawMeshes(const std::vector<Draw>& draws,
                    const render::BatchPlan& plan,
                    GLuint buffer,
                    size_t first,
                    bool viewMirrors) {
        bool frontIsClockwise = viewMirrors;
        glFrontFace(frontIsClockwise ? GL_CW : GL_CCW);
        for (const render::Batch& b : plan.Batches()) {
            const Draw& d = draws[static_cast<size_t>(plan.Order()[static_cast<size_t>(b.first)])];
            const bool clockwise = viewMirrors != d.mirrors;
            if (clockwise != frontIsClockwise) {
                frontIsClockwise = clockwise;
                glFrontFace(clockwise ? GL_CW : GL_CCW);
            }
            glBindVertexArray(d.gpu->vao);
            if (!d.gpu->instanced) {
                glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
                ++drawCalls;
                continue;
            }
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            for (GLuint a = 0; a < render::kInstanceAttributes; ++a)
                glVertexAttribPointer(render::kModelAttribute + a,
                                      4,
                                      GL_FLOAT,
                                      GL_FALSE,
                                      sizeof(Instance),
                                      reinterpret_cast<void*>(first * sizeof(Instance) + a * sizeof(Vec4)));
            glDrawElementsInstanced(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
            ++drawCalls;
            first += static_cast<size_t>(b.count);
        }
    }

    /// The UI's shapes and text, then the free overlay's, in one draw: they share the atlas.
    void DrawOverlays(const Overlay& under, const Overlay& over) {
        const auto& a = under.Vertices();
        const auto& b = over.Vertices();
        if (a.empty() && b.empty()) return;
        overlayStream.Fill(
            a.data(), a.size() * sizeof(Overlay::Vertex), b.data(), b.size() * sizeof(Overlay::Vertex));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(a.size() + b.size()));
        ++drawCalls;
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
        ++drawCalls;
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
        // Errors left by earlier calls were drained first, so one read after this blit belongs to
        // it. The drain stops at eight because a lost context may go on reporting errors.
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
                double scale) {
        // The first frame's text is baked on threads while its meshes draw.
        if (frames == 0) {
            ui.NoteGlyphs(scene, atlas);
            atlas.BakeNoted();
        }
        width = w;
        height = h;
        int sw = w, sh = h;
        const bool stretched = SceneSize(w, h, scale, sw, sh);
        const int used = BeginTarget(sw, sh, wantedSamples, stretched);
        drawCalls = 0;
        opaque.clear();
        transparent.clear();
        emitters.clear();
        particleVertices.clear();
        const RenderView fallback;
        const RenderView& view = seen ? *seen : fallback;
        SetFrustum(view.projection * view.view);
        statics.Begin();
        if (seen) Gather(scene, view.view);
        statics.End(view.view);
        if (render::GpuMesh* merged = statics.Gpu())
            AddDraw(merged, nullptr, Mat4(1), merged->radius, view.view, 0);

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
        const FrameBlock block{viewProj,
                               Vec4(eye, 1),
                               Vec4(glm::normalize(light.towardsLight), 0),
                               Vec4(light.color, 0),
                               Vec4(light.sky, 0),
                               Vec4(light.ground, 0)};
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBuffer);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);

        // Both passes' instances in one upload: the opaque ones, then the transparent ones.
        instances.clear();
        Plan(opaque, opaquePlan, false, viewProj);
        const size_t firstTransparent = instances.size();
        Plan(transparent, transparentPlan, true, viewProj);
        const GLuint instanceBuffer =
            instances.empty() ? 0
                              : instanceStream.Fill(instances.data(), instances.size() * sizeof(Instance));
        glUseProgram(meshProgram);
        DrawMeshes(opaque, opaquePlan, instanceBuffer, 0, viewMirrors);

        // Transparent surfaces: depth tested but not written; back faces stay culled so a closed
        // translucent mesh blends once, not twice.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawMeshes(transparent, transparentPlan, instanceBuffer, firstTransparent, viewMirrors);
        glDisable(GL_CULL_FACE);

        for (const Emitter& e : emitters)
            render::AppendParticles(
                *e.system, e.origin, Vec3(inverseView[0]), Vec3(inverseView[1]), particleVertices);
        if (!particleVertices.empty()) {
            glUseProgram(particleProgram);
            particleStream.Fill(particleVertices.data(),
                                particleVertices.size() * sizeof(render::ParticleVertex));
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size()));
            ++drawCalls;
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
            DrawOverlays(canvases, overlay);
        }
        overlay.Clear();
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        if (!stretched) EndTarget(used);
        stats.samples = used;
        stats.drawCalls = drawCalls;
        stats.sceneWidth = sw;
        stats.sceneHeight = sh;

        stats.opaqueDraws = static_cast<int>(opaque.size());
        stats.transparentDraws = static_cast<int>(transparent.size());
        stats.particles = static_cast<int>(particleVertices.size() / 6);
        stats.meshUploads = meshes.UploadCount();
        stats.staticMerges = statics.Merges();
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
// Defined here, where Impl is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
Renderer::~Renderer() = default;

Expected<std::unique_ptr<Renderer>> Renderer::Create(const FontPaths& fonts) {
    auto impl = std::make_unique<Impl>();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    impl->software = IsSoftwareRasteriser(renderer);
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

// A pending screenshot can only raise the count. On a software rasteriser with `samples` at 0 the
// normal count is 1, and a request lifts that one frame to 4 by default; with `samples` at 8 it
// stays 8. BeginTarget still applies the context's limit.
int Renderer::FrameSamples() const {
    const int normal = samples > 0 ? samples : impl_->software ? 1 : 4;
    return impl_->screenshots.empty() ? normal : std::max(normal, screenshotSamples);
}

bool Renderer::IsSoftware() const {
    return impl_->software;
}

// One readback serves all queued paths. The queue is emptied even when a save fails, so a bad path
// is reported once rather than retried each frame, and the sample count returns to normal.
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

// Reads the window's back buffer, into which a multisampled frame has already been resolved.
// Before the first Render the size is zero and an empty image is returned without touching OpenGL.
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
