// Frames drawn offscreen, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/graphics/particle_system.h"
#include "platform/graphics/primitives.h"
#include "platform/render/render_fixture.h"
#include "support/alloc_counter.h"

namespace {

// Draws small scenes and overlay shapes offscreen and judges them by the pixels read back and by
// the counters in renderer->Stats(). Typically a test fills the fixture's scene through AddCamera
// and AddMesh or queues overlay items, calls Frame(), then probes the image or counts the pixels
// that pass a colour predicate like this one. The counters describe the latest frame, so they are
// read before another is drawn. Scene content stays until changed, while overlay items must be
// queued again for each frame. Green compares channels with each other rather than with fixed
// levels, because the green field is lit and its brightness varies.
bool Green(const uint8_t* p) {
    return p[1] > p[0] + 40 && p[1] > p[2] + 40;
}
// Unlit white passes, while white blended at half opacity over black, about 128, does not.
bool White(const uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
// Needs nearly full red: red at half opacity over black gives about 128 and is not counted.
bool Red(const uint8_t* p) {
    return p[0] > 150 && p[1] < 80 && p[2] < 80;
}

TEST_F(RenderTest, GreenBoxFillsTheViewAndTheSphereShowsWhereTheCameraProjectsIt) {
    platform::Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
    AddMesh("field",
            platform::primitives::Box({20, 20, 1}),
            platform::MakeMaterial("green", {0.2f, 0.7f, 0.25f, 1}, 0.2f),
            {0, 0, 3});
    const platform::Vec3 ballAt{0.6f, 0.8f, 0};
    AddMesh("ball", platform::primitives::Sphere(0.3f), Unlit({1, 1, 1, 1}), ballAt);
    // Hidden in three ways, each in front of the camera: none may show.
    AddMesh("inactive", platform::primitives::Box({1, 1, 0.1f}), Unlit({1, 0, 0, 1}), {-0.5f, -0.5f, -1})
        .Node()
        .SetActive(false);
    // Unlike the inactive node before it, this node stays active and only its mesh component is
    // switched off.
    AddMesh("disabled", platform::primitives::Box({1, 1, 0.1f}), Unlit({1, 0, 0, 1}), {0.5f, -0.5f, -1})
        .SetEnabled(false);
    AddMesh("invisible", platform::primitives::Box({1, 1, 0.1f}), Unlit({1, 0, 0, 1}), {0, -1.5f, -1})
        .visible = false;

    const platform::Image frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    const int total = kWidth * kHeight;
    // The field overfills the view from behind the ball, so four fifths leaves room for the ball,
    // which is held below a tenth further down.
    EXPECT_GT(Count(frame, Green), total * 8 / 10);
    // The hidden boxes are the scene's only red, so a single red pixel means one of them was
    // drawn.
    EXPECT_EQ(Count(frame, Red), 0);

    // The ball lands where the camera's own projection puts it: right of centre and above.
    const platform::Vec3 screen = camera.WorldToScreenPoint(ballAt);
    EXPECT_GT(screen.x, kWidth / 2.0f);
    EXPECT_GT(screen.y, kHeight / 2.0f);
    // WorldToScreenPoint and Pixel both count y upwards from the bottom row, so the projected
    // point is used without a flip.
    EXPECT_TRUE(White(frame.Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y))));
    const int blob = Count(frame, White);
    EXPECT_GT(blob, 100);
    EXPECT_LT(blob, total / 10);
    // Field and ball; a hidden mesh must not be counted even if it would have left no pixel.
    EXPECT_EQ(renderer->Stats().opaqueDraws, 2);
}

