// The save file: exact bytes, loading, refusals of edited files, and nothing lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "config/configs_manager.h"
#include "flow/player.h"
#include "flow/player_settings.h"
#include "flow/save_manager.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"
#include "support/storage_fault.h"

namespace fs = std::filesystem;

namespace {

// Sets up the three parts that work together: the player and the settings hold the records, and
// the manager loads them from the file and writes them back when they change. The first Tick loads
// and subscribes to the changes, so a test that expects an automatic save has to tick first;
// Load() and Save() can also be called directly.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetDataFolder(folder);
        player = scene.CreateNode("Player").AddComponent<Player>();
        settings = scene.CreateNode("Settings").AddComponent<PlayerSettings>();
        // Fixed here so that tests comparing exact bytes do not depend on the defaults of the
        // settings.
        settings->SettingsData->music = true;
        settings->SettingsData->fx = true;
        settings->SettingsData->controlsType = "SameWayDragControls";
        manager = scene.CreateNode("SaveManager").AddComponent<SaveManager>();
    }
    fs::path SaveFile() const { return folder / "Saves.dat"; }
    // Takes the result without checking it, so it is meant for files that must be there; use
    // fs::exists for the others.
    std::string Bytes(const fs::path& p) const { return *platform::Storage::ReadAll(p); }
    void Write(const std::string& bytes) { ASSERT_TRUE(platform::Storage::AtomicReplace(SaveFile(), bytes)); }

    ScratchFolder scratch;
    // Refers to the path inside scratch, which therefore has to be declared first.
    const fs::path& folder = scratch.Path();
    platform::Scene scene;
    Player* player = nullptr;
    PlayerSettings* settings = nullptr;
    SaveManager* manager = nullptr;
};

// With no file the first frame must not create one. The first change then writes both records
// whole, not only the part that changed.
TEST_F(SaveFileTest, MissingFileAnnouncesNoDataAndWritesNothingUntilTheFirstChange) {
    int noData = 0;
    auto sub = SaveManager::NoSaveData.Subscribe([&] { ++noData; });
    scene.Tick();  // first frame: load
    EXPECT_EQ(noData, 1);
    EXPECT_FALSE(fs::exists(SaveFile()));

    // A direct write to the record announces nothing, so it reaches the file only with the save
    // that the coins set off.
    player->PlayerData->LastUnlockedLevel = 3;
    Player::AddCoins.Fire(120);
    EXPECT_EQ(
        Bytes(SaveFile()),
        "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":3,\"KickPowerLevel\":0,\"TotalCoins\":120},"
        "\"SettingsDataPackage\":{\"music\":true,\"fx\":true,\"controlsType\":\"SameWayDragControls\"}}");
}

TEST_F(SaveFileTest, LoadReplacesTheRecordsAndNeverWritesTheFile) {
    Write(
        "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":7,\"KickPowerLevel\":1,\"TotalCoins\":50},"
        "\"SettingsDataPackage\":{\"music\":false,\"fx\":true,\"controlsType\":\"InverseDragControls\"}}");
    // The write time is compared because a save of the freshly loaded records could give the same
    // bytes and go unnoticed.
    const auto before = fs::last_write_time(SaveFile());
    int loadedPlayer = 0, loadedSettings = 0;
    auto a = SaveManager::PlayerDataLoaded.Subscribe([&] { ++loadedPlayer; });
    auto b = SaveManager::SettingsDataLoaded.Subscribe([&] { ++loadedSettings; });
    scene.Tick();
    EXPECT_EQ(player->LastUnlockedLevel(), 7);
    EXPECT_EQ(player->Coins(), 50);
    EXPECT_EQ(PlayerSettings::ControlsType(), "InverseDragControls");
    EXPECT_EQ(loadedPlayer, 1);
    EXPECT_EQ(loadedSettings, 1);
    EXPECT_EQ(fs::last_write_time(SaveFile()), before);
}

