// The game in a real window under Xvfb, played the way a person plays it: xdotool presses the
// mouse on the table, drags sideways and lets go, then presses C. The kick reaches the events
// file and the screenshot key writes a PNG into the data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_folder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

bool OnPath(const char* tool) {
    const std::string check = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(check.c_str()) == 0;
}

/// Starts a program with extra environment entries; its process id, or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

/// Waits for a child to end; false when it is still running after `limit`.
bool WaitFor(pid_t pid, std::chrono::milliseconds limit, int* status = nullptr) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int s = 0;
        if (waitpid(pid, &s, WNOHANG) == pid) {
            if (status) *status = s;
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    if (WaitFor(pid, 0ms)) return;
    kill(pid, SIGTERM);
    if (!WaitFor(pid, 3s)) {
        kill(pid, SIGKILL);
        WaitFor(pid, 3s);
    }
}

/// A command's standard output, trimmed.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

class WindowPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool missing (make test installs them)";
        // A display number nobody uses: no socket and no lock file.
        for (int n = 71; n < 140 && display.empty(); ++n)
            if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                display = ":" + std::to_string(n);
        ASSERT_FALSE(display.empty());
        xvfb = Spawn({"Xvfb", display, "-screen", "0", "1024x1200x24", "-nolisten", "tcp"});
        ASSERT_GT(xvfb, 0);
        const fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
        for (int i = 0; i < 250 && !fs::exists(socket); ++i) std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(fs::exists(socket)) << "Xvfb did not start on " << display;
    }
    void TearDown() override {
        Stop(game);
        Stop(xvfb);
    }
    /// Runs xdotool on the test's display.
    int Xdotool(const std::string& args) {
        return std::system(("DISPLAY=" + display + " xdotool " + args).c_str());
    }

    ScratchFolder scratch;
    std::string display;
    pid_t xvfb = -1;
    pid_t game = -1;
};

TEST_F(WindowPlayTest, ADragOnTheWindowKicksAndTheScreenshotKeyWritesAPng) {
    const fs::path data = scratch.Path() / "data", events = scratch.Path() / "events.jsonl";
    // A frame cap ends the game even if the quit key never arrives.
    game = Spawn(
        {TABLEFOOT_BINARY, "--data-dir", data.string(), "--events", events.string(), "--frames", "3600"},
        {"DISPLAY=" + display, "LP_NUM_THREADS=2"});
    ASSERT_GT(game, 0);
    const std::string window =
        Output("DISPLAY=" + display +
               " timeout 20 xdotool search --sync --onlyvisible --name '^tablefoot$' | head -1");
    ASSERT_FALSE(window.empty()) << "no tablefoot window appeared";
    ASSERT_EQ(Output("DISPLAY=" + display + " xdotool getwindowgeometry " + window + " | grep Geometry"),
              "  Geometry: 540x960")
        << "the window opens portrait";
    std::this_thread::sleep_for(1500ms);  // the start rod takes the ball

    // Press on the table, slide a little, hold past the shortest kick, let go.
    ASSERT_EQ(Xdotool("mousemove --window " + window + " 270 640 mousedown 1"), 0);
    std::this_thread::sleep_for(250ms);
    Xdotool("mousemove --window " + window + " 280 640");
    std::this_thread::sleep_for(250ms);
    Xdotool("mousemove --window " + window + " 288 640");
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(Xdotool("mouseup 1"), 0);
    std::this_thread::sleep_for(500ms);

    Xdotool("windowfocus --sync " + window);
    ASSERT_EQ(Xdotool("key --window " + window + " c"), 0);
    const fs::path shots = data / "screenshots";
    for (int i = 0; i < 150 && (!fs::exists(shots) || fs::is_empty(shots)); ++i)
        std::this_thread::sleep_for(20ms);
    Xdotool("key --window " + window + " Escape");  // pauses
    std::this_thread::sleep_for(300ms);
    Xdotool("key --window " + window + " Escape");  // quits from the pause panel
    int status = 0;
    ASSERT_TRUE(WaitFor(game, 15s, &status)) << "Escape on the pause panel closes the game";
    game = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::string lines = ReadFile(events);
    EXPECT_NE(lines.find("\"log\":\"on kick table     possession True\""), std::string::npos) << lines;

    ASSERT_TRUE(fs::exists(shots));
    std::vector<fs::path> pngs;
    for (const auto& entry : fs::directory_iterator(shots)) pngs.push_back(entry.path());
    ASSERT_EQ(pngs.size(), 1u);
    EXPECT_TRUE(std::regex_match(pngs[0].filename().string(), std::regex("s_[a-z0-9]{5}\\.png")))
        << pngs[0].filename();
    EXPECT_EQ(ReadFile(pngs[0]).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(lines.find("\"log\":\"screenshot "), std::string::npos) << "the line goes to stderr";
}

}  // namespace