TEST_F(RenderTest, MeshesWhollyOutsideTheViewAreSkipped) {
    platform::Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
    const platform::MaterialRef red = Unlit({1, 0, 0, 1});
    AddMesh("behind", platform::primitives::Sphere(0.5f), red, {0, 0, -6});
    AddMesh("far left", platform::primitives::Sphere(0.5f), red, {-20, 0, 0});
    // The camera stands at z = -4, so this centre is 14 past the far plane and the sphere's radius
    // of 0.5 cannot reach back.
    AddMesh("beyond far plane", platform::primitives::Sphere(0.5f), red, {0, 0, camera.farClipPlane + 10});
    // Its centre is off the right edge, its scaled-up side reaches in.
    const float edge = 4 * std::tan(camera.fieldOfView * 0.5f * platform::math::kDegToRad) * camera.Aspect();
    // At the centre's depth a radius of 0.5 would only touch the edge; doubled to 1 it reaches 0.5
    // inside. Culling therefore has to measure bounds with the node's scale applied, or this mesh
    // would vanish while partly in view.
    AddMesh("straddling", platform::primitives::Sphere(0.5f), red, {edge + 0.5f, 0, 0})
        .Node()
        .SetLocalScale({2, 2, 2});
    const platform::Image frame = Frame();
    EXPECT_EQ(renderer->Stats().opaqueDraws, 1);
    EXPECT_TRUE(Red(frame.Pixel(kWidth - 2, kHeight / 2)));
}

TEST_F(RenderTest, TransparentSurfacesBlendFarthestFirstWhateverTheirOrderInTheScene) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    // Added nearest first, so drawing in scene order would blend the two the wrong way round.
    AddMesh("near red", platform::primitives::Box({2, 2, 0.05f}), Unlit({1, 0, 0, 0.5f}), {0, 0, -1});
    AddMesh("far blue", platform::primitives::Box({2, 2, 0.05f}), Unlit({0, 0, 1, 0.5f}), {0, 0, 1});
    const platform::Image frame = Frame();
    const uint8_t* p = frame.Pixel(kWidth / 2, kHeight / 2);
    // Red drawn last over blue: red keeps its half, blue a quarter.
    EXPECT_NEAR(p[0], 128, 6);
    // Blue lands on black as 255 * 0.5 = 127.5, then red at half opacity halves it to 63.75. In
    // the other order the two channels would swap.
    EXPECT_NEAR(p[2], 64, 6);
    EXPECT_EQ(renderer->Stats().transparentDraws, 2);
}

TEST_F(RenderTest, SortingOrderWinsOverDistanceAmongTransparentSurfaces) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    AddMesh("far shadow", platform::primitives::Box({2, 2, 0.05f}), Unlit({0, 0, 1, 0.5f}), {0, 0, 1})
        .sortingOrder = 1;
    AddMesh("near", platform::primitives::Box({2, 2, 0.05f}), Unlit({1, 0, 0, 0.5f}), {0, 0, -1});
    const platform::Image frame = Frame();
    const uint8_t* p = frame.Pixel(kWidth / 2, kHeight / 2);
    // Blue is farther, so distance alone would draw it first and leave it at 64 against red's 128.
    // Its higher sortingOrder draws it last and reverses the two.
    EXPECT_GT(p[2], p[0]);
}

TEST_F(RenderTest, MeshIsUploadedOnceAndAgainWhenItsVersionChanges) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    platform::MeshRef band = platform::primitives::Box({8, 8, 0.1f});
    AddMesh("band", band, Unlit({1, 0, 0, 1}), {0, 0, 0});

    const int centreX = kWidth / 2, centreY = kHeight / 2;
    EXPECT_TRUE(Red(Frame().Pixel(centreX, centreY)));
    // Taken after the first frame, so the first upload is already in the baseline and the checks
    // below compare differences only.
    const uint64_t uploads = renderer->Stats().meshUploads;
    Frame();
    EXPECT_EQ(renderer->Stats().meshUploads, uploads);

    for (platform::Vec3& v : band->positions) v.x += 100;  // slide it out of view
    // The positions are edited in place on the mesh the renderer already uploaded; this call
    // raises the version that tells it the GPU copy is stale.
    band->MarkChanged();
    const platform::Image moved = Frame();
    EXPECT_EQ(renderer->Stats().meshUploads, uploads + 1);
    EXPECT_FALSE(Red(moved.Pixel(centreX, centreY)));
}