TEST_F(SaveFileTest, LoadLocalJsonGivesTheFilesTextOrWhyNot) {
    // The two bytes c3 a9 are one UTF-8 letter. They must come back as they are, neither escaped
    // nor converted.
    const std::string text = "{\"SettingsDataPackage\":{\"controlsType\":\"caf\xc3\xa9\"}}";
    Write(text);
    EXPECT_EQ(*manager->LoadLocalJson(SaveFile().string()), text);
    EXPECT_NE(manager->LoadLocalJson((folder / "none").string()).Error().find("none"), std::string::npos);
    // The link leads to a good save, and is refused all the same: what counts is the kind of entry
    // at the path, not what it leads to.
    fs::create_symlink(SaveFile(), folder / "link");
    EXPECT_NE(manager->LoadLocalJson((folder / "link").string()).Error().find("symbolic link"),
              std::string::npos);
}

TEST_F(SaveFileTest, SettingTheSameControlsTypeStillWritesTheFile) {
    // No file was there to load and the load writes none, so the file read below can only come
    // from SetControlsType.
    scene.Tick();
    PlayerSettings::SetControlsType("SameWayDragControls");
    EXPECT_NE(Bytes(SaveFile()).find("\"controlsType\":\"SameWayDragControls\""), std::string::npos);
}

TEST_F(SaveFileTest, AFileThatIsNotJsonIsRefusedAndKeptAsideBeforeTheNextSave) {
    std::string deep;
    // Each opening piece is 21 characters long, so 64 of them take 1344 and the 65th brace stands
    // at column 1345, the place named in the expected reason.
    for (int i = 0; i < 100000; ++i) deep += "{\"PlayerDataPackage\":";
    deep += "1" + std::string(100000, '}');
    // 1e400 is well-formed but too large for a double, and the reason points at its last digit,
    // column 40. A lone c3 byte starts a two-byte UTF-8 letter that never ends; it is byte 40 of
    // 44, counted from 0.
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"garbage{", "line 1, column 1: malformed JSON"},
        {"{\"PlayerDataPackage\":{\"TotalCoins\":1e400}}",
         "line 1, column 40: malformed JSON: number overflow"},
        {"{\"SettingsDataPackage\":{\"controlsType\":\"\xc3\"}}",
         "the file is not UTF-8 text (byte 40 of 44)"},
        {"{\"PlayerDataPackage\":{\"TotalCoins\":1", "malformed JSON"},
        {deep, "line 1, column 1345: arrays and objects nested deeper than 64"},
    };
    scene.Tick();  // first frame, before any file: the saves are on from here
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Write(c.bytes);
        LogCapture log;
        // A level the file does not hold, so it shows after the failed load that the record in
        // memory was left alone.
        player->PlayerData->LastUnlockedLevel = 2;
        manager->Load();
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_EQ(
            log.warnings[0].rfind("SaveManager:: (SaveManager) Failed to deserialize data. Reason: ", 0), 0u)
            << log.warnings[0];
        EXPECT_NE(log.warnings[0].find(c.reason), std::string::npos) << log.warnings[0];
        EXPECT_EQ(player->LastUnlockedLevel(), 2);
        // The load only reports; the broken file is still in its place with its own bytes.
        EXPECT_EQ(Bytes(SaveFile()), c.bytes);

        // The first save after the failed load is what moves the broken file aside, and only then
        // is a new one written with the records in memory.
        Player::AddCoins.Fire(5);
        EXPECT_EQ(Bytes(folder / "Saves.dat.corrupt"), c.bytes);
        EXPECT_NE(Bytes(SaveFile()).find("\"LastUnlockedLevel\":2,"), std::string::npos);
        // Removed so that the next broken file finds the plain ".corrupt" name free; otherwise it
        // would be given a number.
        fs::remove(folder / "Saves.dat.corrupt");
    }
}

TEST_F(SaveFileTest, EditedFilesWithValuesTheWriterNeverProducesAreRefused) {
    // Valid JSON, but with wrong types or numbers that do not fit. 4294967296 is 2 to the power 32
    // and would become 0 if cut down to 32 bits, and 2147483648 is one above the largest int. Such
    // a file is refused with a warning, unlike a number that fits an int but is out of the game's
    // range, which the next test covers.
    const char* cases[] = {
        "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":\"3\"}}",
        "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":4294967296}}",
        "{\"PlayerDataPackage\":{\"TotalCoins\":2147483648}}",
        "{\"PlayerDataPackage\":{\"TotalCoins\":1.5}}",
        "{\"PlayerDataPackage\":[1,2]}",
        "{\"SettingsDataPackage\":{\"music\":1}}",
        "{\"SettingsDataPackage\":{\"controlsType\":7}}",
        "[]",
    };
    for (const char* text : cases) {
        Write(text);
        player->PlayerData->LastUnlockedLevel = 9;
        LogCapture log;
        manager->Load();
        EXPECT_EQ(log.warnings.size(), 1u) << text;
        EXPECT_EQ(player->LastUnlockedLevel(), 9) << text;
    }
}

