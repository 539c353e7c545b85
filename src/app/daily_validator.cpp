/*
 * Measures how often a simulated player wins the daily level, and lists what the level is on given
 * days. MeasureDailyCandidates plays the seeds from 1 up and writes their counts as a table,
 * CheckDailyDays plays what the assets' table picks for a run of days, and PrintDailyDays plays
 * nothing and prints JSON lines. The two that play build one row per seed or day, let PlayRows
 * fill in the runs and wins with processes started from DailyBatchArguments, and then write a file
 * to the output folder.
 */
#include "app/daily_validator.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "config/asset_loader.h"
#include "config/levels_config.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/storage/storage.h"
#include "scene/game_scene.h"

namespace fs = std::filesystem;

namespace autoplay {
namespace {

/// The assets' catalogue with the scene whose templates it points into.
struct Catalogue {
    // Declared before content, so it is destroyed after the content that points into it.
    std::unique_ptr<platform::Scene> scene = std::make_unique<platform::Scene>();
    scene::GameContent content;
    // Borrowed from content, so it must not be used once this struct is gone.
    LevelsConfig* levels = nullptr;
};

/// The assets' catalogue; its levels are nullptr after saying why not.
std::unique_ptr<Catalogue> LoadCatalogue(const fs::path& assetsDir) {
    auto c = std::make_unique<Catalogue>();
    c->content = scene::LoadGameContent(*c->scene, assetsDir);
    if (!c->content.error.empty()) {
        std::fprintf(stderr, "tablefoot: %s\n", c->content.error.c_str());
        return nullptr;
    }
    c->levels = c->content.content->assets->allConfigs->levelsConfig.get();
    return c;
}

// Makes the folder before the file, so the output folder need not exist. Either failure is printed
// here, and callers only turn false into exit code 2.
bool Write(const fs::path& folder, const char* name, const std::string& text) {
    if (platform::IoStatus st = platform::Storage::CreateDirectories(folder); !st) {
        std::fprintf(stderr, "tablefoot: cannot make %s: %s\n", folder.string().c_str(), st.error.c_str());
        return false;
    }
    if (platform::IoStatus st = platform::Storage::AtomicReplace(folder / name, text); !st) {
        std::fprintf(
            stderr, "tablefoot: cannot write %s: %s\n", (folder / name).string().c_str(), st.error.c_str());
        return false;
    }
    return true;
}

/// The games of the day check are drawn apart from the table's, so the check measures afresh.
constexpr uint64_t kCheckSeeds = 0xda11;

}  // namespace

std::vector<std::string> DailyBatchArguments(
    const ValidatorSetup& setup, int seed, uint64_t gameSeed, int games, const fs::path& data) {
    // The two seeds do different work: --daily-seed picks the candidate and so the level, while
    // --seed varies the games played on it. Batches of one candidate therefore share a level and
    // can still play out differently.
    std::vector<std::string> args = {"--headless",
                                     "--attempt",
                                     "--daily-seed",
                                     std::to_string(seed),
                                     "--seed",
                                     std::to_string(gameSeed),
                                     "--games",
                                     std::to_string(games),
                                     "--data-dir",
                                     data.string(),
                                     "--assets",
                                     setup.assetsDir.string()};
    AddPlayerArguments(setup, args);
    return args;
}

std::string DailyLevelsJson(const DailyLevels& daily) {
    std::string text = "{\n  \"progress\": " + std::to_string(daily.progress) + ",\n  \"candidates\": [";
    // Holds what goes before the next entry: a bare newline for the first, a comma and newline
    // after that, so no comma trails the last one. With no candidates the loop is skipped and the
    // list closes as [] on the same line.
    const char* separator = "\n";
    for (const DailyCandidate& c : daily.candidates) {
        text += separator;
        text += "    {\"seed\": " + std::to_string(c.seed) + ", \"runs\": " + std::to_string(c.runs) +
                ", \"wins\": " + std::to_string(c.wins) + "}";
        separator = ",\n";
    }
    text += daily.candidates.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

int MeasureDailyCandidates(const ValidatorSetup& setup, int candidates) {
    const auto started = std::chrono::steady_clock::now();
    const std::unique_ptr<Catalogue> loaded = LoadCatalogue(setup.assetsDir);
    if (!loaded) return 2;
    const LevelsConfig* catalogue = loaded->levels;
    std::vector<LevelRow> rows;
    for (int seed = 1; seed <= candidates; ++seed) {
        LevelRow row;
        // Every row has the same progress; the rows differ only in the seed that dresses the
        // level.
        row.level = catalogue->daily.progress;
        row.generated = true;
        row.name = "daily seed " + std::to_string(seed);
        row.label = row.name;
        rows.push_back(row);
    }
    if (!PlayRows(setup, rows, [&](size_t row, int firstRun, int games, const fs::path& data) {
            // Row 0 is seed 1. The same shift by one is made when the table is filled below, and
            // the two must agree or the wins would go to the wrong seed.
            const int seed = static_cast<int>(row) + 1;
            return DailyBatchArguments(setup, seed, GameSeed(setup.seed, seed, firstRun), games, data);
        }))
        return 2;
    DailyLevels table;
    // Written back unchanged from the loaded assets, so the new table states the progress its
    // games were played at.
    table.progress = catalogue->daily.progress;
    for (size_t i = 0; i < rows.size(); ++i)
        table.candidates.push_back({static_cast<int>(i) + 1, rows[i].runs, rows[i].wins});
    if (!Write(setup.outDir, "daily_levels.json", DailyLevelsJson(table))) return 2;
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "measured %d daily candidates x %d games in %.0f s: %zu of them won %d-%d %% of the time; %s\n",
        candidates,
        setup.runs,
        took,
        table.Eligible().size(),
        DailyLevels::kLowestWinPercent,
        DailyLevels::kHighestWinPercent,
        (setup.outDir / "daily_levels.json").string().c_str());
    return 0;
}

namespace {

/// A row for each of `days` days from `first`, with the candidate the day picks; false (with
/// the reason printed) when the table offers none.
bool DayRows(const DailyLevels& daily,
             const platform::Date& first,
             int days,
             std::vector<LevelRow>& rows,
             std::vector<DailyCandidate>& picks) {
    // Counting in day numbers lets the run of days cross month and year ends without any date
    // arithmetic here.
    const int64_t firstDay = platform::Calendar::DayNumber(first);
    for (int i = 0; i < days; ++i) {
        const std::optional<DailyCandidate> pick = daily.ForDay(firstDay + i);
        if (!pick) {
            std::fprintf(stderr, "tablefoot: the assets' daily_levels.json has no eligible candidate\n");
            return false;
        }
        // picks and rows grow together, so picks[i] belongs to rows[i]; DaysCsv and the batch
        // arguments in CheckDailyDays depend on that.
        picks.push_back(*pick);
        LevelRow row;
        row.level = daily.progress;
        row.generated = true;
        row.name = platform::Calendar::Format(platform::Calendar::FromDayNumber(firstDay + i));
        row.label = row.name + " (seed " + std::to_string(pick->seed) + ")";
        rows.push_back(row);
    }
    return true;
}

/// The days as CSV: date, seed, runs, wins, win_rate, table_win_rate.
std::string DaysCsv(const std::vector<LevelRow>& rows, const std::vector<DailyCandidate>& picks) {
    std::string csv = "date,seed,runs,wins,win_rate,table_win_rate\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        char line[160];
        // win_rate comes from the games just played, table_win_rate from the counts stored in the
        // assets: a candidate with 9 wins in 20 runs shows 0.450 there. The cast comes before the
        // division, since dividing the ints would drop the fraction.
        std::snprintf(line,
                      sizeof line,
                      "%s,%d,%d,%d,%.3f,%.3f\n",
                      rows[i].name.c_str(),
                      picks[i].seed,
                      rows[i].runs,
                      rows[i].wins,
                      rows[i].WinRate(),
                      static_cast<double>(picks[i].wins) / picks[i].runs);
        csv += line;
    }
    return csv;
}

}  // namespace