TEST_F(RenderTest, TextDrawsInsideItsMeasuredBoxWithItsOutline) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    // Root 0 is the camera's node, the first one added. Mid grey reads as about 128, between the
    // 115 and 140 used below, so both the light fill and the dark outline stand out from it.
    scene.GetRoot(0)->GetComponent<platform::Camera>()->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    platform::Overlay& overlay = renderer->ScreenOverlay();
    const platform::Vec2 anchor{kWidth / 2.0f, kHeight / 2.0f};
    platform::TextStyle style;
    style.size = 40;
    style.bold = true;
    style.outline = 3;
    // Size and boldness must match the style drawn below, or the box would not be the text's own.
    const platform::Vec2 size = overlay.Measure("Level 12", style.size, true);
    EXPECT_GT(size.x, 100);
    EXPECT_LT(size.x, kWidth);
    EXPECT_NEAR(size.y, 40, 1);
    overlay.Text("Level 12", anchor, style);
    const platform::Image frame = Frame();

    int bright = 0, dark = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.Pixel(x, y);
            if (p[0] > 140 || p[0] < 115) {
                // Outline and antialiasing may reach a few pixels past the box.
                const bool inBox = std::abs(static_cast<float>(x) - anchor.x) <= size.x / 2 + 5 &&
                                   std::abs(static_cast<float>(y) - anchor.y) <= size.y / 2 + 5;
                outside += inBox ? 0 : 1;
                bright += p[0] > 230 ? 1 : 0;
                dark += p[0] < 30 ? 1 : 0;
            }
        }
    EXPECT_GT(bright, 200);
    EXPECT_GT(dark, 100);
    EXPECT_EQ(outside, 0);

    // The overlay is cleared once drawn.
    const platform::Image next = Frame();
    // The grey background stays under 140, so only text left over from the previous frame could be
    // counted.
    EXPECT_EQ(Count(next, [](const uint8_t* p) { return p[0] > 140; }), 0);
}

TEST_F(RenderTest, GlyphsBakedBeforeTheAtlasGrowsDrawTheSameAfter) {
    platform::Overlay& overlay = renderer->ScreenOverlay();
    platform::TextStyle style;
    style.size = 40;
    const platform::Vec2 anchor{kWidth / 2.0f, kHeight / 2.0f};
    overlay.Text("Level 12", anchor, style);
    const platform::Image before = Frame();
    ASSERT_GT(Count(before, White), 100);

    // Every printable character in both faces, off-screen: shelves far past the first rows.
    std::string all;
    // From '!' to '~' is 94 characters, 188 glyphs over the two faces.
    for (char c = '!'; c <= '~'; ++c) all += c;
    for (bool bold : {false, true}) {
        platform::TextStyle other = style;
        other.bold = bold;
        // Text far off-screen still gets its glyphs baked, which fills the atlas without adding a
        // pixel to the frame compared below.
        overlay.Text(all, {-4000, -4000}, other);
    }
    overlay.Text("Level 12", anchor, style);
    const platform::Image after = Frame();
    // Exact equality, with no tolerance: glyphs placed before the growth must still sample the
    // same texels, although the atlas they are addressed in has changed size.
    EXPECT_EQ(after.rgba, before.rgba);

    // And the glyphs baked into the grown rows draw too.
    overlay.Text("~}|{", anchor, style);
    EXPECT_GT(Count(Frame(), White), 50);
}

