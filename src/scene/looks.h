// The match's look: the palette of materials and the generated meshes the templates and the
// table share. Built once per scene; every copy of a template reuses them, so a new level
// uploads nothing new.
#pragma once

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"

class SceneNode;

namespace looks {

/// One set per scene; templates share them.
struct MatchMaterials {
    // The two teams: shirt, shorts; the skin and hair of every man.
    MaterialRef playerMan = MakeMaterial("playerMan", Vec4(0.13f, 0.36f, 0.92f, 1), 0.55f);
    MaterialRef playerShorts = MakeMaterial("playerShorts", Vec4(0.06f, 0.13f, 0.38f, 1), 0.4f);
    MaterialRef opponentMan = MakeMaterial("opponentMan", Vec4(0.90f, 0.15f, 0.13f, 1), 0.55f);
    MaterialRef opponentShorts = MakeMaterial("opponentShorts", Vec4(0.40f, 0.05f, 0.06f, 1), 0.4f);
    MaterialRef skin = MakeMaterial("skin", Vec4(0.93f, 0.72f, 0.55f, 1), 0.25f);
    MaterialRef hair = MakeMaterial("hair", Vec4(0.20f, 0.13f, 0.08f, 1), 0.3f);

    MaterialRef ball = MakeMaterial("ball", Vec4(0.98f, 0.98f, 0.96f, 1), 0.85f);
    MaterialRef coin = MakeMaterial("coin", Vec4(1.0f, 0.76f, 0.16f, 1), 1.0f);
    MaterialRef coinFace = MakeMaterial("coinFace", Vec4(0.92f, 0.62f, 0.10f, 1), 0.9f);

    // The pitch: two mown greens and the white markings.
    MaterialRef floor = MakeMaterial("floor", Vec4(0.19f, 0.52f, 0.25f, 1), 0.1f);
    MaterialRef floorStripe = MakeMaterial("floorStripe", Vec4(0.22f, 0.58f, 0.28f, 1), 0.1f);
    MaterialRef lines = MakeMaterial("lines", Vec4(0.94f, 0.97f, 0.94f, 1), 0);

    // The cabinet: walls, the varnished rails on top, the body below the pitch.
    MaterialRef wall = MakeMaterial("wall", Vec4(0.60f, 0.37f, 0.19f, 1), 0.35f);
    MaterialRef rail = MakeMaterial("rail", Vec4(0.36f, 0.19f, 0.09f, 1), 0.7f);
    MaterialRef cabinet = MakeMaterial("cabinet", Vec4(0.42f, 0.25f, 0.12f, 1), 0.3f);
    MaterialRef room = MakeMaterial("room", Vec4(0.52f, 0.42f, 0.34f, 1), 0.2f);
    MaterialRef rug = MakeMaterial("rug", Vec4(0.22f, 0.36f, 0.60f, 1), 0.05f);
    MaterialRef roomWall = MakeMaterial("roomWall", Vec4(0.62f, 0.72f, 0.86f, 1), 0.05f);

    // The goals: a dark box behind the mouth, white frame and net.
    MaterialRef goal = MakeMaterial("goal", Vec4(0.09f, 0.10f, 0.12f, 1), 0.1f);
    MaterialRef goalFrame = MakeMaterial("goalFrame", Vec4(0.95f, 0.95f, 0.95f, 1), 0.6f);
    MaterialRef net = MakeMaterial("net", Vec4(0.86f, 0.88f, 0.90f, 1), 0.1f);

    MaterialRef bar = MakeMaterial("bar", Vec4(0.80f, 0.82f, 0.86f, 1), 1.0f);
    MaterialRef handle = MakeMaterial("handle", Vec4(0.07f, 0.07f, 0.08f, 1), 0.45f);
    MaterialRef plug = MakeMaterial("plug", Vec4(0.16f, 0.16f, 0.18f, 1), 0.5f);

    MaterialRef shadow = MakeMaterial("shadow", Vec4(0, 0, 0, 0.17f), 0);
    MaterialRef marker = MakeMaterial("marker", Vec4(1, 0.84f, 0.22f, 0.95f), 0);
    MaterialRef band = MakeMaterial("band", Vec4(0.86f, 0.94f, 1, 0), 0);

    MatchMaterials() {
        for (Material* m : {marker.get(), band.get(), shadow.get(), lines.get()}) m->unlit = true;
    }
};

/// A man's parts, pivoted on the rod's axis: y up, the foot toward +z.
struct ManMeshes {
    MeshRef body;    // shirt, legs and the kicking foot, in the team's colour
    MeshRef shorts;  // in the team's darker colour
    MeshRef head;    // face and neck
    MeshRef hair;
};

/// Meshes every copy shares. Where the rods mirror a part (the opponent's men and handles, the
/// plug at the -x wall), the visual undoes the mirror with a half turn, so faces stay outward.
struct MatchMeshes {
    ManMeshes man;
    MeshRef ball, ballShadow;
    MeshRef bar;
    MeshRef handleShaft, handleGrip, handleCap;  // grips toward +x
    MeshRef plug;                                // faces both ways: no side knows it is mirrored
    MeshRef shadow;                              // a soft blob of two stacked discs
    MeshRef separator;
    MeshRef coin, coinFace, coinShadow;
    MeshRef marker;

    MatchMeshes();
};

/// Confetti in four colour pairs, looping under `node` while it is active: the celebration
/// over the opponent's goal while the complete window is up.
void AddConfetti(SceneNode& node);

}  // namespace looks
