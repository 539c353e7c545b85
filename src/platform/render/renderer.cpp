#include "platform/render/renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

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

/// A vertex buffer refilled every frame.
struct StreamBuffer {
    GLuint vao = 0, vbo = 0;
    size_t capacity = 0;

    void Fill(const void* data, size_t bytes) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        } else {
            // Orphan the old store so the driver need not wait for the last frame's draws.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    void Release() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        vao = vbo = 0;
    }
};

void Attribute(GLuint index, GLint components, size_t stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<void*>(offset));
}

}  // namespace

struct Renderer::Impl {
    GLuint meshProgram = 0, particleProgram = 0, overlayProgram = 0;
    struct {
        GLint viewProj, model, normalMatrix, color, material, eye, towardsLight, lightColor, sky, ground, fog;
    } mesh{};
    GLint particleViewProj = -1, overlayScreen = -1, overlayAtlas = -1;

    render::MeshCache meshes;
    render::GlyphAtlas atlas;
    Overlay overlay{atlas};
    Overlay backdrop{atlas};  // drawn under the overlay: the vignette
    std::vector<Draw> opaque, transparent;
    std::vector<Emitter> emitters;
    std::vector<render::ParticleVertex> particleVertices;
    StreamBuffer particleStream, overlayStream;
    RenderStats stats;
    std::vector<std::string> screenshots;
    int width = 0, height = 0;
    uint64_t frames = 0;

    Impl() {
        opaque.reserve(1024);
        transparent.reserve(512);
        emitters.reserve(64);
        particleVertices.reserve(6 * 2048);
    }
    ~Impl() {
        particleStream.Release();
        overlayStream.Release();
        for (GLuint p : {meshProgram, particleProgram, overlayProgram})
            if (p) glDeleteProgram(p);
    }

    bool Build(std::string& error) {
        using namespace render::shaders;
        meshProgram = render::BuildProgram("mesh", kMeshVertex, kMeshFragment, error);
        if (!meshProgram) return false;
        particleProgram = render::BuildProgram("particle", kParticleVertex, kParticleFragment, error);
        if (!particleProgram) return false;
        overlayProgram = render::BuildProgram("overlay", kOverlayVertex, kOverlayFragment, error);
        if (!overlayProgram) return false;

        auto u = [&](const char* name) { return glGetUniformLocation(meshProgram, name); };
        mesh = {u("uViewProj"), u("uModel"), u("uNormalMatrix"), u("uColor"),  u("uMaterial"), u("uEye"),
                u("uLightDir"), u("uLightColor"), u("uSky"),  u("uGround"), u("uFog")};
        particleViewProj = glGetUniformLocation(particleProgram, "uViewProj");
        overlayScreen = glGetUniformLocation(overlayProgram, "uScreen");
        overlayAtlas = glGetUniformLocation(overlayProgram, "uAtlas");

        glGenVertexArrays(1, &particleStream.vao);
        glGenBuffers(1, &particleStream.vbo);
        glBindVertexArray(particleStream.vao);
        glBindBuffer(GL_ARRAY_BUFFER, particleStream.vbo);
        using PV = render::ParticleVertex;
        Attribute(0, 3, sizeof(PV), offsetof(PV, position));
        Attribute(1, 4, sizeof(PV), offsetof(PV, color));
        Attribute(2, 3, sizeof(PV), offsetof(PV, shape));

        glGenVertexArrays(1, &overlayStream.vao);
        glGenBuffers(1, &overlayStream.vbo);
        glBindVertexArray(overlayStream.vao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayStream.vbo);
        using OV = Overlay::Vertex;
        Attribute(0, 2, sizeof(OV), offsetof(OV, position));
        Attribute(1, 2, sizeof(OV), offsetof(OV, uv));
        Attribute(2, 4, sizeof(OV), offsetof(OV, color));
        Attribute(3, 4, sizeof(OV), offsetof(OV, shape));
        Attribute(4, 1, sizeof(OV), offsetof(OV, mode));
        glBindVertexArray(0);
        return true;
    }

