// The match scene without the flow, built from the game's own assets, for frame benchmarks.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "config/asset_loader.h"
#include "config/configs_manager.h"
#include "config/levels_config.h"
#include "flow/player.h"
#include "match/table/table.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "scene/match_scene.h"
#include "scene/match_templates.h"

namespace bench_match {

/// The game's assets, found from this file's place in the source tree.
inline std::filesystem::path AssetsDir() {
    // The environment variable wins, for a binary that runs away from its source tree. Otherwise
    // two parent steps lead from /src/bench/match_world.h to /src, giving /src/assets.
    if (const char* dir = std::getenv("TABLEFOOT_ASSETS")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

/// The match scene without the flow, as the game builds it.
struct Match {
    platform::Scene scene;
    std::shared_ptr<scene::TemplateContent> content = std::make_shared<scene::TemplateContent>();
    scene::MatchScene match;

    Match() {
        // The log sink and the random seed are set outside this object, so one Match should be
        // alive at a time: the destructor of either would remove the sink for both.
        platform::Log::SetSink([](platform::LogKind, std::string_view) {});
        platform::Random::Seed(1);
        // The templates get the shared content while its asset store is still empty. The store is
        // filled in below, before BuildMatch runs.
        scene::RegisterMatchTemplates(scene.Templates(), content);
        AssetLoadResult loaded = LoadAssets(AssetsDir(), scene.Templates());
        if (!loaded) {
            std::fprintf(stderr, "assets: %s\n", loaded.error.c_str());
            std::abort();
        }
        content->assets = loaded.store;
        platform::SceneNode& services = scene.CreateNode("services");
        // The node stays inactive until allConfigs is set and both components are on it, so
        // activation finds them complete.
        services.SetActive(false);
        services.AddComponent<ConfigsManager>()->allConfigs = loaded.store->allConfigs;
        services.AddComponent<Player>();
        services.SetActive(true);
        match = scene::BuildMatch(scene, content);
    }
    ~Match() { platform::Log::SetSink(nullptr); }

    LevelConfig& Level(int id) {
        // The id counts from zero, so 39 is level 40; at() throws on an id past the end.
        return *loaded().allConfigs->levelsConfig->levels.at(static_cast<size_t>(id));
    }
    LevelConfig& Base() { return *loaded().allConfigs->levelsConfig->baseLevel; }
    const AssetStore& loaded() const { return *content->assets; }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) scene.Tick();
    }
    void Pointer(platform::PointerAction action, float dx, float dy) {
        // Offsets are from the middle of a 540x960 screen: (-20, -6) lands on (250, 474). The
        // event is only queued, so callers tick afterwards.
        scene.GetInput().QueuePointer(action, platform::Vec2(270 + dx, 480 + dy));
    }
};

}  // namespace bench_match