// A hand-edited number the game cannot use is brought into range; the rest of the record stands,
// the file keeps its bytes until the next save, which writes the usable value in the same format.
TEST_F(SaveFileTest, EditedProgressOutOfRangeIsClampedAndTheRestOfTheRecordStands) {
    auto* configs = scene.CreateNode("configs").AddComponent<ConfigsManager>();
    configs->allConfigs = std::make_shared<AllConfigs>();
    configs->allConfigs->upgradesConfig = std::make_shared<UpgradesConfig>();
    // Three entries, so the highest usable kick power level is 2.
    configs->allConfigs->upgradesConfig->kickPowerLevels = {{0, 900}, {10, 960}, {15, 1020}};
    // A level below 0 becomes 0 and one beyond the last becomes MAX_LEVEL_INDEX. Kick power is
    // held between 0 and 2, so 3 and 2147483647 both give 2, and -2 gives 0. Coins have no such
    // range: -40 stays -40.
    const struct {
        const char* progress;
        int level, kickPower, coins;
    } cases[] = {
        {"\"LastUnlockedLevel\":-1,\"KickPowerLevel\":1,\"TotalCoins\":50", 0, 1, 50},
        {"\"LastUnlockedLevel\":-2147483648,\"KickPowerLevel\":1,\"TotalCoins\":50", 0, 1, 50},
        {"\"LastUnlockedLevel\":2147483647,\"KickPowerLevel\":0,\"TotalCoins\":5", MAX_LEVEL_INDEX, 0, 5},
        {"\"LastUnlockedLevel\":4,\"KickPowerLevel\":2147483647,\"TotalCoins\":50", 4, 2, 50},
        {"\"LastUnlockedLevel\":4,\"KickPowerLevel\":3,\"TotalCoins\":50", 4, 2, 50},
        {"\"LastUnlockedLevel\":4,\"KickPowerLevel\":-2,\"TotalCoins\":50", 4, 0, 50},
        {"\"LastUnlockedLevel\":4,\"KickPowerLevel\":1,\"TotalCoins\":-40", 4, 1, -40},
    };
    // Differs from the settings made in SetUp, so reading "InverseDragControls" afterwards shows
    // that the file was loaded and not refused for its bad number.
    const std::string settingsRecord =
        "\"SettingsDataPackage\":{\"music\":false,\"fx\":true,\"controlsType\":\"InverseDragControls\"}";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        const std::string file =
            std::string("{\"PlayerDataPackage\":{") + c.progress + "}," + settingsRecord + "}";
        Write(file);
        LogCapture log;
        manager->Load();
        // Bringing a number into range is silent, and the file is not treated as broken.
        EXPECT_TRUE(log.warnings.empty());
        EXPECT_EQ(player->LastUnlockedLevel(), c.level);
        EXPECT_EQ(player->KickPowerLevel(), c.kickPower);
        EXPECT_EQ(player->Coins(), c.coins);
        EXPECT_EQ(PlayerSettings::ControlsType(), "InverseDragControls");
        // Asks for a price with the level just loaded, which would look outside the table if the
        // level had not been brought into range first.
        EXPECT_GE(player->NextKickPowerCost(), -1);
        EXPECT_EQ(Bytes(SaveFile()), file);

        // Called directly, as nothing has changed since the load that would set off a save.
        manager->Save();
        EXPECT_EQ(Bytes(SaveFile()),
                  "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":" + std::to_string(c.level) +
                      ",\"KickPowerLevel\":" + std::to_string(c.kickPower) +
                      ",\"TotalCoins\":" + std::to_string(c.coins) + "}," + settingsRecord + "}");
    }
}

