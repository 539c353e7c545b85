// The platform's headers compile after X11's and SDL's, whose global names (Xlib's Window,
// Screen, Time, and Status as a macro) would otherwise clash with the platform's.
#include <gtest/gtest.h>  // before Xlib, whose macros (None, Bool) break it

// clang-format off
#include <X11/Xlib.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/analytics/composite_analytics.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl/audio_device.h"
#include "platform/audio/synth.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/plane.h"
#include "platform/camera/ray.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/number_text.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_node.h"
#include "platform/core/subject.h"
#include "platform/core/template.h"
#include "platform/core/time.h"
#include "platform/deform/mesh_deformation.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/primitives.h"
#include "platform/graphics/render_scale.h"
#include "platform/graphics/screen_capture.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_pool.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/process/process_pool.h"
#include "platform/render/fonts.h"
#include "platform/render/frame_fence.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/image.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/overlay.h"
#include "platform/render/particle_builder.h"
#include "platform/render/renderer.h"
#include "platform/render/shaders.h"
#include "platform/render/ui_painter.h"
#include "platform/render/window.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/result.h"
#include "platform/storage/storage.h"
#include "platform/tween/curve.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scale_bump.h"
#include "platform/web/canvas.h"
#include "platform/web/download.h"
#include "platform/web/gpu_info.h"
#include "platform/web/idb_sync.h"
#include "platform/web/page_visibility.h"
// clang-format on

namespace {

// Does its main work while compiling: if a system macro rewrites a platform identifier, or two
// global declarations collide, the build stops before any test runs. The include order is what is
// being tested, with the system headers ahead of the platform's, so sorting the includes would
// defeat it; the formatter is switched off around them for that reason. The body then uses
// clashing names from both sides in one scope, and its run-time checks are trivially true.
TEST(SystemHeadersTest, XlibAndThePlatformNamesLiveSideBySide) {
    // The leading colons pick Xlib's global type, which is an integer id and not a class, so zero
    // is a plain value here and no X display is opened.
    const ::Window x11Window = 0;
    // Also an unsigned integer in Xlib, hence the comparison with 0u below.
    const ::Time x11Time = 0;
    // A pointer is enough to name the type; no scene has to be built.
    const platform::Scene* scene = nullptr;
    // Same short name as the X11 type above, told apart by the namespace alone. A using-directive
    // for platform would make an unqualified Window ambiguous here. Being only a null pointer, it
    // needs no real window or GL context.
    const platform::Window* window = nullptr;
    // These checks also read all four variables, so none of them is left unused.
    EXPECT_EQ(x11Window, 0u);
    EXPECT_EQ(x11Time, 0u);
    EXPECT_EQ(scene, nullptr);
    EXPECT_EQ(window, nullptr);
}

}  // namespace
