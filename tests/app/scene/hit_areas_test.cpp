// Every control of the real HUD measured as a finger meets it on a 360x800 phone (and on a
// 390x844 one, upright and sideways): the area where a press reaches the control (found by
// hit-testing the screen point by point) is at least 48 CSS pixels each way, and neighbours
// that show together keep 8 CSS pixels between their areas. The controls are found from the scene, and the
// screens by pressing them, so a new button or a new screen is measured without a list here to keep up to
// date.
//
// A phone's browser reports 160 CSS pixels per inch and the game's density (--dpi) is that
// times the canvas pixels per CSS pixel, so a CSS pixel is 160 / dpi screen pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "flow/windows/simple_window.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_graphic.h"
#include "support/scratch_folder.h"

namespace {

constexpr float kCssPixelsPerInch = 160;
constexpr float kMinSide = 48;  // CSS pixels
constexpr float kMinGap = 8;

struct Phone {
    int width, height;
    float dpi;
    /// A notch, a camera housing or a home bar: every control and text stays clear of them.
    platform::Insets notch{};
    bool HasNotch() const { return notch.top + notch.right + notch.bottom + notch.left > 0; }
};

/// The UI's own layout root: the canvas, or the safe area inside it that the screens fill.
bool LayoutRoot(const platform::SceneNode& node) {
    const platform::RectTransform* rt = node.GetComponent<platform::RectTransform>();
    return node.GetComponent<platform::Canvas>() || (rt && rt->fit == platform::RectTransform::Fit::SafeArea);
}

/// Where a button sits in the node tree: child indexes from a root, stable from one build of
/// the scene to the next.
using NodePath = std::vector<int>;

/// One control as measured: its hit area's bounding box in CSS pixels and how much of it hits.
struct Measured {
    std::string name;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float filled = 0;  // share of the box where a press reaches the control
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};

float Gap(const Measured& a, const Measured& b) {
    const float gx = std::max(a.x0, b.x0) - std::min(a.x1, b.x1);
    const float gy = std::max(a.y0, b.y0) - std::min(a.y1, b.y1);
    return std::max({gx, gy, 0.0f});
}

/// A screen to measure: how to reach it from a fresh start.
struct State {
    std::string name;
    std::function<void(GameSession&)> reach;
};

class HitAreasTest : public ::testing::TestWithParam<Phone> {
protected:
    std::unique_ptr<GameSession> Start() {
        const std::filesystem::path data = scratch / ("data" + std::to_string(runs_++));
        std::filesystem::create_directories(data);
        // Coins enough for the shop's buy button to take a press.
        WriteFile(data / "Saves.dat",
                  "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":0,\"KickPowerLevel\":0,\"TotalCoins\":100},"
                  "\"SettingsDataPackage\":{\"music\":true,\"fx\":true,\"controlsType\":"
                  "\"SameWayDragControls\"}}");
        Options o;
        o.headless = true;
        o.dataDir = data.string();
        o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
        o.width = GetParam().width;
        o.height = GetParam().height;
        o.dpi = GetParam().dpi;
        o.safeArea = GetParam().notch;
        SessionError error;
        auto s = GameSession::Start(o, error);
        EXPECT_TRUE(s) << error.message;
        if (s) Tick(*s, 90);  // the level is up and the hint shows
        return s;
    }
    static void Tick(GameSession& s, int n) {
        for (int i = 0; i < n; ++i) s.Tick();
    }
    static platform::SceneNode* FindNode(platform::Scene& scene, const char* name) {
        for (int i = 0; i < scene.RootCount(); ++i)
            if (platform::SceneNode* n = scene.GetRoot(i)->FindChild(name)) return n;
        return nullptr;
    }

