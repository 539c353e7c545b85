// A lost context and its rebuild: every GL object dropped, the window's context itself thrown
// away and a new one made, then rebuilt from what the renderer holds. The frame after must be
// the frame before, pixel for pixel, whatever paths it takes (multisampled or not, the scene
// drawn smaller and stretched or not).
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/particle_system.h"
#include "platform/graphics/primitives.h"
#include "platform/render/render_fixture.h"

namespace {

class ContextRebuildTest : public RenderTest {
protected:
    /// Lit, transparent, unlit and static meshes, sparks in flight, text and shapes over them.
    void BuildScene() {
        AddCamera({0, 0.4f, -4}, {0, 0, 0});
        AddMesh("box",
                platform::primitives::RoundedBox({1.2f, 1, 1}, 0.1f),
                platform::MakeMaterial("wood", {0.6f, 0.4f, 0.2f, 1}, 0.3f),
                {-0.3f, 0, 0});
        AddMesh("glass",
                platform::primitives::Sphere(0.5f),
                platform::MakeMaterial("glass", {1, 1, 1, 0.3f}),
                {0.5f, 0, -1});
        AddMesh(
            "floor", platform::primitives::Box({6, 0.1f, 6}), Unlit({0.2f, 0.6f, 0.3f, 1}), {0, -0.6f, 0});
        // Merged with the static meshes, in a buffer of the renderer's own.
        AddMesh("rail",
                platform::primitives::Box({2, 0.1f, 0.1f}),
                platform::MakeMaterial("rail", {0.4f, 0.2f, 0.1f, 1}, 0.6f),
                {0, 0.8f, -0.5f})
            .isStatic = true;
        auto* sparks = scene.CreateNode("sparks").AddComponent<platform::ParticleSystem>();
        sparks->count = 40;
        sparks->size = 0.05f;
        sparks->Play();
        for (int i = 0; i < 6; ++i) scene.Tick();
    }

    platform::Image Draw() {
        platform::TextStyle style;
        style.size = 30;
        style.outline = 2;
        renderer->ScreenOverlay().Text("Level 12 \xE2\x86\xBB", {90, 290}, style);
        renderer->ScreenOverlay().Circle({30, 30}, 14, {1, 0.8f, 0.1f, 1}, 3);
        return Frame();
    }
};

TEST_F(ContextRebuildTest, AFrameDrawnInANewContextMatchesTheFrameBeforeTheLoss) {
    BuildScene();
    struct Path {
        int samples;
        double sceneScale;
    };
    for (const Path path : {Path{1, 1.0}, Path{4, 1.0}, Path{1, 0.5}, Path{4, 0.5}}) {
        SCOPED_TRACE("samples " + std::to_string(path.samples) + ", scene scale " +
                     std::to_string(path.sceneScale));
        renderer->samples = path.samples;
        renderer->sceneScale = path.sceneScale;
        Draw();
        const platform::Image before = Draw();  // warm: every glyph baked, every mesh uploaded
        const uint64_t uploads = renderer->Stats().meshUploads;

        renderer->ReleaseGl();
        EXPECT_FALSE(renderer->HasGl());
        // The context goes with its window: nothing of the old one can be drawn with.
        window.reset();
        platform::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        auto reopened = platform::Window::Open(options);
        ASSERT_TRUE(reopened) << reopened.Error();
        window = std::move(reopened).Value();
        std::string error;
        ASSERT_TRUE(renderer->RebuildGl(error)) << error;
        EXPECT_TRUE(renderer->HasGl());

        const platform::Image after = Draw();
        EXPECT_EQ(renderer->Stats().meshUploads, uploads + 3) << "each mesh sent to the new context";
        ASSERT_EQ(after.width, before.width);
        ASSERT_EQ(after.height, before.height);
        int differing = 0;
        for (size_t i = 0; i < before.rgba.size(); ++i) differing += before.rgba[i] != after.rgba[i] ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ContextRebuildTest, ReleasedRendererDrawsNothingUntilRebuilt) {
    BuildScene();
    const platform::Image shown = Draw();
    renderer->ReleaseGl();
    // A frame while released touches no GL object: the overlay waits and nothing fails.
    renderer->Render(scene, kWidth, kHeight);
    std::string error;
    ASSERT_TRUE(renderer->RebuildGl(error)) << error;
    EXPECT_TRUE(Draw().rgba == shown.rgba);
}

}  // namespace
