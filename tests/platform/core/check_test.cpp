// The contract checks fire where the test and sanitizer builds run them: each misuse below
// stops the process with its message rather than reading past an array or freed memory.
#include "platform/core/check.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/deform/mesh_deformation.h"
#include "platform/tween/tween_engine.h"

namespace {

#if defined(TABLEFOOT_ASSERTS) && TABLEFOOT_ASSERTS && GTEST_HAS_DEATH_TEST

// One wrong call and the text it must die with. The message is used as a regular expression, so
// characters special to one would need escaping.
struct Misuse {
    const char* name;
    const char* message;
    std::function<void()> run;
};

TEST(CheckTest, EachMisuseStopsWithItsMessage) {
    // This style starts the test program afresh for each death check instead of only forking, so
    // threads already running cannot leave the child with a held lock.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Misuse cases[] = {
        {"child index",
         "child index out of range",
         [] {
             // The node has no children, so even index 0 is out of range.
             platform::Scene scene;
             scene.CreateNode("lone").GetChild(0);
         }},
        {"component index",
         "component index out of range",
         [] {
             platform::Scene scene;
             scene.CreateNode("bare").GetComponentAt(-1);
         }},
        {"destroyed reference",
         "dereferencing an empty or destroyed reference",
         [] {
             platform::Scene scene;
             platform::Ref<platform::SceneNode> ref(&scene.CreateNode("gone"));
             // The reference is taken while the node is alive; destroying the node must be noticed
             // at the dereference, with no frame run in between.
             scene.Destroy(ref.Get());
             static_cast<void>(&*ref);
         }},
        {"parent of another scene",
         "a new node's parent is a live node of this scene",
         [] {
             platform::Scene a;
             platform::Scene b;
             // The parent belongs to scene a while scene b creates the child.
             b.CreateNode("child", &a.CreateNode("parent"));
         }},
        {"re-parent across scenes",
         "a node moves only within its scene",
         [] {
             platform::Scene a;
             platform::Scene b;
             b.CreateNode("child").SetParent(&a.CreateNode("parent"));
         }},
        {"destroyed by another scene",
         "a node is destroyed by its own scene",
         [] {
             platform::Scene a;
             platform::Scene b;
             b.Destroy(&a.CreateNode("node"));
         }},
        {"component on a destroyed node",
         "a component joins a live node",
         [] {
             struct Probe : platform::Component {};
             platform::Scene scene;
             platform::SceneNode& node = scene.CreateNode("gone");
             scene.Destroy(&node);
             // The node was destroyed just above and no Tick has followed, so the check must
             // already count it as dead.
             node.AddComponent<Probe>();
         }},
        {"job larger than the pool holds",
         "a job fits the pool's storage",
         [] {
             // One byte over the limit, the smallest job that must be refused.
             const char job[platform::jobs::kMaxJobBytes + 1] = {};
             platform::jobs::ScheduleParallelFor([](const void*, int, int) {}, job, sizeof job, 1, 1, {});
         }},
        {"tween configured after its start",
         "a tween is configured before it starts",
         [] {
             platform::TweenEngine engine;
             auto tween = engine.Value(0, 1, 1);
             // The order is the misuse here: the same Delay is allowed before Start.
             tween.Start();
             tween.Delay(1);
         }},
    };
    for (const Misuse& c : cases) {
        SCOPED_TRACE(c.name);
        // The call runs in a child process, so its death leaves this loop free to go on to the
        // next case.
        EXPECT_DEATH(c.run(), c.message);
    }
}

#else

// Keeps the same test name in builds that cannot run it, so the report shows a skip rather than a
// missing test.
TEST(CheckTest, EachMisuseStopsWithItsMessage) {
    GTEST_SKIP() << "built without TABLEFOOT_ASSERTS, or without death tests (the browser build)";
}

#endif

}  // namespace
