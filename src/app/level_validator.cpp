#include "app/level_validator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "config/asset_loader.h"
#include "config/levels_config.h"
#include "platform/core/scene.h"
#include "platform/process/process_pool.h"
#include "platform/storage/storage.h"
#include "platform/storage/temporary_folder.h"
#include "scene/game_scene.h"

namespace fs = std::filesystem;

namespace autoplay {
namespace {

/// CSV text cell: quoted when it holds a separator or a quote.
std::string Cell(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

std::string LevelRow::Label() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "level %3d", level + 1);
    return label.empty() ? buf : label;
}

void LevelRow::Add(const AttemptResult& a) {
    ++runs;
    if (a.end == AttemptResult::End::Won) ++wins;
    if (a.end == AttemptResult::End::SoftLock || a.end == AttemptResult::End::TooLong) ++softLocks;
    kicks += a.kicks;
    seconds += a.seconds;
    coins += a.coins;
}

std::vector<int> DefaultLevels(int authored) {
    std::vector<int> levels;
    for (int i = 0; i < authored; ++i) levels.push_back(i);
    for (int later : {0, 5, 10, 20, 40}) levels.push_back(authored + later);
    return levels;
}

uint64_t GameSeed(uint64_t base, int level, int run) {
    return base * uint64_t{1000003} + static_cast<uint64_t>(level) * uint64_t{1000} +
           static_cast<uint64_t>(run) + 1;
}

std::string LevelsCsv(const std::vector<LevelRow>& rows) {
    std::string csv = "level,kind,name,runs,wins,win_rate,mean_kicks,mean_seconds,mean_coins,softlocks\n";
    for (const LevelRow& r : rows) {
        const double n = r.runs ? r.runs : 1;
        csv += std::to_string(r.level + 1) + "," + (r.generated ? "generated" : "authored") + "," +
               Cell(r.name) + "," + std::to_string(r.runs) + "," + std::to_string(r.wins) + "," +
               Fixed(r.WinRate(), 3) + "," + Fixed(r.kicks / n, 2) + "," + Fixed(r.seconds / n, 1) + "," +
               Fixed(r.coins / n, 2) + "," + std::to_string(r.softLocks) + "\n";
    }
    return csv;
}

std::vector<std::string> Problems(const std::vector<LevelRow>& rows) {
    std::vector<std::string> problems;
    for (const LevelRow& r : rows) {
        const std::string level = "level " + std::to_string(r.level + 1);
        if (!r.generated && r.wins == 0) problems.push_back(level + " (" + r.name + ") was never won");
        if (r.softLocks > 0)
            problems.push_back(level + " soft-locked in " + std::to_string(r.softLocks) + " games");
        if (r.broken > 0)
            problems.push_back(level + ": " + std::to_string(r.broken) + " games gave no result");
    }
    return problems;
}

std::vector<Batch> Batches(int levels, int runs, int jobs) {
    // Enough batches that every job has several to take, so the last ones end close together;
    // no more games in one than kMaxBatch, so a crash loses few.
    constexpr int kMaxBatch = 20;
    const long total = static_cast<long>(levels) * runs;
    const long wanted = std::clamp((total + 4L * jobs - 1) / (4L * jobs), 1L, static_cast<long>(kMaxBatch));
    const int perLevel = static_cast<int>((runs + wanted - 1) / wanted);
    std::vector<Batch> batches;
    for (int row = 0; row < levels; ++row)
        for (int k = 0, first = 0; k < perLevel; ++k) {
            // Near-equal parts: the first runs % perLevel batches take one game more.
            const int games = runs / perLevel + (k < runs % perLevel ? 1 : 0);
            batches.push_back({static_cast<size_t>(row), first, games});
            first += games;
        }
    return batches;
}

std::vector<AttemptResult> BatchResults(const platform::ProcessResult& result, int games) {
    std::vector<AttemptResult> played;
    size_t start = 0;
    while (start < result.out.size() && static_cast<int>(played.size()) < games) {
        size_t end = result.out.find('\n', start);
        // A line cut off by a crash has no newline yet, and is no result.
        if (end == std::string::npos) break;
        if (auto attempt = AttemptResult::FromJson(std::string_view(result.out).substr(start, end - start)))
            played.push_back(*attempt);
        start = end + 1;
    }
    // A process that failed after its last line: the game it failed in is not trusted.
    if (result.exitCode != 0 && !played.empty() && static_cast<int>(played.size()) == games)
        played.pop_back();
    return played;
}

void AddPlayerArguments(const ValidatorSetup& setup, std::vector<std::string>& args) {
    if (!setup.human) return;
    char sensitivity[32];
    std::snprintf(sensitivity, sizeof sensitivity, "%g", static_cast<double>(setup.sensitivity));
    for (const char* arg : {"--player", "human", "--sensitivity"}) args.emplace_back(arg);
    args.emplace_back(sensitivity);
}

std::vector<std::string> BatchArguments(
    const ValidatorSetup& setup, int level, int firstRun, int games, const fs::path& data) {
    std::vector<std::string> args = {"--headless",
                                     "--attempt",
                                     "--level",
                                     std::to_string(level),
                                     "--seed",
                                     std::to_string(GameSeed(setup.seed, level, firstRun)),
                                     "--games",
                                     std::to_string(games),
                                     "--data-dir",
                                     data.string(),
                                     "--assets",
                                     setup.assetsDir.string(),
                                     "--kick-power-level",
                                     std::to_string(setup.kickPowerLevel)};
    AddPlayerArguments(setup, args);
    return args;
}

int Jobs(const ValidatorSetup& setup) {
    return setup.jobs > 0 ? setup.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool PlayRows(const ValidatorSetup& setup, std::vector<LevelRow>& rows, const RowArguments& arguments) {
    const int jobs = Jobs(setup);
    // The games' data folders are thrown away: in memory, each game's writes and syncs of its
    // progress cost no disk.
    const platform::TemporaryFolder scratch("tablefoot-validate",
                                            platform::TemporaryFolder::Place::PreferMemory);
    if (!scratch.Made()) {
        std::fprintf(stderr, "tablefoot: cannot make a temporary folder\n");
        return false;
    }
    std::vector<Batch> batches = Batches(static_cast<int>(rows.size()), setup.runs, jobs);
    // Later levels take longer games: they start first, and the short ones fill in at the end,
    // so no core is left with a long batch while the others idle.
    std::stable_sort(batches.begin(), batches.end(), [&rows](const Batch& a, const Batch& b) {
        return rows[a.row].level > rows[b.row].level;
    });
    std::vector<std::vector<std::string>> commands;
    for (const Batch& b : batches) {
        const fs::path data = scratch.Path() / (std::to_string(b.row) + "-" + std::to_string(b.firstRun));
        commands.push_back({setup.program});
        for (std::string& arg : arguments(b.row, b.firstRun, b.games, data))
            commands.back().push_back(std::move(arg));
    }

    std::fprintf(
        stderr, "validating %zu levels, %d games each, %d at a time\n", rows.size(), setup.runs, jobs);
    std::vector<int> left(rows.size(), setup.runs);
    platform::RunProcesses(commands, jobs, [&](size_t i, const platform::ProcessResult& result) {
        const Batch& batch = batches[i];
        LevelRow& row = rows[batch.row];
        const std::vector<AttemptResult> played = BatchResults(result, batch.games);
        for (const AttemptResult& attempt : played) row.Add(attempt);
        const int lost = batch.games - static_cast<int>(played.size());
        if (lost > 0) {
            row.broken += lost;
            row.runs += lost;
            std::fprintf(stderr,
                         "%s: %d of %d games failed (exit %d): %s\n",
                         row.Label().c_str(),
                         lost,
                         batch.games,
                         result.exitCode,
                         result.err.c_str());
        }
        left[batch.row] -= batch.games;
        if (left[batch.row] == 0)
            std::fprintf(stderr,
                         "%s  won %3.0f%%  kicks %.2f  seconds %.1f%s\n",
                         row.Label().c_str(),
                         row.WinRate() * 100,
                         row.kicks / std::max(1, row.runs),
                         row.seconds / std::max(1, row.runs),
                         row.softLocks ? "  SOFT-LOCK" : "");
    });
    return true;
}

namespace {

/// The authored levels' names, in order; false (with the reason printed) when the content
/// does not load.
bool ReadLevelNames(const fs::path& assetsDir, std::vector<std::string>& names) {
    platform::Scene scene;
    const scene::GameContent content = scene::LoadGameContent(scene, assetsDir);
    if (!content.error.empty()) {
        std::fprintf(stderr, "tablefoot: %s\n", content.error.c_str());
        return false;
    }
    for (const auto& level : content.content->assets->allConfigs->levelsConfig->levels)
        names.push_back(level->name);
    return true;
}

/// An empty row for each level asked for (the defaults when none were).
std::vector<LevelRow> RowsToPlay(const std::vector<int>& asked, const std::vector<std::string>& names) {
    const int authored = static_cast<int>(names.size());
    const std::vector<int> levels = asked.empty() ? DefaultLevels(authored) : asked;
    std::vector<LevelRow> rows;
    for (int level : levels) {
        LevelRow row;
        row.level = level;
        row.generated = level >= authored;
        row.name = row.generated ? "generated" : names[static_cast<size_t>(level)];
        rows.push_back(row);
    }
    return rows;
}

/// Writes the table to `csv`, making its folder; false (with the reason printed) when it cannot.
bool WriteTable(const fs::path& outDir, const fs::path& csv, const std::vector<LevelRow>& rows) {
    if (platform::IoStatus st = platform::Storage::CreateDirectories(outDir); !st) {
        std::fprintf(stderr, "tablefoot: cannot make %s: %s\n", outDir.string().c_str(), st.error.c_str());
        return false;
    }
    if (platform::IoStatus st = platform::Storage::AtomicReplace(csv, LevelsCsv(rows)); !st) {
        std::fprintf(stderr, "tablefoot: cannot write %s: %s\n", csv.string().c_str(), st.error.c_str());
        return false;
    }
    return true;
}

/// Draws the table with the setup's gnuplot script (beside the bot's table, for a human run);
/// a missing gnuplot is only a note.
void Plot(const ValidatorSetup& setup, const fs::path& csv, const std::string& suffix) {
    const fs::path svg = setup.outDir / ("difficulty" + suffix + ".svg");
    const fs::path botCsv = setup.outDir / "levels.csv";
    std::error_code ec;
    int plotted = -1;
    std::string why;
    // Paths as arguments: a quote in a folder name must not become gnuplot's command text.
    std::vector<std::string> plot = {"gnuplot", "-c", setup.plotScript.string(), csv.string(), svg.string()};
    if (setup.human && fs::exists(botCsv, ec)) plot.push_back(botCsv.string());
    platform::RunProcesses({plot}, 1, [&](size_t, const platform::ProcessResult& r) {
        plotted = r.exitCode;
        why = r.err;
    });
    if (plotted != 0)
        std::fprintf(stderr,
                     "tablefoot: no plot drawn (%s); install gnuplot (Debian: gnuplot-nox)\n",
                     why.empty() ? "gnuplot failed" : why.c_str());
}

/// Prints the summary and every problem; 1 when there is one, else 0.
int Report(const ValidatorSetup& setup,
           const std::vector<LevelRow>& rows,
           const fs::path& csv,
           std::chrono::steady_clock::time_point started) {
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("validated %zu levels x %d games in %.0f s with %d games at a time; table %s\n",
                rows.size(),
                setup.runs,
                took,
                Jobs(setup),
                csv.string().c_str());
    int code = 0;
    for (const std::string& p : Problems(rows)) {
        std::printf("problem: %s\n", p.c_str());
        code = 1;
    }
    return code;
}

}  // namespace

int ValidateLevels(const ValidatorSetup& setup) {
    const auto started = std::chrono::steady_clock::now();
    // The catalogue, for the number of authored levels and their names.
    std::vector<std::string> names;
    if (!ReadLevelNames(setup.assetsDir, names)) return 2;
    std::vector<LevelRow> rows = RowsToPlay(setup.levels, names);
    if (!PlayRows(setup, rows, [&](size_t row, int firstRun, int games, const fs::path& data) {
            return BatchArguments(setup, rows[row].level, firstRun, games, data);
        }))
        return 2;

    const std::string suffix = setup.human ? "_human" : "";
    const fs::path csv = setup.outDir / ("levels" + suffix + ".csv");
    if (!WriteTable(setup.outDir, csv, rows)) return 2;
    if (!setup.plotScript.empty()) Plot(setup, csv, suffix);
    return Report(setup, rows, csv, started);
}

}  // namespace autoplay