TEST_F(RenderTest, ShapesCoverTheirRectangles) {
    platform::Overlay& overlay = renderer->ScreenOverlay();
    overlay.Rect({10, 10}, {50, 30}, {1, 0, 0, 1}, 6);
    overlay.Circle({120, 200}, 20, {0, 1, 0, 1});
    overlay.Circle({120, 100}, 20, {1, 1, 1, 1}, 3);
    const platform::Image frame = Frame();  // no camera: only the overlay
    EXPECT_TRUE(Red(frame.Pixel(30, 20)));
    EXPECT_FALSE(Red(frame.Pixel(10, 10)));  // rounded-off corner
    EXPECT_TRUE(Green(frame.Pixel(120, 200)));
    // 22 pixels above the centre, 2 past the radius of 20.
    EXPECT_FALSE(Green(frame.Pixel(120, 222)));
    // 19 pixels below the centre, just within the radius of 20, where the stroke of 3 lies.
    EXPECT_TRUE(White(frame.Pixel(120, 81)));    // on the ring
    EXPECT_FALSE(White(frame.Pixel(120, 100)));  // its hollow centre
}

TEST_F(RenderTest, ParticlesOfAPlayingSystemAreDrawn) {
    AddCamera({0, 0, -2}, {0, 0, 0});
    platform::SceneNode& node = scene.CreateNode("sparks");
    auto* sparks = node.AddComponent<platform::ParticleSystem>();
    sparks->count = 40;
    sparks->size = 0.05f;
    // Both colours are set to white so that White can count the particles.
    sparks->color = sparks->colorB = {1, 1, 1, 1};
    Frame();
    EXPECT_EQ(renderer->Stats().particles, 0);

    sparks->Play();
    for (int i = 0; i < 6; ++i) scene.Tick();
    const platform::Image frame = Frame();
    // After six ticks all 40 are out and none has expired yet.
    EXPECT_EQ(renderer->Stats().particles, 40);
    EXPECT_GT(Count(frame, White), 20);

    for (int i = 0; i < 60; ++i) scene.Tick();  // the burst ends
    Frame();
    EXPECT_EQ(renderer->Stats().particles, 0);
}

TEST_F(RenderTest, WarmFrameAllocatesNothing) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    AddMesh("box",
            platform::primitives::RoundedBox({1, 1, 1}, 0.1f),
            platform::MakeMaterial("wood", {0.6f, 0.4f, 0.2f, 1}),
            {0, 0, 0});
    AddMesh("glass",
            platform::primitives::Sphere(0.5f),
            platform::MakeMaterial("glass", {1, 1, 1, 0.3f}),
            {0.5f, 0, -1});
    platform::MeshRef band = platform::primitives::Grid(8, 8);
    AddMesh("band", band, platform::MakeMaterial("band", {1, 1, 1, 0.4f}), {0, -1, 0});
    auto* confetti = scene.CreateNode("confetti").AddComponent<platform::ParticleSystem>();
    // Looping keeps particles alive through warming and measuring, so their drawing is covered in
    // every counted frame.
    confetti->looping = true;
    confetti->count = 100;
    confetti->Play();
    auto frame = [&] {
        scene.Tick();
        // The height cycles from 0 to -0.06 over seven frames; with the version raised below, the
        // mesh is uploaded anew each time and that path is measured too.
        band->positions[40].y = static_cast<float>(scene.GetTime().frameCount() % 7) * -0.01f;
        platform::primitives::RecomputeNormals(*band);
        band->MarkChanged();
        platform::TextStyle style;
        style.outline = 2;
        style.shadowOffset = {2, -2};
        renderer->ScreenOverlay().Text("Coins 1234", {90, 300}, style);
        renderer->ScreenOverlay().Circle({20, 300}, 12, {1, 0.8f, 0.1f, 1});
        // Render is called directly because Frame() returns an image, whose pixel storage would be
        // counted as an allocation.
        renderer->Render(scene, kWidth, kHeight);
    };
    // At full scale and with the scene drawn smaller and stretched.
    for (const double scale : {1.0, 0.5}) {
        renderer->sceneScale = scale;
        // Five frames at this scale let glyphs be baked and buffers reach their size before
        // counting starts; changing the scale calls for warming again.
        for (int i = 0; i < 5; ++i) frame();
        alloc_counter::Scope scope;
        for (int i = 0; i < 5; ++i) frame();
        // The GL driver mallocs on its own; what we own must not.
        EXPECT_EQ(scope.NewCalls(), 0u) << "scene scale " << scale;
    }
}