// Plays each day's pick afresh and judges the result by exit code: 2 when something could not be
// loaded, played or written, 1 for a broken game, a soft-lock or a rate outside the band, and 0
// otherwise.
int CheckDailyDays(const ValidatorSetup& setup, const platform::Date& first, int days) {
    const std::unique_ptr<Catalogue> loaded = LoadCatalogue(setup.assetsDir);
    if (!loaded) return 2;
    std::vector<LevelRow> rows;
    std::vector<DailyCandidate> picks;
    if (!DayRows(loaded->levels->daily, first, days, rows, picks)) return 2;
    if (!PlayRows(setup, rows, [&](size_t row, int firstRun, int games, const fs::path& data) {
            // Seeds by the day, not the candidate: two days with one level play different games.
            return DailyBatchArguments(setup,
                                       picks[row].seed,
                                       GameSeed(setup.seed ^ kCheckSeeds, static_cast<int>(row), firstRun),
                                       games,
                                       data);
        }))
        return 2;
    if (!Write(setup.outDir, "daily.csv", DaysCsv(rows, picks))) return 2;
    // The wins of all days are pooled before the rate is taken: 12 of 20 on one day and 6 of 20 on
    // the next give 18 of 40, or 45 %. One hard day can thus be balanced by an easy one.
    int runs = 0, wins = 0;
    for (const LevelRow& r : rows) {
        runs += r.runs;
        wins += r.wins;
    }
    const double rate = runs ? 100.0 * wins / runs : 0;
    std::printf("daily levels of %d days from %s: the %s player won %d of %d games, %.1f %%; table %s\n",
                days,
                platform::Calendar::Format(first).c_str(),
                setup.human ? "human-like" : "built-in",
                wins,
                runs,
                rate,
                (setup.outDir / "daily.csv").string().c_str());
    // Comes before the band test and also applies to the human-like player. The first such row
    // ends the check, so later ones are not printed; the CSV is already written by then.
    for (const LevelRow& r : rows)
        if (r.broken > 0 || r.softLocks > 0) {
            std::printf(
                "problem: %s: %d broken games, %d soft-locks\n", r.label.c_str(), r.broken, r.softLocks);
            return 1;
        }
    // The band is the built-in player's: the table was measured with it.
    if (setup.human) return 0;
    // Both ends of the band count as inside.
    return rate >= DailyLevels::kLowestWinPercent && rate <= DailyLevels::kHighestWinPercent ? 0 : 1;
}

