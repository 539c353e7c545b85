// The loader: what a valid folder turns into, and one clear refusal per broken fixture.
#include "config/asset_loader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "config/asset_test_support.h"
#include "config/levels_config.h"
#include "platform/core/scene.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/storage.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Unwraps the read result with no check of its own, so call it only for files that are expected to
// exist, such as fixtures and the copies made from them.
std::string ReadText(const fs::path& file) {
    return platform::Storage::ReadAll(file).Value();
}

// Returns void because ASSERT_TRUE can only be used in a void function. A failed write marks the
// test as failed but leaves only this helper, so the caller carries on with the old file still in
// place.
void WriteText(const fs::path& file, const std::string& text) {
    ASSERT_TRUE(platform::Storage::AtomicReplace(file, text));
}

// Names only, one level deep, with no look at contents. The set gives a fixed order, since
// directory_iterator visits entries in an unspecified one.
std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

/// Copies the minimal valid folder and applies one broken fixture to the copy: per asset file a
/// JSON Patch (array of operations), a replacement text (string), or null to remove the file.
void MakeBrokenFolder(const std::string& fixture, const fs::path& dir) {
    // Starting from a complete valid folder leaves the fixture's edits as the only thing the
    // loader can object to. Without the recursive option the copy would skip subfolders.
    fs::copy(asset_test::Fixtures() / "minimal",
             dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // A fixture is one object whose members are asset file names and whose values are the edits. A
    // fixture that is not valid JSON throws here, which fails the test before any loading.
    const json edits = json::parse(ReadText(asset_test::Fixtures() / "broken" / (fixture + ".json")));
    for (const auto& [file, edit] : edits.items()) {
        // The member name is taken relative to the copied folder, so the shared minimal fixture
        // itself is never edited.
        const fs::path target = dir / file;
        // The value's JSON type picks the edit. A patched file is parsed and dumped again, so it
        // always comes out as well-formed JSON with each member once; text that does not parse, or
        // that repeats a member, has to be given as a string. A patch operation that cannot be
        // applied throws and fails the test.
        if (edit.is_null())
            fs::remove(target);
        else if (edit.is_string())
            WriteText(target, edit.get<std::string>());
        else
            WriteText(target, json::parse(ReadText(target)).patch(edit).dump(2));
    }
}

// Checks pointers rather than names: each template field in the store must be the very object the
// registry returns, both for templates that were there beforehand and for the coin layout that the
// load adds.
TEST(AssetLoaderTest, MinimalFolderLoadsAndResolvesTemplatesThroughTheRegistry) {
    platform::TemplateRegistry registry = asset_test::StandInTemplates();
    const AssetLoadResult result = LoadAssets(asset_test::Fixtures() / "minimal", registry);
    // Fatal, because the store is dereferenced next; the loader's own message is printed to say
    // what it refused.
    ASSERT_TRUE(result) << result.error;
    const AssetStore& store = *result.store;

    EXPECT_EQ(store.table->shadowPrefab, registry.Find("shadow"));
    EXPECT_EQ(store.table->opponentRodAppearance.manPrefab, registry.Find("man"));
    EXPECT_EQ(store.scene.directionVisualiser.pointerPrefab, registry.Find("pointer"));
    ASSERT_NE(registry.Find("coins/pair"), nullptr);
    const LevelsConfig& levels = *store.allConfigs->levelsConfig;
    EXPECT_EQ(levels.baseLevel->additionsObjects, registry.Find("coins/pair"));
    EXPECT_EQ(levels.coins.at(0), registry.Find("coins/pair"));
    // A named parameter is one shared object.
    EXPECT_EQ(levels.ballSpeedFactor, store.params.at("factor"));
    EXPECT_EQ(levels.opponentRodSpeedFactor, levels.ballSpeedFactor);
    // Omitted values keep the records' defaults.
    EXPECT_FLOAT_EQ(store.rodAnimation->upDownDuration, 0.15f);
    EXPECT_EQ(store.scene.save.SavePath, "Saves.dat");
    EXPECT_EQ(store.uiSettings->ThousandsPattern, "{0:0.##}K");
}

TEST(AssetLoaderTest, AFileChangedSinceTheLastLoadIsReadAgain) {
    // A batch's cache keeps the documents it parsed; a file written since must never give the old one.
    ScratchFolder scratch;
    const fs::path dir = scratch / "assets";
    fs::copy(asset_test::Fixtures() / "minimal", dir, fs::copy_options::recursive);
    // Declared outside the lambda so that all four loads share it; with a cache per load the test
    // would prove nothing about stale documents.
    AssetParseCache parsed;
    // Each call builds a new registry, so coin layouts registered by one load are not there for
    // the next, and only the parsed documents carry over.
    auto load = [&dir, &parsed] {
        platform::TemplateRegistry registry = asset_test::StandInTemplates();
        return LoadAssets(dir, registry, &parsed);
    };
    const AssetLoadResult first = load();
    ASSERT_TRUE(first) << first.error;
    EXPECT_EQ(first.store->uiSettings->ThousandsPattern, "{0:0.##}K");

    WriteText(dir / "settings.json", R"({"ui": {"ThousandsPattern": "{0}k"}})");
    const AssetLoadResult changed = load();
    ASSERT_TRUE(changed) << changed.error;
    EXPECT_EQ(changed.store->uiSettings->ThousandsPattern, "{0}k");

    // Cut off in the middle of the object. The load has to fail and name the file, not fall back
    // on the good document parsed from it a moment ago.
    WriteText(dir / "settings.json", "{\"ui\": ");
    const AssetLoadResult broken = load();
    EXPECT_FALSE(broken);
    EXPECT_NE(broken.error.find("settings.json"), std::string::npos) << broken.error;

    // A refusal must not stick in the cache either. The empty object sets nothing, so the pattern
    // has to return to its default \"{0:0.##}K\" and not to the \"{0}k\" of the second load.
    WriteText(dir / "settings.json", "{}");
    const AssetLoadResult back = load();
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.store->uiSettings->ThousandsPattern, "{0:0.##}K");
    // Two loads give two stores: a game may not change the next one's records.
    EXPECT_NE(back.store->uiSettings, first.store->uiSettings);
}

