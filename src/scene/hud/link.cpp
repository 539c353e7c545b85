#include "flow/windows/complete_window.h"
#include "flow/windows/level_map_window.h"
#include "flow/windows/simple_window.h"
#include "match/presentation/looks/covered_control.h"
#include "match/presentation/looks/hint_fade.h"
#include "scene/hud/screens.h"

namespace scene {

// The hint steps aside while the finger works and under the end-of-level windows.
void LinkHud(Hud& hud) {
    auto* fade = hud.hint->AddComponent<HintFade>();
    fade->coveringWindows = {&hud.failView->Node(), &hud.winView->Node()};
    // Nothing behind an end-of-level window can be rebuilt or opened from under it.
    for (CoveredControl* control : {hud.resetControl, hud.gearControl, hud.shopControl, hud.levelControl})
        if (control) control->coveringWindows = {&hud.failView->Node(), &hud.winView->Node()};
    // The pause panel takes the level map's place.
    hud.levelMapView->pause = hud.pauseView;
}

}  // namespace scene
