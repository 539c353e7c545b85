/*
 * Sends level reports through the analytics sinks and compares what arrives with what was sent.
 * One helper reports the four kinds with levels 1 to 4, and a constant list holds the same reports
 * in the same order, so the memory, composite and file tests share one expectation. The file tests
 * work in a scratch folder and read the file back while the sink is still alive, so a report has
 * to be on disk by the time its call returns.
 */
#include "platform/analytics/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/analytics/composite_analytics.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/analytics/memory_analytics.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

/// One report of each kind, through the named calls the game uses.
void ReportAllFour(platform::AnalyticsSink& sink) {
    sink.LevelStarted(1);
    sink.LevelCompleted(2);
    sink.LevelFailed(3);
    sink.LevelRestarted(4);
}

// Must match ReportAllFour in kind, level and order, since the tests compare whole lists.
const std::vector<platform::AnalyticsReport> kAllFour = {
    {platform::AnalyticsEvent::LevelStarted, 1},
    {platform::AnalyticsEvent::LevelCompleted, 2},
    {platform::AnalyticsEvent::LevelFailed, 3},
    {platform::AnalyticsEvent::LevelRestarted, 4},
};

}  // namespace

void PrintTo(const platform::AnalyticsReport& r, std::ostream* os) {
    *os << platform::EventName(r.event) << ' ' << r.level;
}

TEST(Analytics, ReportsGoToTheSinkThatIsSet) {
    platform::Analytics::Sink().LevelStarted(1);  // none set: dropped, no crash

    platform::MemoryAnalytics memory;
    platform::Analytics::SetSink(&memory);
    ReportAllFour(platform::Analytics::Sink());
    // The sink pointer is global and memory is a local, so it is taken out before the test ends.
    // The report for level 9 then has to leave memory unchanged.
    platform::Analytics::SetSink(nullptr);
    platform::Analytics::Sink().LevelFailed(9);

    EXPECT_EQ(memory.Reports(), kAllFour);
}

TEST(Analytics, CompositeDeliversToEverySinkUntilRemoved) {
    platform::MemoryAnalytics a, b;
    platform::CompositeAnalytics both;
    both.Add(a);
    both.Add(b);
    ReportAllFour(both);
    // From here only b receives, so b ends with five reports and a stays at four.
    both.Remove(a);
    both.LevelStarted(5);

    EXPECT_EQ(a.Reports(), kAllFour);
    std::vector<platform::AnalyticsReport> expected = kAllFour;
    expected.push_back({platform::AnalyticsEvent::LevelStarted, 5});
    EXPECT_EQ(b.Reports(), expected);
}

TEST(JsonLinesAnalytics, AppendsOneLinePerReport) {
    ScratchFolder dir;
    const fs::path file = dir / "analytics.jsonl";
    // The temporary stream closes at the end of this statement, so the old line is on disk before
    // the sink writes.
    std::ofstream(file) << "{\"event\":\"level_started\",\"level\":7}\n";  // an earlier run

    platform::JsonLinesAnalytics sink(file);
    ReportAllFour(sink);

    EXPECT_EQ(ReadFile(file),
              "{\"event\":\"level_started\",\"level\":7}\n"
              "{\"event\":\"level_started\",\"level\":1}\n"
              "{\"event\":\"level_completed\",\"level\":2}\n"
              "{\"event\":\"level_failed\",\"level\":3}\n"
              "{\"event\":\"level_restarted\",\"level\":4}\n");
}

TEST(JsonLinesAnalytics, AFullFileKeepsItsNewestWholeLinesUnderTheCap) {
    ScratchFolder dir;
    const fs::path file = dir / "analytics.jsonl";
    // A line with a one-digit level takes 36 bytes and one with two digits 37. Levels 1 to 11 fill
    // 9 * 36 + 2 * 37 = 398 bytes, so level 12 is the first to force a trim.
    constexpr uintmax_t kCap = 400;
    platform::JsonLinesAnalytics sink(file, {}, kCap);
    for (int level = 1; level <= 100; ++level) {
        sink.LevelStarted(level);
        ASSERT_LE(fs::file_size(file), kCap) << "after level " << level;
    }
    const std::string text = ReadFile(file);
    // The last match must end exactly at the end of the text, so the newest report is the final
    // line.
    EXPECT_EQ(text.rfind("{\"event\":\"level_started\",\"level\":100}\n"),
              text.size() - std::string("{\"event\":\"level_started\",\"level\":100}\n").size());
    // A cut in the middle of a line would leave some other character in front.
    EXPECT_EQ(text.front(), '{') << text;
    // 400 / 3 is 133, and three lines take at most 114 bytes, so at least four lines must remain.
    EXPECT_GT(text.size(), kCap / 3) << "trimmed too far: " << text;
}

TEST(JsonLinesAnalytics, StampsTheFrameAndCreatesTheFolder) {
    ScratchFolder dir;
    const fs::path file = dir / "run" / "events.jsonl";
    int64_t frame = 120;
    // The lambda captures frame by reference, so each report is stamped with the value at the time
    // of its call.
    platform::JsonLinesAnalytics sink(file, [&frame] { return frame; });
    sink.LevelStarted(1);
    frame = 245;
    sink.LevelCompleted(1);

    EXPECT_EQ(ReadFile(file),
              "{\"frame\":120,\"event\":\"level_started\",\"level\":1}\n"
              "{\"frame\":245,\"event\":\"level_completed\",\"level\":1}\n");
}

TEST(JsonLinesAnalytics, AFailingFileWarnsOncePerOutage) {
    ScratchFolder dir;
    // A plain file in the folder's place makes the path unusable, so both reports below fail but
    // share one warning.
    std::ofstream(dir / "blocked") << "a file where the folder should be";
    platform::JsonLinesAnalytics sink(dir / "blocked" / "analytics.jsonl");
    LogCapture log;

    sink.LevelStarted(1);
    sink.LevelFailed(1);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find((dir / "blocked").string()), std::string::npos) << log.warnings[0];

    fs::remove(dir / "blocked");
    // This write succeeds and ends the outage. The file holds this line alone: the two failed
    // reports are not written later.
    sink.LevelRestarted(1);
    EXPECT_EQ(ReadFile(dir / "blocked" / "analytics.jsonl"), "{\"event\":\"level_restarted\",\"level\":1}\n");

    fs::remove_all(dir / "blocked");
    std::ofstream(dir / "blocked") << "blocked again";
    // A failure after a success counts as a new outage, so it brings the second warning.
    sink.LevelStarted(2);
    EXPECT_EQ(log.warnings.size(), 2u);
}