// Uses the real assets, not the minimal fixture, so the check covers the authored catalogue. It
// first shows that no two levels share a behaviour record, then that generating levels does not
// reach the authored ones.
TEST(AssetLoaderTest, EachLevelHoldsItsOwnBehaviourRecords) {
    platform::TemplateRegistry registry = asset_test::StandInTemplates();
    const AssetLoadResult result = LoadAssets(asset_test::RealAssets(), registry);
    ASSERT_TRUE(result) << result.error;
    LevelsConfig& catalogue = *result.store->allConfigs->levelsConfig;

    // Holds addresses, not values: two records with equal contents are fine, but meeting the same
    // object twice makes insert return false and fails the expectation.
    std::set<const RodBehaviourConfiguration*> seen;
    auto collect = [&](const LevelConfig& level) {
        for (const auto& b : level.playerRods) EXPECT_TRUE(seen.insert(&b).second);
        for (const auto& b : level.opponentRods) EXPECT_TRUE(seen.insert(&b).second);
    };
    // GenerateLevel rewrites the base level in place, so an authored entry pointing at that same
    // object would change with it.
    for (const auto& level : catalogue.levels) {
        EXPECT_NE(level, catalogue.baseLevel);
        collect(*level);
    }
    // The base level goes through the same set, so a record it shared with an authored level would
    // be caught as well.
    collect(*catalogue.baseLevel);

    // Rewriting the base level leaves every authored level as it was.
    std::vector<std::shared_ptr<RodPattern>> before;
    // Copying the shared pointers keeps the old patterns alive. Their addresses therefore cannot
    // be reused by new objects, and an equal pointer later really means the same pattern.
    for (const auto& level : catalogue.levels)
        for (const auto& b : level->opponentRods) before.push_back(b.pattern);
    platform::PreferenceStore prefs;
    // Repeated because patterns are drawn from a pool: a single draw could happen to pick the one
    // a level already had and hide a change.
    for (int i = 0; i < 20; ++i) catalogue.GenerateLevel(prefs);
    std::vector<std::shared_ptr<RodPattern>> after;
    for (const auto& level : catalogue.levels)
        for (const auto& b : level->opponentRods) after.push_back(b.pattern);
    // Compares pointers in level and rod order, so it notices a pattern being swapped for another
    // but not an edit inside a pattern.
    EXPECT_EQ(before, after);
}

