// The level validator: plays levels with the built-in player many times each, in child
// processes that play a batch of games each, several at once, and sums up each level: how often
// it is won, the kicks, game seconds and coins of an attempt, and the attempts that soft-locked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/attempt.h"
#include "foundation/progress/aim_sensitivity.h"
#include "platform/process/process_pool.h"

namespace autoplay {

struct ValidatorSetup {
    /// The game's executable, run as `program --headless --attempt --level N --seed S --games M ...`.
    std::string program;
    std::filesystem::path assetsDir;
    /// Where levels.csv and difficulty.svg go.
    std::filesystem::path outDir = "docs";
    /// The gnuplot script that draws the plot; none: no plot.
    std::filesystem::path plotScript;
    int runs = 20;
    /// Games at once; 0: one per core.
    int jobs = 0;
    /// Level indexes; empty: DefaultLevels.
    std::vector<int> levels;
    uint64_t seed = 0;
    /// Kick-power level of every game's progress.
    int kickPowerLevel = 0;
    /// The human-like player plays, at this aim sensitivity (degrees per inch); its table and
    /// plot are levels_human.csv and difficulty_human.svg, the plot with the built-in player's
    /// curve beside when levels.csv is there.
    bool human = false;
    float sensitivity = AimSensitivity::DegreesPerInch(AimSensitivity::kDefault);
};

/// One level's sums.
struct LevelRow {
    int level = 0;  // index; the table shows index + 1
    bool generated = false;
    std::string name;
    int runs = 0;
    int wins = 0;
    int softLocks = 0;
    /// Games whose process failed or printed no result.
    int broken = 0;
    double kicks = 0, seconds = 0, coins = 0;
    /// What the progress lines call the row; empty: "level N".
    std::string label{};

    std::string Label() const;

    void Add(const AttemptResult& attempt);
    double WinRate() const { return runs ? static_cast<double>(wins) / runs : 0.0; }
};

/// Every authored level, and generated ones at the first id beyond them and 5, 10, 20 and 40 later.
std::vector<int> DefaultLevels(int authored);
/// The seed of one game, distinct for every level and run; a level's runs have consecutive
/// seeds, so a batch of them is its first seed and a count.
uint64_t GameSeed(uint64_t base, int level, int run);

/// Runs of one level that one child process plays one after another.
struct Batch {
    size_t row = 0;  // index into the levels played
    int firstRun = 0;
    int games = 0;
};
/// Every level's runs cut into batches, each level's in run order.
std::vector<Batch> Batches(int levels, int runs, int jobs);
/// The results a batch's process printed, one line per game in order; fewer than `games` when
/// it failed before the end. A process that exited with an error loses at least its last game.
std::vector<AttemptResult> BatchResults(const platform::ProcessResult& result, int games);
/// The table as CSV: level, kind, name, runs, wins, win_rate, mean_kicks, mean_seconds,
/// mean_coins, softlocks.
std::string LevelsCsv(const std::vector<LevelRow>& rows);
/// What is wrong with the results, one line each: an authored level never won, a soft-lock,
/// a broken game. Empty when the content passes.
std::vector<std::string> Problems(const std::vector<LevelRow>& rows);

/// With the human-like player: the arguments that choose it and its aim, after `args`.
void AddPlayerArguments(const ValidatorSetup& setup, std::vector<std::string>& args);
/// The arguments of one batch's process, after the program.
std::vector<std::string> BatchArguments(
    const ValidatorSetup& setup, int level, int firstRun, int games, const std::filesystem::path& data);

/// The arguments of one batch's process of a row, after the program: which game the row plays.
using RowArguments = std::function<std::vector<std::string>(
    size_t row, int firstRun, int games, const std::filesystem::path& data)>;
/// Games at once: the setup's, or one per core.
int Jobs(const ValidatorSetup& setup);
/// Plays every row's `setup.runs` games in batches of child processes, several at once, and sums
/// them into the rows, printing each row's figures as it ends; false when it could not start.
bool PlayRows(const ValidatorSetup& setup, std::vector<LevelRow>& rows, const RowArguments& arguments);

/// Runs the whole validation, writes the table and the plot, prints a summary; the exit code:
/// 0 passed, 1 problems found, 2 could not run.
int ValidateLevels(const ValidatorSetup& setup);

}  // namespace autoplay