    static NodePath PathOf(const platform::SceneNode& node, const platform::Scene& scene) {
        NodePath path;
        const platform::SceneNode* n = &node;
        for (; n->Parent(); n = n->Parent()) {
            const platform::SceneNode* p = n->Parent();
            for (int i = 0; i < p->ChildCount(); ++i)
                if (p->GetChild(i) == n) path.insert(path.begin(), i);
        }
        for (int i = 0; i < scene.RootCount(); ++i)
            if (scene.GetRoot(i) == n) path.insert(path.begin(), i);
        return path;
    }
    static platform::UIButton* ButtonAt(const platform::Scene& scene, const NodePath& path) {
        if (path.empty() || path[0] >= scene.RootCount()) return nullptr;
        platform::SceneNode* n = scene.GetRoot(path[0]);
        for (size_t i = 1; i < path.size() && n; ++i)
            n = path[i] < n->ChildCount() ? n->GetChild(path[i]) : nullptr;
        return n ? n->GetComponent<platform::UIButton>() : nullptr;
    }
    static std::string NameOf(const platform::SceneNode& node) {
        std::string name = node.Name();
        for (const platform::SceneNode* p = node.Parent(); p && !LayoutRoot(*p); p = p->Parent())
            name = p->Name() + "/" + name;
        return name;
    }

    /// Every button of every canvas, shown or not.
    static void AllButtons(const platform::SceneNode& node,
                           std::vector<platform::UIButton*>& out,
                           bool inCanvas) {
        inCanvas = inCanvas || node.GetComponent<platform::Canvas>();
        if (platform::UIButton* b = node.GetComponent<platform::UIButton>(); b && inCanvas) out.push_back(b);
        for (int i = 0; i < node.ChildCount(); ++i) AllButtons(*node.GetChild(i), out, inCanvas);
    }
    static std::vector<platform::UIButton*> AllButtons(const platform::Scene& scene) {
        std::vector<platform::UIButton*> out;
        for (int i = 0; i < scene.RootCount(); ++i) AllButtons(*scene.GetRoot(i), out, false);
        return out;
    }

    /// The box a press could reach `button` in: its targets' rectangles, in screen pixels.
    static void Candidates(const platform::SceneNode& node,
                           const platform::UIButton& button,
                           platform::Rect& box,
                           bool& any) {
        if (!node.ActiveSelf()) return;
        const platform::UIButton* own = node.GetComponent<platform::UIButton>();
        if (own && own != &button) return;  // a button of its own
        const platform::UIGraphic* g = node.GetComponent<platform::UIGraphic>();
        const platform::RectTransform* rt = node.GetComponent<platform::RectTransform>();
        if (rt && (own || (g && g->raycastTarget))) {
            const platform::Rect r = rt->ScreenRect();
            if (!any) {
                box = r;
            } else {
                const float x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
                const float x1 = std::max(box.x + box.width, r.x + r.width);
                const float y1 = std::max(box.y + box.height, r.y + r.height);
                box = {x0, y0, x1 - x0, y1 - y0};
            }
            any = true;
        }
        for (int i = 0; i < node.ChildCount(); ++i) Candidates(*node.GetChild(i), button, box, any);
    }