TEST(AssetLoaderTest, CoinLayoutTemplatePlacesTheCoinTemplateAtEveryPosition) {
    platform::Scene scene;
    // The templates must be in the scene before the load, because the loader resolves names in
    // this registry and adds the coin layouts to it, where the lookup below finds them.
    scene.Templates() = asset_test::StandInTemplates();
    const AssetLoadResult result = LoadAssets(asset_test::Fixtures() / "minimal", scene.Templates());
    ASSERT_TRUE(result) << result.error;

    platform::SceneNode& layout = scene.Instantiate(*scene.Templates().Find("coins/pair"));
    // Fatal, since the lines below reach for children 0 and 1.
    ASSERT_EQ(layout.ChildCount(), 2);
    EXPECT_EQ(layout.GetChild(0)->Name(), "coin");
    EXPECT_EQ(layout.GetChild(1)->LocalPosition(), platform::Vec3(0.1f, 0.25f, 0.4f));
}

// One row of the table below: which fixture to apply and what the loader must say about it.
struct BrokenCase {
    // File name in the broken folder without its extension. It also becomes the test's name
    // suffix, so it must be unique and use only letters, digits and underscores.
    const char* fixture;
    /// The whole message, or its beginning where the rest comes from a library or the system.
    const char* message;
    // Off unless a row sets it, so a row with two values demands the exact message.
    bool prefixOnly = false;
};

// Empty because TEST_P only needs a class that carries the parameter; every test builds its own
// folder and registry.
class BrokenAssetsTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAssetsTest, IsRefusedWithItsOwnMessageAndLeavesEverythingAsItWas) {
    const BrokenCase& c = GetParam();
    ScratchFolder folder;
    MakeBrokenFolder(c.fixture, folder.Path());
    // Taken after the fixture is applied and before the load, so a file the fixture removed is
    // already absent from both listings.
    const std::set<std::string> files = Listing(folder.Path());

    platform::TemplateRegistry registry = asset_test::StandInTemplates();
    const AssetLoadResult result = LoadAssets(folder.Path(), registry);

    EXPECT_FALSE(result);
    // An error shorter than the expected beginning is simply compared whole and fails, because
    // substr cuts the length to what is there.
    if (c.prefixOnly)
        EXPECT_EQ(result.error.substr(0, std::string(c.message).size()), c.message) << result.error;
    else
        EXPECT_EQ(result.error, c.message);
    EXPECT_EQ(Listing(folder.Path()), files);
    // The minimal folder defines this layout and a successful load registers it, so finding it
    // here would mean that a refused load had left part of its work behind.
    EXPECT_EQ(registry.Find("coins/pair"), nullptr);
}

