// The match's look: the palette of materials and the generated meshes the templates and the
// table share. Built once per scene; every copy of a template reuses them, so a new level
// uploads nothing new.
#pragma once

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"

namespace platform {
class SceneNode;
}  // namespace platform

namespace looks {

/// One set per scene; templates share them.
struct MatchMaterials {
    // The two teams: shirt, shorts; the skin and hair of every man.
    platform::MaterialRef playerMan =
        platform::MakeMaterial("playerMan", platform::Vec4(0.13f, 0.36f, 0.92f, 1), 0.55f);
    platform::MaterialRef playerShorts =
        platform::MakeMaterial("playerShorts", platform::Vec4(0.06f, 0.13f, 0.38f, 1), 0.4f);
    platform::MaterialRef opponentMan =
        platform::MakeMaterial("opponentMan", platform::Vec4(0.90f, 0.15f, 0.13f, 1), 0.55f);
    platform::MaterialRef opponentShorts =
        platform::MakeMaterial("opponentShorts", platform::Vec4(0.40f, 0.05f, 0.06f, 1), 0.4f);
    platform::MaterialRef skin =
        platform::MakeMaterial("skin", platform::Vec4(0.93f, 0.72f, 0.55f, 1), 0.25f);
    platform::MaterialRef hair = platform::MakeMaterial("hair", platform::Vec4(0.20f, 0.13f, 0.08f, 1), 0.3f);

    platform::MaterialRef ball =
        platform::MakeMaterial("ball", platform::Vec4(0.98f, 0.98f, 0.96f, 1), 0.85f);
    platform::MaterialRef coin = platform::MakeMaterial("coin", platform::Vec4(1.0f, 0.76f, 0.16f, 1), 1.0f);
    platform::MaterialRef coinFace =
        platform::MakeMaterial("coinFace", platform::Vec4(0.92f, 0.62f, 0.10f, 1), 0.9f);

    // The pitch: two mown greens and the white markings.
    platform::MaterialRef floor =
        platform::MakeMaterial("floor", platform::Vec4(0.19f, 0.52f, 0.25f, 1), 0.1f);
    platform::MaterialRef floorStripe =
        platform::MakeMaterial("floorStripe", platform::Vec4(0.22f, 0.58f, 0.28f, 1), 0.1f);
    platform::MaterialRef lines = platform::MakeMaterial("lines", platform::Vec4(0.94f, 0.97f, 0.94f, 1), 0);

    // The cabinet: walls, the varnished rails on top, the body below the pitch.
    platform::MaterialRef wall =
        platform::MakeMaterial("wall", platform::Vec4(0.60f, 0.37f, 0.19f, 1), 0.35f);
    platform::MaterialRef rail = platform::MakeMaterial("rail", platform::Vec4(0.36f, 0.19f, 0.09f, 1), 0.7f);
    platform::MaterialRef cabinet =
        platform::MakeMaterial("cabinet", platform::Vec4(0.42f, 0.25f, 0.12f, 1), 0.3f);
    platform::MaterialRef room = platform::MakeMaterial("room", platform::Vec4(0.52f, 0.42f, 0.34f, 1), 0.2f);
    platform::MaterialRef rug = platform::MakeMaterial("rug", platform::Vec4(0.22f, 0.36f, 0.60f, 1), 0.05f);
    platform::MaterialRef roomWall =
        platform::MakeMaterial("roomWall", platform::Vec4(0.62f, 0.72f, 0.86f, 1), 0.05f);

    // The goals: a dark box behind the mouth, white frame and net.
    platform::MaterialRef goal = platform::MakeMaterial("goal", platform::Vec4(0.09f, 0.10f, 0.12f, 1), 0.1f);
    platform::MaterialRef goalFrame =
        platform::MakeMaterial("goalFrame", platform::Vec4(0.95f, 0.95f, 0.95f, 1), 0.6f);
    platform::MaterialRef net = platform::MakeMaterial("net", platform::Vec4(0.86f, 0.88f, 0.90f, 1), 0.1f);

    platform::MaterialRef bar = platform::MakeMaterial("bar", platform::Vec4(0.80f, 0.82f, 0.86f, 1), 1.0f);
    platform::MaterialRef handle =
        platform::MakeMaterial("handle", platform::Vec4(0.07f, 0.07f, 0.08f, 1), 0.45f);
    platform::MaterialRef plug = platform::MakeMaterial("plug", platform::Vec4(0.16f, 0.16f, 0.18f, 1), 0.5f);

    platform::MaterialRef shadow = platform::MakeMaterial("shadow", platform::Vec4(0, 0, 0, 0.17f), 0);
    platform::MaterialRef marker =
        platform::MakeMaterial("marker", platform::Vec4(1, 0.84f, 0.22f, 0.95f), 0);
    platform::MaterialRef band = platform::MakeMaterial("band", platform::Vec4(0.86f, 0.94f, 1, 0), 0);

    MatchMaterials() {
        for (platform::Material* m : {marker.get(), band.get(), shadow.get(), lines.get()}) m->unlit = true;
    }
};

/// A man's parts, pivoted on the rod's axis: y up, the foot toward +z.
struct ManMeshes {
    platform::MeshRef body;    // shirt, legs and the kicking foot, in the team's colour
    platform::MeshRef shorts;  // in the team's darker colour
    platform::MeshRef head;    // face and neck
    platform::MeshRef hair;
};

/// Meshes every copy shares. Where the rods mirror a part (the opponent's men and handles, the
/// plug at the -x wall), the visual undoes the mirror with a half turn, so faces stay outward.
struct MatchMeshes {
    ManMeshes man;
    platform::MeshRef ball, ballShadow;
    platform::MeshRef bar;
    platform::MeshRef handleShaft, handleGrip, handleCap;  // grips toward +x
    platform::MeshRef plug;                                // faces both ways: no side knows it is mirrored
    platform::MeshRef shadow;                              // a soft blob of two stacked discs
    platform::MeshRef separator;
    platform::MeshRef coin, coinFace, coinShadow;
    platform::MeshRef marker;

    MatchMeshes();
};

/// Confetti in four colour pairs, looping under `node` while it is active: the celebration
/// over the opponent's goal while the complete window is up.
void AddConfetti(platform::SceneNode& node);

}  // namespace looks
