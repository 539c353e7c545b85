// An offscreen window, a renderer and a scene with a camera, for tests that check pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/camera/camera.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

// Base for tests that draw and then look at pixels: add a camera and meshes to the scene, call
// Frame, and examine the image, for instance with Count. Each test gets its own window, renderer
// and scene.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        platform::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        auto opened = platform::Window::Open(options);
        if (!opened) GTEST_SKIP() << "no OpenGL context: " << opened.Error();
        window = std::move(opened).Value();
        // The renderer comes after the window because its GL calls need the context that opening
        // the window provides. With a context present, failing to create it is a test failure and
        // not a skip.
        auto made = platform::Renderer::Create();
        ASSERT_TRUE(made) << made.Error();
        renderer = std::move(made).Value();
        window->PumpEvents(scene.GetInput());
    }

    /// A main camera at position looking at target.
    platform::Camera& AddCamera(platform::Vec3 position, platform::Vec3 target) {
        platform::SceneNode& node = scene.CreateNode("camera");
        node.SetLocalPosition(position);
        // The left-handed form turns the node's +z towards the target. The target must differ from
        // the position, and must not lie straight above or below it, since the view direction
        // would then be parallel to the up vector.
        node.SetLocalRotation(glm::quatLookAtLH(glm::normalize(target - position), platform::Vec3(0, 1, 0)));
        platform::Camera* camera = node.AddComponent<platform::Camera>();
        camera->role = platform::Camera::kMainRole;
        camera->nearClipPlane = 0.1f;
        // Black gives the tests a known colour wherever nothing is drawn.
        camera->backgroundColor = {0, 0, 0, 1};
        return *camera;
    }

    platform::MeshRenderer& AddMesh(const char* name,
                                    platform::MeshRef mesh,
                                    platform::MaterialRef material,
                                    platform::Vec3 position) {
        platform::SceneNode& node = scene.CreateNode(name);
        node.SetLocalPosition(position);
        return *node.AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
    }

    static platform::MaterialRef Unlit(platform::Vec4 color) {
        platform::MaterialRef m = platform::MakeMaterial("unlit", color);
        // Without lighting, the expected pixel colour follows from the material and not from
        // lights or normals.
        m->unlit = true;
        return m;
    }

    // Draws the scene afresh on each call, so changes made between two calls show in the second
    // image. The pixels are read straight after drawing, at the window's own size.
    platform::Image Frame() {
        renderer->Render(scene, window->Width(), window->Height());
        return renderer->ReadPixels();
    }

    // The predicate gets a pointer to the first byte of each pixel and reads the channels from
    // there.
    static int Count(const platform::Image& image, const std::function<bool(const uint8_t*)>& test) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) n += test(image.Pixel(x, y)) ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order of declaration, so the renderer goes while the
    // context still exists; keep this order.
    std::unique_ptr<platform::Window> window;  // outlives the renderer: it owns the GL context
    std::unique_ptr<platform::Renderer> renderer;
    platform::Scene scene;
};
