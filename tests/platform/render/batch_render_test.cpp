// Draws batched into few calls look as they did one by one: instanced copies each in their
// own place and colour, static meshes merged and merged again when they change, blended
// copies kept in their order wherever they overlap.
#include <gtest/gtest.h>

#include "platform/graphics/primitives.h"
#include "platform/render/render_fixture.h"

namespace {

class BatchRenderTest : public RenderTest {
protected:
    /// Where a world point lands in the frame.
    const uint8_t* PixelAt(const platform::Image& frame, platform::Vec3 world) {
        const platform::Vec3 s = platform::Camera::Main(scene)->WorldToScreenPoint(world);
        return frame.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static void ExpectColour(const uint8_t* p, platform::Vec3 rgb, const char* what) {
        EXPECT_NEAR(p[0], rgb.r * 255, 6) << what;
        EXPECT_NEAR(p[1], rgb.g * 255, 6) << what;
        EXPECT_NEAR(p[2], rgb.b * 255, 6) << what;
    }
};

TEST_F(BatchRenderTest, CopiesOfOneMeshDrawInOneCallEachInItsOwnPlaceAndColour) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    const platform::MeshRef box = platform::primitives::Box({0.3f, 0.3f, 0.3f});
    const platform::Vec3 colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    auto place = [](int i) {
        return platform::Vec3(
            static_cast<float>(i % 3 - 1) * 0.6f, static_cast<float>(i / 3) * 0.6f - 0.3f, 0);
    };
    for (int i = 0; i < 6; ++i) AddMesh("copy", box, Unlit(platform::Vec4(colours[i], 1)), place(i));
    platform::Image frame = Frame();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_EQ(renderer->Stats().opaqueDraws, 6);
    for (int i = 0; i < 6; ++i) ExpectColour(PixelAt(frame, place(i)), colours[i], "copy");

    // A mirrored copy turns its faces' winding: a batch of its own, still seen from outside.
    AddMesh("mirrored", box, Unlit({1, 1, 1, 1}), {0, -0.9f, 0}).Node().SetLocalScale({-1, 1, 1});
    frame = Frame();
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    ExpectColour(PixelAt(frame, {0, -0.9f, 0}), {1, 1, 1}, "mirrored copy");
}

TEST_F(BatchRenderTest, StaticMeshesOfManyMaterialsDrawInOneCallAndShowWhatChanged) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    platform::MeshRenderer* parts[3];
    const platform::Vec3 colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    auto place = [](int i) { return platform::Vec3(static_cast<float>(i - 1) * 0.7f, 0, 0); };
    for (int i = 0; i < 3; ++i) {
        parts[i] = &AddMesh("static",
                            platform::primitives::Box({0.4f, 0.4f, 0.4f}),
                            Unlit(platform::Vec4(colours[i], 1)),
                            place(i));
        parts[i]->isStatic = true;
    }
    platform::Image frame = Frame();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    for (int i = 0; i < 3; ++i) ExpectColour(PixelAt(frame, place(i)), colours[i], "merged");

    // Moved, recoloured, hidden: each shows on the next frame.
    parts[0]->Node().SetLocalPosition({-0.7f, 0.8f, 0});
    parts[1]->material->color = {1, 1, 1, 1};
    parts[2]->Node().SetActive(false);
    frame = Frame();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    ExpectColour(PixelAt(frame, {-0.7f, 0.8f, 0}), colours[0], "moved");
    ExpectColour(PixelAt(frame, {-0.7f, 0, 0}), {0, 0, 0}, "where it was");
    ExpectColour(PixelAt(frame, {0, 0, 0}), {1, 1, 1}, "recoloured");
    ExpectColour(PixelAt(frame, {0.7f, 0, 0}), {0, 0, 0}, "hidden");

    // Made see-through, it leaves the merge to be blended in its turn.
    parts[1]->material->color = {1, 1, 1, 0.5f};
    frame = Frame();
    EXPECT_EQ(renderer->Stats().transparentDraws, 1);
    ExpectColour(PixelAt(frame, {0, 0, 0}), {0.5f, 0.5f, 0.5f}, "see-through");
}

TEST_F(BatchRenderTest, BlendedCopiesKeepTheirOrderWhereTheyOverlapAndBatchWhereTheyDoNot) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    const platform::MeshRef sheet = platform::primitives::Box({0.8f, 0.8f, 0.05f});
    const platform::MeshRef other = platform::primitives::Box({0.8f, 0.8f, 0.06f});
    // Far blue and near red share a mesh, green of another mesh lies between them.
    AddMesh("far", sheet, Unlit({0, 0, 1, 0.5f}), {0, 0, 1});
    AddMesh("middle", other, Unlit({0, 1, 0, 0.5f}), {0, 0, 0});
    AddMesh("near", sheet, Unlit({1, 0, 0, 0.5f}), {0, 0, -1});
    platform::Image frame = Frame();
    EXPECT_EQ(renderer->Stats().drawCalls, 3);
    // Blue, then green over it, then red over both.
    ExpectColour(frame.Pixel(kWidth / 2, kHeight / 2), {0.5f, 0.25f, 0.125f}, "overlapping");

    // Side by side nothing covers anything: the two copies share a call.
    scene.GetRoot(1)->SetLocalPosition({-1.2f, 1.5f, 1});
    scene.GetRoot(3)->SetLocalPosition({1.2f, -1.5f, -1});
    frame = Frame();
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    ExpectColour(PixelAt(frame, {0, 0, 0}), {0, 0.5f, 0}, "green alone");
}

}  // namespace