// A message gives the file, then the JSON path or, for text that cannot be parsed, the line and
// column, then the reason. Rewording one in the loader means changing its row here. Indices count
// from 0, so with 4 rods startRod 4 is the first value out of range, and with 3 men startMan 3 is.
// In rod_without_travel the table is 1 wide: 1 - 1 x 0.95 - 0.08 = -0.03, so no travel is left.
const BrokenCase kBrokenCases[] = {
    {"malformed_json", "levels.json: line 3, column 1: malformed JSON: syntax error", true},
    {"missing_file", "upgrades.json: /: cannot read the file: ", true},
    {"duplicate_member", "levels.json: /levels/0: the member \"startRod\" appears twice"},
    {"wrong_type", "table.json: /width: expected a number, found a string"},
    {"unknown_param_kind",
     "params.json: /params/factor/kind: unknown parameter kind \"wobbly\" (known: const, range, "
     "progressConst, progressRange)"},
    {"curve_as_param",
     "params.json: /params/factor/kind: a curve parameter gives no number here (use const, range, "
     "progressConst or progressRange; curves belong in params.json /curves)"},
    {"unknown_field", "levels.json: /levels/0/startMann: unknown field \"startMann\""},
    {"fractional_int", "levels.json: /levels/0/startMan: expected an integer, found a fractional number"},
    {"int_beyond_32_bits", "upgrades.json: /kickPowerLevels/0/cost: the integer is beyond 32 bits"},
    {"three_rods_per_side",
     "table.json: /opponentRodsConfigs: the table lays out exactly 4 rods per side, found 3"},
    {"rod_without_travel",
     "table.json: /rodsConfigs/1/width: width 0.95 leaves the rod no travel: table width - table width x "
     "width - 0.08 = -0.03 must not be negative"},
    {"negative_men", "table.json: /rodsConfigs/0/menAmount: menAmount cannot be negative"},
    {"too_many_men",
     "table.json: /rodsConfigs/2/menAmount: menAmount 100000000 is more men than a rod can carry (at most "
     "16)"},
    {"number_beyond_double",
     "levels.json: line 2, column 18: malformed JSON: number overflow parsing '1e400'",
     true},
    {"nested_too_deep", "levels.json: line 2, column 76: arrays and objects nested deeper than 64"},
    {"camera_goal_under_target",
     "scene.json: /cameras/rod/landscape: needs 0 <= targetAtLeast < goalAt <= 1"},
    {"kick_max_angle_beyond_90",
     "scene.json: /directionVisualiser/kickMaxAngle: kickMaxAngle 120 must be from 0 to 90 degrees"},
    {"unknown_template",
     "table.json: /shadowPrefab: no template named \"shadoww\" is registered (the scene registers the "
     "templates it builds; coin layouts are \"coins/<name>\")"},
    {"missing_template", "table.json: /playerRodAppearance: missing template \"handlePrefab\""},
    {"too_few_behaviours",
     "levels.json: /levels/0/opponentRods: a level needs a behaviour for each of the table's 4 opponent "
     "rods, found 3"},
    {"start_rod_out_of_range",
     "levels.json: /levels/0/startRod: startRod 4 is not one of the table's 4 player rods"},
    {"start_rod_invisible",
     "levels.json: /levels/0/playerRods/3/invisible: the start rod (player rod 3) is invisible: it has no "
     "man to take the ball"},
    {"start_rod_raised",
     "levels.json: /baseLevel/playerRods/1/isUp: the start rod (player rod 1) starts raised: a raised man "
     "does not take the ball"},
    {"start_man_out_of_range",
     "levels.json: /levels/0/startMan: startMan 3 is not one of the 3 men of player rod 3"},
    {"start_position_outside_travel",
     "levels.json: /levels/0/opponentRods/2/startPosition: startPosition is a share of the travel from 0 to "
     "1, found 1.5"},
    {"hint_text_too_long",
     "levels.json: /levels/0/hint/text: a hint fits its card in 3 lines and 72 characters, found 4 lines and "
     "18"},
    {"hint_text_empty",
     "levels.json: /levels/0/hint/text: a hint's text cannot be empty: leave it out for the gesture lines"},
    {"hint_ghost_aim_beyond_reach",
     "levels.json: /levels/0/hint/ghostAim: ghostAim is an aim in degrees from -60 to 60, found 75"},
    {"hint_unknown_field", "levels.json: /levels/0/hint/txt: unknown field \"txt\""},
    {"unknown_pattern",
     "levels.json: /baseLevel/opponentRods/0/pattern: unknown pattern \"swung\" (patterns.json has: swing)"},
    {"unknown_coin_layout",
     "levels.json: /baseLevel/additionsObjects: no template named \"coins/trio\" is registered (the scene "
     "registers the templates it builds; coin layouts are \"coins/<name>\")"},
    {"no_kick_power", "upgrades.json: /kickPowerLevels: at least one kick-power level (level 0) is required"},
    {"pattern_without_duration",
     "patterns.json: /patterns/0/durationPerLength: durationPerLength must be greater than 0 (a cycle lasts "
     "durationPerLength x travel / speed factor), found 0"},
    {"pattern_without_curve", "patterns.json: /patterns/0: missing curve \"curve\", which the game reads"},
    {"kick_curve_null",
     "rod_animation.json: /kickCurve: the game reads this curve: it needs at least one key"},
    {"reception_never_turns",
     "rod_animation.json: /receptionAngleCurve: the reception turn (90 x curve) never passes 5 degrees, so "
     "no rod would ever take the ball"},
    {"unknown_curve_shape",
     "rod_animation.json: /passXCurve/shape: unknown curve shape \"wiggle\" (known: linear, easeIn, easeOut, "
     "easeInOut, thereAndBack)"},
    {"empty_pattern_pool",
     "levels.json: /patterns: the pattern pool is empty: generated levels draw a pattern for every opponent "
     "rod"},
    {"empty_coin_pool", "levels.json: /coins: the coin pool is empty: generated levels draw a coin layout"},
    {"missing_base_level",
     "levels.json: /: a base level is required: it is played for every level beyond the authored ones"},
    {"speed_factor_reaches_zero",
     "levels.json: /ballSpeedFactor: a speed factor must stay above 0 over levels 0 to 10000; at level 5000 "
     "it can be 0"},
    {"speed_factor_range_below_zero",
     "levels.json: /opponentRodSpeedFactor: a speed factor must stay above 0 over levels 0 to 10000; at "
     "level 0 it can be -0.5"},
    {"marker_gaps_zero",
     "scene.json: /directionVisualiser/gaps: gaps must be greater than 0 where distance is (0.4): the row of "
     "markers would never end"},
    {"man_without_max_speed", "scene.json: /man: missing parameter \"maxSpeed\", which the game reads"},
    {"kick_power_level_beyond_table",
     "scene.json: /player/KickPowerLevel: KickPowerLevel 1 has no entry: upgrades.json lists 1 kick-power "
     "levels (0 to 0)"},
    {"unknown_controls_type",
     "scene.json: /settings/controlsType: controlsType is \"SameWayDragControls\" or "
     "\"InverseDragControls\", found \"Tilt\""},
};