int PrintDailyDays(const fs::path& assetsDir, const platform::Date& first, int days) {
    const std::unique_ptr<Catalogue> loaded = LoadCatalogue(assetsDir);
    if (!loaded) return 2;
    const LevelsConfig* catalogue = loaded->levels;
    const int64_t firstDay = platform::Calendar::DayNumber(first);
    for (int i = 0; i < days; ++i) {
        const platform::Date day = platform::Calendar::FromDayNumber(firstDay + i);
        // Keeps the keys in the order they are added, so the lines of two builds can be compared
        // as text.
        nlohmann::ordered_json line;
        line["date"] = platform::Calendar::Format(day);
        const std::optional<DailyCandidate> pick = catalogue->daily.ForDay(firstDay + i);
        if (!pick) {
            // A day without a pick prints a null seed and the loop goes on, whereas DayRows gives
            // up at the first one.
            line["seed"] = nullptr;
        } else {
            line["seed"] = pick->seed;
            line["progress"] = catalogue->daily.progress;
            // What the dressing drew: the patterns, rod by rod, and the coin layout.
            const std::shared_ptr<LevelConfig> level =
                catalogue->DressedLevel(static_cast<uint64_t>(pick->seed));
            // A rod without a pattern becomes null instead of being skipped, so a name's place in
            // the list is still its rod's index.
            auto patterns = [](const std::vector<RodBehaviourConfiguration>& rods) {
                nlohmann::json names = nlohmann::json::array();
                for (const RodBehaviourConfiguration& rod : rods)
                    names.push_back(rod.pattern ? nlohmann::json(rod.pattern->name) : nlohmann::json());
                return names;
            };
            line["playerRods"] = patterns(level->playerRods);
            line["opponentRods"] = patterns(level->opponentRods);
            line["coins"] = level->additionsObjects ? level->additionsObjects->name : "";
        }
        std::printf("%s\n", line.dump().c_str());
    }
    return 0;
}

}  // namespace autoplay