    void Gather(const SceneNode& node, const Mat4& parentWorld, const Mat4& view) {
        if (!node.ActiveSelf()) return;
        const Mat4 world = parentWorld * node.LocalMatrix();
        for (int i = 0; i < node.ComponentCount(); ++i) {
            const Component* c = node.GetComponentAt(i);
            if (!c->IsAlive() || !c->Enabled()) continue;
            if (const auto* mr = dynamic_cast<const MeshRenderer*>(c)) {
                if (!mr->visible || !mr->material) continue;
                render::GpuMesh* gpu = meshes.Get(mr->mesh);
                if (!gpu) continue;
                const float viewZ = (view * world * Vec4(gpu->centre, 1)).z;
                auto& list = mr->material->IsTransparent() ? transparent : opaque;
                list.push_back({gpu, mr->material.get(), world, viewZ, mr->sortingOrder, static_cast<int>(list.size())});
            } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(c)) {
                if (ps->IsPlaying() && ps->count > 0) emitters.push_back({ps, Vec3(world[3])});
            }
        }
        for (int i = 0; i < node.ChildCount(); ++i) Gather(*node.GetChild(i), world, view);
    }

    void DrawMeshes(const std::vector<Draw>& draws) {
        GLuint boundVao = 0;
        for (const Draw& d : draws) {
            const glm::mat3 linear(d.model);
            if (std::abs(glm::determinant(linear)) < 1e-12f) continue;  // scaled to nothing
            const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
            glUniformMatrix4fv(mesh.model, 1, GL_FALSE, glm::value_ptr(d.model));
            glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(mesh.color, 1, glm::value_ptr(d.material->color));
            glUniform3f(mesh.material, d.material->gloss, d.material->unlit ? 1.0f : 0.0f,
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

    /// Without a view only the overlay is drawn, over the default background.
    void Render(const Scene& scene, const RenderView* seen, const Lighting& light, int w, int h) {
        width = w;
        height = h;
        opaque.clear();
        transparent.clear();
        emitters.clear();
        particleVertices.clear();
        const RenderView fallback;
        const RenderView& view = seen ? *seen : fallback;
        if (seen)
            for (int i = 0; i < scene.RootCount(); ++i) Gather(*scene.GetRoot(i), Mat4(1), view.view);

        // Front to back lets early depth tests skip hidden fragments; blending wants back to front.
        std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.viewZ > b.viewZ; });
        std::sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.viewZ != b.viewZ) return a.viewZ < b.viewZ;
            return a.sequence < b.sequence;
        });

        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        glClearDepthf(1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        const Mat4 viewProj = view.projection * view.view;
        const Mat4 inverseView = glm::inverse(view.view);
        const Vec3 eye(inverseView[3]);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // A mirroring view (the scene's left-handed frame into OpenGL's) turns outward faces clockwise.
        glFrontFace(glm::determinant(glm::mat3(view.view)) < 0 ? GL_CW : GL_CCW);
        glDisable(GL_BLEND);
        glUseProgram(meshProgram);
        glUniformMatrix4fv(mesh.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(mesh.eye, 1, glm::value_ptr(eye));
        const Vec3 towards = glm::normalize(light.towardsLight);
        glUniform3fv(mesh.towardsLight, 1, glm::value_ptr(towards));
        glUniform3fv(mesh.lightColor, 1, glm::value_ptr(light.color));
        glUniform3fv(mesh.sky, 1, glm::value_ptr(light.sky));
        glUniform3fv(mesh.ground, 1, glm::value_ptr(light.ground));
        glUniform4f(mesh.fog, light.fogColor.r, light.fogColor.g, light.fogColor.b, light.fogDensity);
        DrawMeshes(opaque);

        // Transparent surfaces: depth tested but not written; back faces stay culled so a closed
        // translucent mesh blends once, not twice.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawMeshes(transparent);
        glDisable(GL_CULL_FACE);

        for (const Emitter& e : emitters)
            render::AppendParticles(*e.system, e.origin, Vec3(inverseView[0]), Vec3(inverseView[1]),
                                    particleVertices);
        if (!particleVertices.empty()) {
            glUseProgram(particleProgram);
            glUniformMatrix4fv(particleViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            particleStream.Fill(particleVertices.data(), particleVertices.size() * sizeof(render::ParticleVertex));
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size()));
        }

        glDisable(GL_DEPTH_TEST);
        backdrop.Clear();
        backdrop.Vignette(light.vignette, Vec2(w, h));
        if (!backdrop.Empty() || !overlay.Empty()) {
            glUseProgram(overlayProgram);
            glUniform2f(overlayScreen, static_cast<float>(w), static_cast<float>(h));
            glActiveTexture(GL_TEXTURE0);
            atlas.Bind();
            glUniform1i(overlayAtlas, 0);
            DrawOverlay(backdrop);
            DrawOverlay(overlay);
        }
        overlay.Clear();
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);

        stats.opaqueDraws = static_cast<int>(opaque.size());
        stats.transparentDraws = static_cast<int>(transparent.size());
        stats.particles = static_cast<int>(particleVertices.size() / 6);
        stats.meshUploads = meshes.UploadCount();
        // Meshes that died are rare; a sweep every few seconds is enough.
        if (++frames % 300 == 0) meshes.Collect();
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

Expected<std::unique_ptr<Renderer>> Renderer::Create(const FontPaths& fonts) {
    auto impl = std::make_unique<Impl>();
    std::string error;
    if (!impl->atlas.Load(fonts, error)) return Expected<std::unique_ptr<Renderer>>::Failure(error);
    if (!impl->Build(error)) return Expected<std::unique_ptr<Renderer>>::Failure("renderer: " + error);
    if (render::IsDesktopGl()) glEnable(GL_MULTISAMPLE);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::Render(const Scene& scene, int width, int height) {
    const Camera* camera = Camera::Main(scene);
    if (camera) {
        Render(scene, RenderView::FromCamera(*camera), width, height);
        return;
    }
    impl_->Render(scene, nullptr, lighting, width, height);
    SaveScreenshots();
}

void Renderer::Render(const Scene& scene, const RenderView& view, int width, int height) {
    impl_->Render(scene, &view, lighting, width, height);
    SaveScreenshots();
}

void Renderer::SaveScreenshots() {
    if (impl_->screenshots.empty()) return;
    const Image frame = ReadPixels();
    for (const std::string& path : impl_->screenshots) {
        const Status saved = ::SavePng(frame, path);
        if (!saved) Log::Warning("Renderer: screenshot not saved: ", saved.error);
    }
    impl_->screenshots.clear();
}

void Renderer::RequestScreenshot(std::string path) { impl_->screenshots.push_back(std::move(path)); }

Overlay& Renderer::ScreenOverlay() { return impl_->overlay; }

Image Renderer::ReadPixels() const {
    Image image;
    image.width = impl_->width;
    image.height = impl_->height;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (image.Empty()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

Status Renderer::SavePng(const std::string& path) const { return ::SavePng(ReadPixels(), path); }

void Renderer::Finish() const { glFinish(); }

const RenderStats& Renderer::Stats() const { return impl_->stats; }