    /// The controls a press reaches now, each with its hit area found point by point (a CSS
    /// pixel apart) over the screen.
    /// The controls shown and pressable; `inert` gets those shown but not pressable (a locked
    /// level on the map), which no screen of a fresh game measures.
    std::vector<std::pair<NodePath, Measured>> MeasureShown(GameSession& s, std::set<NodePath>& inert) {
        platform::Scene& scene = s.GetScene();
        platform::UIEventSystem* events = scene.First<platform::UIEventSystem>();
        std::vector<std::pair<NodePath, Measured>> out;
        if (!events) {
            ADD_FAILURE() << "no UI event system";
            return out;
        }
        const float css = kCssPixelsPerInch / GetParam().dpi;  // CSS pixels per screen pixel
        const float step = 1 / css;
        const float screenW = static_cast<float>(GetParam().width);
        const float screenH = static_cast<float>(GetParam().height);
        for (platform::UIButton* b : AllButtons(scene)) {
            if (!b->IsInteractable()) {
                if (b->Node().ActiveInHierarchy()) inert.insert(PathOf(b->Node(), scene));
                continue;
            }
            platform::Rect box;
            bool any = false;
            Candidates(b->Node(), *b, box, any);
            if (!any) continue;
            const float bx0 = std::max(box.x, 0.0f), by0 = std::max(box.y, 0.0f);
            const float bx1 = std::min(box.x + box.width, screenW),
                        by1 = std::min(box.y + box.height, screenH);
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            int hits = 0;
            for (float y = by0 + step * 0.5f; y < by1; y += step)
                for (float x = bx0 + step * 0.5f; x < bx1; x += step) {
                    if (events->Raycast(platform::Vec2(x, y)).button != b) continue;
                    ++hits;
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            if (!hits) continue;  // covered by another window
            // The drawn button whole on screen: a card taller than the screen cuts rows off.
            const platform::Rect face = b->Node().GetComponent<platform::RectTransform>()->ScreenRect();
            EXPECT_TRUE(face.x >= -1 && face.y >= -1 && face.x + face.width <= screenW + 1 &&
                        face.y + face.height <= screenH + 1)
                << NameOf(b->Node()) << " runs off the screen";
            Measured m;
            m.name = NameOf(b->Node());
            // Each sample stands for the CSS pixel around it.
            m.x0 = x0 * css - 0.5f;
            m.y0 = y0 * css - 0.5f;
            m.x1 = x1 * css + 0.5f;
            m.y1 = y1 * css + 0.5f;
            m.filled = static_cast<float>(hits) / (m.Width() * m.Height());
            out.emplace_back(PathOf(b->Node(), scene), m);
        }
        return out;
    }

    /// What is drawn or pressed in the notch's bands (the strips of the screen the insets
    /// cover): every visible element of the canvas but the windows' dimming, which covers the
    /// whole screen on purpose.
    static std::vector<std::string> InTheNotch(GameSession& s) {
        std::vector<std::string> out;
        const platform::Insets& in = GetParam().notch;
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        const platform::Rect bands[] = {{0, h - in.top, w, in.top},
                                        {0, 0, w, in.bottom},
                                        {0, 0, in.left, h},
                                        {w - in.right, 0, in.right, h}};
        constexpr float kSlack = 0.5f;  // rounding of the layout's sums
        auto overlaps = [&](const platform::Rect& a, const platform::Rect& b) {
            return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > kSlack &&
                   std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > kSlack;
        };
        platform::Canvas* canvas = s.GetScene().First<platform::Canvas>();
        if (!canvas) return {"no canvas"};
        canvas->Walk([&](const platform::UIElementView& view) {
            const platform::UIGraphic* g = view.node->GetComponent<platform::UIGraphic>();
            const platform::RectTransform* rt = view.node->GetComponent<platform::RectTransform>();
            if (!g || !g->Enabled() || view.alpha <= 0 || view.rect.width <= 0 || view.rect.height <= 0)
                return;
            if (rt && rt->fit == platform::RectTransform::Fit::Screen) return;
            const platform::Rect& r = view.rect;
            bool crosses = false;
            for (const platform::Rect& band : bands) crosses = crosses || overlaps(r, band);
            if (crosses)
                out.push_back(NameOf(*view.node) + " at " + std::to_string(r.x) + "," + std::to_string(r.y) +
                              " size " + std::to_string(r.width) + "x" + std::to_string(r.height));
        });
        return out;
    }

    ScratchFolder scratch;
    int runs_ = 0;
};

TEST_P(HitAreasTest, EveryControlTakesAFingertipWithRoomToItsNeighbours) {
    // The screens a player reaches without a button; every other one is found by pressing.
    std::vector<State> states = {
        {"play", [](GameSession&) {}},
        {"paused",
         [](GameSession& s) {
             s.GetScene().GetInput().QueueKey(platform::Input::kEscape);
             Tick(s, 2);
         }},
        {"failed",
         [](GameSession& s) {
             Table::EvFailed.Fire(0);
             Tick(s, 80);  // the beat that shows what ended the level, then the window
         }},
        {"won",
         [](GameSession& s) {
             FindNode(s.GetScene(), "winView")->GetComponent<SimpleWindow>()->Show();
             Tick(s, 2);
         }},
    };
    std::set<std::set<NodePath>> seen;  // the controls each measured screen shows
    std::set<NodePath> measured;
    std::set<NodePath> inert;
    std::vector<std::string> report;
    const bool print = std::getenv("TABLEFOOT_HIT_AREAS") != nullptr;
    for (size_t i = 0; i < states.size(); ++i) {
        const State state = states[i];
        auto s = Start();
        ASSERT_TRUE(s);
        state.reach(*s);
        const auto shown = MeasureShown(*s, inert);
        std::set<NodePath> signature;
        for (const auto& [path, m] : shown) signature.insert(path);
        if (!seen.insert(signature).second && i >= 4) continue;  // a screen met before
        SCOPED_TRACE(state.name);
        if (GetParam().HasNotch())
            for (const std::string& crossing : InTheNotch(*s))
                ADD_FAILURE() << crossing << " reaches into the insets";
        for (const auto& [path, m] : shown) {
            measured.insert(path);
            if (print)
                std::printf("%-12s %-40s %5.1f x %5.1f CSS px\n",
                            state.name.c_str(),
                            m.name.c_str(),
                            m.Width(),
                            m.Height());
            EXPECT_GE(m.Width(), kMinSide) << m.name;
            EXPECT_GE(m.Height(), kMinSide) << m.name;
            EXPECT_GT(m.filled, 0.9f) << m.name << ": a press in its box misses it";
        }
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b) {
                const float gap = Gap(shown[a].second, shown[b].second);
                if (print && gap < 40)
                    std::printf("%-12s %s | %s: %.1f CSS px apart\n",
                                state.name.c_str(),
                                shown[a].second.name.c_str(),
                                shown[b].second.name.c_str(),
                                gap);
                EXPECT_GE(gap, kMinGap) << shown[a].second.name << " and " << shown[b].second.name;
            }
        // Each control shown here may open another screen.
        if (state.name.find(" > ") != std::string::npos && state.name.rfind(" > ") != state.name.find(" > "))
            continue;  // two presses deep is enough for this HUD
        for (const auto& [path, m] : shown) {
            const NodePath press = path;
            const auto reach = state.reach;
            states.push_back({state.name + " > " + m.name, [reach, press](GameSession& next) {
                                  reach(next);
                                  platform::UIButton* b = ButtonAt(next.GetScene(), press);
                                  ASSERT_NE(b, nullptr);
                                  platform::UIEventSystem::Press(*b);
                                  Tick(next, 60);  // panels slide in
                              }});
        }
    }
    // Nothing the HUD holds went unmeasured, but for a button its screen leaves out (Quit, in
    // a page): the flow shows and hides whole windows, the canvas's children.
    auto s = Start();
    ASSERT_TRUE(s);
    auto leftOut = [](const platform::SceneNode& button) {
        for (const platform::SceneNode* n = &button; n->Parent(); n = n->Parent())
            if (!LayoutRoot(*n->Parent()) && !n->ActiveSelf()) return true;
        return false;
    };
    for (platform::UIButton* b : AllButtons(s->GetScene())) {
        if (leftOut(b->Node()) || inert.count(PathOf(b->Node(), s->GetScene()))) continue;
        EXPECT_TRUE(measured.count(PathOf(b->Node(), s->GetScene())))
            << NameOf(b->Node()) << " was on no screen reached";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones,
                         HitAreasTest,
                         // 360x800 CSS pixels drawn at one and at three pixels per CSS pixel, the 390x844 of
                         // the screenshots, and that phone held sideways; then with its notch and home bar
                         // (59 and 34 pixels upright, 59 each side sideways).
                         ::testing::Values(Phone{360, 800, 160},
                                           Phone{1080, 2400, 480},
                                           Phone{390, 844, 160},
                                           Phone{844, 390, 160},
                                           Phone{390, 844, 160, {59, 0, 34, 0}},
                                           Phone{844, 390, 160, {0, 59, 0, 59}}),
                         [](const ::testing::TestParamInfo<Phone>& param_info) {
                             return std::to_string(param_info.param.width) + "x" +
                                    std::to_string(param_info.param.height) +
                                    (param_info.param.HasNotch() ? "_notch" : "");
                         });

}  // namespace