TEST_F(SaveFileTest, AMissingRecordLeavesItsOwnerAloneButIsStillAnnounced) {
    // The file has settings but no player record, which is allowed: the coins set below stay at
    // 33, and PlayerDataLoaded still fires once, so whoever waits for it can go on.
    Write("{\"SettingsDataPackage\":{\"music\":false,\"fx\":false,\"controlsType\":\"X\"}}");
    player->PlayerData->TotalCoins = 33;
    int loadedPlayer = 0;
    auto a = SaveManager::PlayerDataLoaded.Subscribe([&] { ++loadedPlayer; });
    manager->Load();
    EXPECT_EQ(player->Coins(), 33);
    EXPECT_EQ(loadedPlayer, 1);
    EXPECT_EQ(PlayerSettings::ControlsType(), "X");
}

TEST_F(SaveFileTest, AFailedWriteWarnsAndLeavesThePreviousFileWhole) {
    // Loads and subscribes; without it the coins below would not be saved and there would be no
    // earlier file to compare with.
    scene.Tick();
    Player::AddCoins.Fire(10);
    const std::string before = Bytes(SaveFile());
    // The write breaks off with the error for a full disk. The old save must survive that, so the
    // new bytes cannot be written straight over it.
    std::optional<StorageFault> fault(std::in_place, WriteFault{WriteStep::Write, 20, ENOSPC});
    LogCapture log;
    Player::AddCoins.Fire(10);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(" Failed to serialize data. Reason: "), std::string::npos);
    fault.reset();
    // The file still has the 10 coins of the first save, while memory has 20.
    EXPECT_EQ(Bytes(SaveFile()), before);
    EXPECT_EQ(player->Coins(), 20);  // play goes on with the records in memory
}

TEST_F(SaveFileTest, ASaveThatCannotBeReadIsMovedAsideNeverWrittenOver) {
    // A folder in its place, then a link to a file elsewhere; one copy kept from before.
    WriteFile(folder / "Saves.dat.corrupt", "kept before");
    WriteFile(folder / "elsewhere", "secret");
    scene.Tick();  // subscribes to the changes
    // The folder comes first and then the link. As ".corrupt" is already taken by an older copy,
    // they are moved to ".corrupt.2" and ".corrupt.3", in that order.
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "folder");
        if (link)
            fs::create_symlink(folder / "elsewhere", SaveFile());
        else
            fs::create_directory(SaveFile());
        LogCapture log;
        player->PlayerData->LastUnlockedLevel = 2;
        manager->Load();
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_EQ(player->LastUnlockedLevel(), 2);
        // Sets off the save that moves the obstacle away and puts an ordinary file in its place.
        Player::AddCoins.Fire(5);
        EXPECT_NE(Bytes(SaveFile()).find("\"TotalCoins\":"), std::string::npos);
        // Clears the path of the file just written, so the link can be created there in the next
        // round.
        fs::remove(SaveFile());
    }
    EXPECT_EQ(Bytes(folder / "Saves.dat.corrupt"), "kept before");
    EXPECT_TRUE(fs::is_directory(folder / "Saves.dat.corrupt.2"));
    // It was the link that moved, not the file it leads to. The unchanged text in "elsewhere"
    // shows that the save was not written through it.
    EXPECT_TRUE(fs::is_symlink(folder / "Saves.dat.corrupt.3"));
    EXPECT_EQ(Bytes(folder / "elsewhere"), "secret");
}

TEST_F(SaveFileTest, WhenTheBrokenFileCannotBeMovedAsideTheGamePlaysOnWithoutSaving) {
    Write("garbage{");
    // The load fails here, before the log capture starts, so its warning is not counted below.
    scene.Tick();
    // Renaming fails as on a read-only file system, so the broken file cannot be set aside and
    // must not be written over.
    std::optional<StorageFault> fault(std::in_place, WriteFault{WriteStep::Rename, 0, EROFS});
    LogCapture log;
    Player::AddCoins.Fire(5);
    fault.reset();
    // The fault is over, but saving stays off for this run and no second warning comes, while the
    // coins go on counting in memory: 5 and 5 make 10.
    Player::AddCoins.Fire(5);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("playing on without saving"), std::string::npos) << log.warnings[0];
    EXPECT_EQ(Bytes(SaveFile()), "garbage{");
    EXPECT_EQ(player->Coins(), 10);
}

}  // namespace
