// Loads the authored content from an assets folder into the configuration records, and refuses
// content that breaks what the game relies on, with one message "file: /json/path: rule".
//
// The folder holds table.json, rod_animation.json, params.json, patterns.json,
// coin_layouts.json, levels.json, upgrades.json, settings.json and scene.json (assets/README.md).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/all_configs.h"
#include "config/asset_parse_cache.h"
#include "config/game_settings.h"
#include "config/rod_configuration.h"
#include "config/scene_values.h"
#include "config/table_configuration.h"
#include "config/ui_settings.h"
#include "foundation/params/param_base.h"
#include "foundation/params/param_curve.h"
#include "platform/core/template.h"

/// Everything loaded from one assets folder; the records point into each other and into the
/// template registry given to the loader, so both must outlive the records' users.
struct AssetStore {
    /// levelsConfig and upgradesConfig, for the scene's ConfigsManager.
    std::shared_ptr<AllConfigs> allConfigs;
    /// The table's config.
    std::shared_ptr<TableConfiguration> table;
    /// The rod template's animationsConfig.
    std::shared_ptr<RodAnimationConfiguration> rodAnimation;
    /// For the scene's SettingsManager.
    std::shared_ptr<RuntimeSettings::GameSettings> gameSettings;
    std::shared_ptr<RuntimeSettings::UISettings> uiSettings;
    /// Values of the scene's components.
    SceneValues scene;

    /// Named parameters and curves of params.json.
    std::map<std::string, std::shared_ptr<ParamBase>> params;
    std::map<std::string, std::shared_ptr<ParamCurve>> curves;
    /// Patterns of patterns.json by name.
    std::map<std::string, std::shared_ptr<RodPattern>> patterns;
    /// Template names registered for the coin layouts ("coins/<layout>"), in file order.
    std::vector<std::string> coinLayouts;
};

struct AssetLoadResult {
    /// Set when the folder loaded and passed every check.
    std::shared_ptr<AssetStore> store;
    /// Otherwise one message: "file: /json/path: rule".
    std::string error;

    explicit operator bool() const { return store != nullptr; }
};

/// Reads and checks the folder. Templates named by the content are looked up in `templates`,
/// which also receives one template per coin layout, named "coins/<layout>". Writes no file.
/// `parsed`, when given, serves and keeps the files' documents (see AssetParseCache).
AssetLoadResult LoadAssets(const std::filesystem::path& assetsDir,
                           platform::TemplateRegistry& templates,
                           AssetParseCache* parsed = nullptr);

/// Empty when the folder loads with these templates, else the loader's message. The registry
/// is a copy, so the caller's is left as it was.
std::string ValidateAssetsOrExplain(const std::filesystem::path& assetsDir,
                                    platform::TemplateRegistry templates);

/// The coin layout's template name for a layout name.
inline std::string CoinLayoutTemplateName(const std::string& layout) {
    return "coins/" + layout;
}