TEST_F(RenderTest, MissingFontIsRefusedNamingEveryPathTried) {
    platform::FontPaths fonts;
    fonts.regular = {"/nowhere/A.ttf", "/nowhere/B.ttf"};
    fonts.bold = {"/nowhere/C.ttf"};
    auto made = platform::Renderer::Create(fonts);
    ASSERT_FALSE(made);
    // Both regular candidates must be named, so the error has to gather the failed paths and not
    // just report the last.
    EXPECT_NE(made.Error().find("/nowhere/A.ttf"), std::string::npos) << made.Error();
    EXPECT_NE(made.Error().find("/nowhere/B.ttf"), std::string::npos) << made.Error();
}

TEST_F(RenderTest, RequestedScreenshotIsWrittenAsAPngOfTheFrame) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tablefoot_render_test";
    // A file left by an earlier run could otherwise pass for this frame's screenshot.
    std::filesystem::remove_all(dir);
    // The folders do not exist at this point, so writing the screenshot has to create them.
    const std::filesystem::path file = dir / "shots" / "s_abcde.png";
    renderer->RequestScreenshot(file.string());
    Frame();
    EXPECT_EQ(renderer->Stats().samples, renderer->screenshotSamples);  // saved frames are antialiased
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    // The IHDR chunk: width and height, big-endian.
    EXPECT_EQ((header[18] << 8) | header[19], kWidth);
    EXPECT_EQ((header[22] << 8) | header[23], kHeight);
    // Deleted before the next frame, so finding the file again would mean a second screenshot was
    // written.
    std::filesystem::remove_all(dir);

    // Only the one frame was asked for.
    Frame();
    EXPECT_FALSE(std::filesystem::exists(file));
    // A software renderer must fall back to one sample once the screenshot is done; on a GPU the
    // count is left unchecked.
    if (renderer->IsSoftware()) {
        EXPECT_EQ(renderer->Stats().samples, 1);
    }
}

}  // namespace

namespace {

TEST_F(RenderTest, MirroredAndFlattenedMeshesStillShowTheirOutsideFaces) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    const platform::MaterialRef white = Unlit({1, 1, 1, 1});
    // A disc facing away, mirrored to face the camera, as a rod mirrors the opponent's men: its
    // winding is reversed, so only a per-draw front face shows it.
    platform::SceneNode& mirrored =
        AddMesh(
            "mirrored", platform::primitives::Disc(0.5f, 32, platform::primitives::Axis::Z), white, {0, 0, 0})
            .Node();
    // One negative factor makes the determinant negative, 1 * 1 * -1 = -1, which is what marks a
    // transform as mirrored; two would cancel out.
    mirrored.SetLocalScale({1, 1, -1});
    // A grid standing up to face the camera, with no thickness along its normal, as the
    // stretch band is scaled.
    platform::SceneNode& flat = AddMesh("flat", platform::primitives::Grid(4, 4), white, {0, 0, 0}).Node();
    flat.SetLocalEulerAngles({-90, 0, 0});
    // The zero makes the determinant 0.8 * 0 * 0.8 = 0, so the matrix has no inverse and its sign
    // tells nothing about mirroring. The grid must be drawn all the same.
    flat.SetLocalScale({0.8f, 0, 0.8f});
    const auto lit = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    // Both meshes sit at the origin, so they are shown one at a time; otherwise one could supply
    // the pixels the other lacks.
    for (platform::SceneNode* shown : {&mirrored, &flat}) {
        mirrored.SetActive(shown == &mirrored);
        flat.SetActive(shown == &flat);
        EXPECT_GT(Count(Frame(), lit), 1000) << shown->Name();
    }
}

}  // namespace
