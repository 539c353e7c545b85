// Progress codes: the save file's bytes come back exactly, and every code that is damaged, cut
// short or foreign is refused with a message and leaves the save file as it was.
#include "flow/progress_code.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/file_code.h"
#include "support/scratch_folder.h"

namespace {

// Written without spaces, in the member order the game saves. This matters below, where the same
// document with one extra space or newline is refused.
const std::string kSave =
    "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":17,\"KickPowerLevel\":2,\"TotalCoins\":1234},"
    "\"SettingsDataPackage\":{\"music\":false,\"fx\":true,\"controlsType\":\"SameWayDragControls\"}}";
// Differs from kSave in all three progress numbers, so a file that was replaced cannot be taken
// for one that was left alone.
const std::string kOther =
    "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":3,\"KickPowerLevel\":0,\"TotalCoins\":120},"
    "\"SettingsDataPackage\":{\"music\":true,\"fx\":true,\"controlsType\":\"SameWayDragControls\"}}";

// Wraps any bytes in a code with a correct checksum, even text that is no save. That lets a test
// get past the check for damage and reach the check of the contents.
std::string CodeOf(const std::string& bytes) {
    return platform::EncodeFileCode(ProgressCode::kTag, bytes).Value();
}

TEST(ProgressCodeTest, ARoundTripGivesTheSameBytesAndToleratesWrapping) {
    ScratchFolder from, to;
    WriteFile(from / "Saves.dat", kSave);
    auto code = ProgressCode::Export(from / "Saves.dat");
    ASSERT_TRUE(code) << code.Error();
    EXPECT_EQ(code->rfind("tf1.", 0), 0u) << *code;
    for (const char c : *code)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                    std::string("-_.").find(c) != std::string::npos)
            << *code;

    // The target folder has no save yet, so this import also shows that a first one can be
    // created.
    ASSERT_TRUE(ProgressCode::Import(to / "Saves.dat", *code));
    EXPECT_EQ(ReadFile(to / "Saves.dat"), kSave);

    // Pasted from a mail that wrapped it, with a newline at the end.
    std::string wrapped =
        "  " + code->substr(0, 40) + "\r\n" + code->substr(40, 40) + "\n " + code->substr(80) + "\n";
    // The file held kSave from the import above; without another document here the second import
    // could do nothing and still pass.
    WriteFile(to / "Saves.dat", kOther);
    ASSERT_TRUE(ProgressCode::Import(to / "Saves.dat", wrapped));
    EXPECT_EQ(ReadFile(to / "Saves.dat"), kSave);
}

// The browser build decodes what the desktop build wrote: the format is fixed (the same code
// comes from Python: "tf1." + urlsafe_b64encode(b + crc32(b"tf1." + b).to_bytes(4, "big")), unpadded).
TEST(ProgressCodeTest, TheFormatStaysReadable) {
    // Two bytes of text and four of checksum make six, which base64 turns into exactly the eight
    // characters after the tag.
    EXPECT_EQ(CodeOf("{}"), "tf1.e32vODUL");
    EXPECT_EQ(platform::DecodeFileCode(ProgressCode::kTag, "tf1.e32vODUL").Value(), "{}");
    // This is the published check value of the common CRC-32, so a different polynomial or bit
    // order would be caught here.
    EXPECT_EQ(platform::Crc32("123456789"), 0xCBF43926u);
}

TEST(ProgressCodeTest, DamagedTruncatedAndForeignCodesAreRefusedAndChangeNothing) {
    const std::string good = CodeOf(kSave);
    std::string flipped = good;
    // Takes 'B' where the character is already 'A', so that the code really changes.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string swapped = good;
    // These two characters are 'F' and '5' in this code, the end of the base64 for "lay" in
    // "PlayerDataPackage". A swap of two equal ones would leave a good code.
    std::swap(swapped[10], swapped[11]);
    std::string newer = good;
    // Index 2 is the version digit in "tf1.". In the cases below, good.substr(4) is the code
    // without its tag.
    newer[2] = '2';
    // The first rows are damaged or foreign codes. The rows made with CodeOf alone carry a correct
    // checksum, so only the look at the document inside can refuse them. White space within a code
    // is tolerated, but the decoded save must have exactly the layout the game writes, so a
    // leading space or a trailing newline in it is refused.
    const struct {
        const char* what;
        std::string code;
    } cases[] = {
        {"empty", ""},
        {"white space only", " \n\t "},
        {"the tag alone", "tf1."},
        {"no version", "tf." + good.substr(4)},
        {"a version from a later game", newer},
        {"version zero", "tf0." + good.substr(4)},
        {"a foreign tag", "xy1." + good.substr(4)},
        {"an address", "https://example.invalid/?p=" + good},
        {"one character changed", flipped},
        {"two characters swapped", swapped},
        {"cut by one character", good.substr(0, good.size() - 1)},
        {"cut by two characters", good.substr(0, good.size() - 2)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"one character added", good + "A"},
        {"standard base64 characters", good.substr(0, 20) + "+/" + good.substr(22)},
        {"padding", good + "=="},
        {"a NUL inside", good.substr(0, 30) + std::string(1, '\0') + good.substr(30)},
        {"far too long", "tf1." + std::string(20000, 'A')},
        {"a long code of a file too large", CodeOf(std::string(4096, ' ')) + std::string(2000, 'A')},
        {"a checked code of text that is no save", CodeOf("hello")},
        {"a checked code of JSON of the wrong shape",
         CodeOf("{\"PlayerDataPackage\":{\"TotalCoins\":\"lots\"}}")},
        {"a checked code of negative progress", CodeOf("{\"PlayerDataPackage\":{\"LastUnlockedLevel\":-4}}")},
        {"a checked code of a save with spaces", CodeOf(" " + kSave)},
        {"a checked code of a save with a trailing newline", CodeOf(kSave + "\n")},
    };
    ScratchFolder dir;
    for (const auto& c : cases) {
        // Written anew for every row, so a row that changes the file fails by itself and does not
        // disturb the next.
        WriteFile(dir / "Saves.dat", kOther);
        const platform::IoStatus st = ProgressCode::Import(dir / "Saves.dat", c.code);
        EXPECT_FALSE(st) << c.what;
        // A refusal has to come with a reason that can be shown to the player.
        EXPECT_FALSE(st.error.empty()) << c.what;
        EXPECT_EQ(ReadFile(dir / "Saves.dat"), kOther) << c.what;
    }
    // A document with no progress in it would reset the player to level 1.
    ScratchFolder empty;
    // The checksum is right and the JSON is valid, yet this is refused, and with no save there
    // beforehand the failed import must not leave one.
    EXPECT_FALSE(ProgressCode::Import(empty / "Saves.dat", CodeOf("{}")));
    EXPECT_FALSE(std::filesystem::exists(empty / "Saves.dat"));
}

// A missing save and a broken one give different messages. The second file is cut off in the
// middle of a key: Export checks the document before it encodes it, so a broken save is not passed
// on as a code that looks good.
TEST(ProgressCodeTest, ExportNeedsASaveFileItCanRead) {
    ScratchFolder dir;
    auto code = ProgressCode::Export(dir / "Saves.dat");
    EXPECT_FALSE(code);
    EXPECT_NE(code.Error().find("no progress"), std::string::npos) << code.Error();
    WriteFile(dir / "Saves.dat", "{\"PlayerDataPackage\":{\"LastUnlocked");
    code = ProgressCode::Export(dir / "Saves.dat");
    EXPECT_FALSE(code);
    EXPECT_NE(code.Error().find("cannot be read"), std::string::npos) << code.Error();
}

}  // namespace
