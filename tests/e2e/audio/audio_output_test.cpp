// What the game sounds like, read back from SDL's disk audio driver: the windowed game runs
// offscreen and its audio output is written to a file of 16-bit mono samples at 44.1 kHz,
// in real time from the moment the device opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

std::string SaveWith(bool music, bool fx) {
    return std::string(
               "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":0,\"KickPowerLevel\":0,\"TotalCoins\":0},") +
           "\"SettingsDataPackage\":{\"music\":" + (music ? "true" : "false") +
           ",\"fx\":" + (fx ? "true" : "false") + ",\"controlsType\":\"SameWayDragControls\"}}";
}

// Press in the middle of the screen at frame 60 (1 s), kick at frame 90 (1.5 s).
const char* kKick =
    "{\"frame\":60,\"pointer\":\"down\",\"x\":270,\"y\":300}\n"
    "{\"frame\":90,\"pointer\":\"up\",\"x\":270,\"y\":300}\n";

class AudioOutputTest : public ::testing::Test {
protected:
    /// Runs the windowed game for `frames` with the given save and input; returns its samples.
    std::vector<int16_t> Play(const std::string& name,
                              const std::string& save,
                              const std::string& input,
                              int frames,
                              const char* driver = "disk") {
        const fs::path data = scratch / name, audioFile = scratch / (name + ".raw"),
                       script = scratch / (name + ".jsonl");
        fs::create_directories(data);
        WriteFile(data / "Saves.dat", save);
        WriteFile(script, input);
        const std::string cmd =
            std::string("env SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 SDL_AUDIODRIVER=") + driver +
            " SDL_DISKAUDIOFILE=" + audioFile.string() + " " + TABLEFOOT_BINARY + " --frames " +
            std::to_string(frames) + " --data-dir " + data.string() + " --input " + script.string() + " >" +
            (scratch / "out").string() + " 2>" + (scratch / "err").string();
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(scratch / "err");
        stderrText = ReadFile(scratch / "err");
        const std::string bytes = fs::exists(audioFile) ? ReadFile(audioFile) : std::string();
        std::vector<int16_t> samples(bytes.size() / 2);
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    /// Samples louder than a whisper between two times, in seconds.
    static int Loud(const std::vector<int16_t>& s, double from, double to = 1e9) {
        int n = 0;
        const size_t a = static_cast<size_t>(from * kRate),
                     b = std::min(s.size(), static_cast<size_t>(to * kRate));
        for (size_t i = a; i < b; ++i) n += std::abs(s[i]) > 300;
        return n;
    }

    ScratchFolder scratch;
    std::string stderrText;
};

TEST_F(AudioOutputTest, AScriptedKickIsHeardAndWithoutItTheTableStaysQuiet) {
    // The file starts when the device opens, right after the first frame, so times in it
    // follow the game's frames; the checks allow some slack either way.
    const auto kicked = Play("kick", SaveWith(false, true), kKick, 180);
    const auto still = Play("still", SaveWith(false, true), "", 180);
    ASSERT_GT(kicked.size(), static_cast<size_t>(2.5 * kRate)) << "about three seconds of sound";
    EXPECT_GT(Loud(kicked, 1.45), kRate / 20) << "at least 50 ms of sound after the kick";
    EXPECT_LT(Loud(still, 0), kRate / 10) << "without the kick only the short start sounds";
    EXPECT_GT(Loud(kicked, 0) - Loud(still, 0), kRate / 5) << "the kick, the touches and the cheer";
}

TEST_F(AudioOutputTest, WithEffectsAndMusicOffTheOutputIsSilent) {
    const auto samples = Play("off", SaveWith(false, false), kKick, 180);
    ASSERT_GT(samples.size(), static_cast<size_t>(2 * kRate));
    EXPECT_EQ(Loud(samples, 0), 0);
}

TEST_F(AudioOutputTest, SwitchingMusicOnMidRunBringsTheLoopIn) {
    // Effects off, so only music can sound: the switch happens at about 0.6 s.
    const std::string input =
        "{\"frame\":36,\"press\":\"menuButtons/gear\"}\n"
        "{\"frame\":38,\"press\":\"settingsView/music\"}\n"
        "{\"frame\":40,\"press\":\"settingsView/back\"}\n";
    const auto samples = Play("music", SaveWith(false, false), input, 180);
    EXPECT_EQ(Loud(samples, 0, 0.5), 0) << "silent before the switch";
    // The loop plays on: sound in every tenth of a second of the file's last second.
    const double end = static_cast<double>(samples.size()) / kRate;
    ASSERT_GT(end, 2.5);
    for (double t = end - 1; t < end - 0.05; t += 0.1) EXPECT_GT(Loud(samples, t, t + 0.1), 0) << t;
    EXPECT_NE(ReadFile(scratch / "music" / "Saves.dat").find("\"music\":true"), std::string::npos);
}

TEST_F(AudioOutputTest, AWindowWithoutAnAudioDevicePlaysSilentlyAndSaysSoOnce) {
    Play("nodevice", SaveWith(true, true), kKick, 60, "no-such-driver");
    size_t count = 0;
    for (size_t at = stderrText.find("playing silently"); at != std::string::npos;
         at = stderrText.find("playing silently", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << stderrText;
}

}  // namespace