// Makes one test per row, named after its fixture instead of a bare index, so a failure shows
// which fixture it was and can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Fixtures,
                         BrokenAssetsTest,
                         ::testing::ValuesIn(kBrokenCases),
                         [](const auto& param_info) { return std::string(param_info.param.fixture); });

// Equality works both ways: a fixture file without a row would otherwise never be run, and a row
// without a file is reported here by name. Adding a broken fixture therefore takes both the file
// and its row.
TEST(AssetLoaderTest, EveryBrokenFixtureHasACase) {
    std::set<std::string> fixtures;
    for (const auto& e : fs::directory_iterator(asset_test::Fixtures() / "broken"))
        fixtures.insert(e.path().stem().string());
    std::set<std::string> cases;
    for (const BrokenCase& c : kBrokenCases) cases.insert(c.fixture);
    EXPECT_EQ(fixtures, cases);
}

// An empty string means the folder is valid. The same folder registers \"coins/pair\" when loaded,
// so its absence afterwards shows that validation kept its additions out of the caller's registry.
TEST(AssetLoaderTest, ValidateLeavesTheCallersRegistryAlone) {
    platform::TemplateRegistry registry = asset_test::StandInTemplates();
    EXPECT_EQ(ValidateAssetsOrExplain(asset_test::Fixtures() / "minimal", registry), "");
    EXPECT_EQ(registry.Find("coins/pair"), nullptr);
    // With no templates registered even a valid folder is refused, and the message names the first
    // template that could not be found.
    EXPECT_EQ(
        ValidateAssetsOrExplain(asset_test::Fixtures() / "minimal", platform::TemplateRegistry{}),
        "table.json: /shadowPrefab: no template named \"shadow\" is registered (the scene registers the "
        "templates it builds; coin layouts are \"coins/<name>\")");
}

}  // namespace
