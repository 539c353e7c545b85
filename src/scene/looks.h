// Materials of the match's first look: plain colours the renderer can draw.
#pragma once

#include "platform/graphics/material.h"

namespace looks {

/// One set per scene; templates share them.
struct MatchMaterials {
    MaterialRef playerMan = MakeMaterial("playerMan", Vec4(0.15f, 0.35f, 0.85f, 1), 0.5f);
    MaterialRef opponentMan = MakeMaterial("opponentMan", Vec4(0.85f, 0.15f, 0.15f, 1), 0.5f);
    MaterialRef ball = MakeMaterial("ball", Vec4(0.97f, 0.97f, 0.95f, 1), 0.6f);
    MaterialRef coin = MakeMaterial("coin", Vec4(1.0f, 0.8f, 0.2f, 1), 0.9f);
    MaterialRef floor = MakeMaterial("floor", Vec4(0.2f, 0.55f, 0.25f, 1), 0.1f);
    MaterialRef wall = MakeMaterial("wall", Vec4(0.45f, 0.3f, 0.2f, 1), 0.2f);
    MaterialRef goal = MakeMaterial("goal", Vec4(0.1f, 0.1f, 0.12f, 1), 0.1f);
    MaterialRef bar = MakeMaterial("bar", Vec4(0.75f, 0.76f, 0.8f, 1), 0.9f);
    MaterialRef handle = MakeMaterial("handle", Vec4(0.1f, 0.1f, 0.1f, 1), 0.4f);
    MaterialRef plug = MakeMaterial("plug", Vec4(0.25f, 0.25f, 0.28f, 1), 0.3f);
    MaterialRef shadow = MakeMaterial("shadow", Vec4(0, 0, 0, 0.3f), 0);
    MaterialRef marker = MakeMaterial("marker", Vec4(1, 0.95f, 0.6f, 0.9f), 0);
    MaterialRef band = MakeMaterial("band", Vec4(1, 1, 1, 0), 0);

    MatchMaterials() {
        for (Material* m : {marker.get(), band.get(), shadow.get()}) m->unlit = true;
    }
};

}  // namespace looks
