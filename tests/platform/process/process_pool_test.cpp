// Child processes: each result reaches its own index, output larger than a pipe is read whole
// from both streams, no more than `parallel` run at once, and a program that cannot start fails.
#include "platform/process/process_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_folder.h"

namespace {

std::vector<std::string> Shell(const std::string& script) {
    return {"/bin/sh", "-c", script};
}

std::vector<platform::ProcessResult> RunAll(const std::vector<std::vector<std::string>>& commands,
                                            int parallel) {
    std::vector<platform::ProcessResult> results(commands.size());
    std::vector<int> calls(commands.size(), 0);
    const std::thread::id caller = std::this_thread::get_id();
    platform::RunProcesses(commands, parallel, [&](size_t i, const platform::ProcessResult& r) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        results[i] = r;
        ++calls[i];
    });
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], 1) << "command " << i;
    return results;
}

TEST(ProcessPoolTest, EachResultGoesToItsOwnCommand) {
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < 6; ++i)
        commands.push_back(Shell("echo out" + std::to_string(i) + "; echo err" + std::to_string(i) +
                                 " >&2; exit " + std::to_string(i)));
    const auto results = RunAll(commands, 3);
    for (int i = 0; i < 6; ++i) {
        const platform::ProcessResult& r = results[static_cast<size_t>(i)];
        EXPECT_EQ(r.exitCode, i);
        EXPECT_EQ(r.out, "out" + std::to_string(i) + "\n");
        EXPECT_EQ(r.err, "err" + std::to_string(i) + "\n");
    }
}

TEST(ProcessPoolTest, OutputBeyondAPipeBufferOnBothStreamsIsReadWhole) {
    // 300 kB on each stream: a pool that read one pipe to its end first would deadlock.
    const auto results = RunAll(
        {Shell("head -c 300000 /dev/zero | tr '\\0' a; head -c 300000 /dev/zero | tr '\\0' b >&2")}, 1);
    EXPECT_EQ(results[0].exitCode, 0);
    EXPECT_EQ(results[0].out, std::string(300000, 'a'));
    EXPECT_EQ(results[0].err, std::string(300000, 'b'));
}

TEST(ProcessPoolTest, NoMoreThanParallelRunAtOnce) {
    ScratchFolder dir;
    const std::string d = dir.Path().string();
    std::vector<std::vector<std::string>> commands;
    // Each child marks itself running, counts the marks, and clears its mark before it ends.
    for (int i = 0; i < 8; ++i)
        commands.push_back(Shell("touch " + d + "/" + std::to_string(i) + "; ls " + d +
                                 " | wc -l; sleep 0.02; rm " + d + "/" + std::to_string(i)));
    for (int parallel : {1, 2, 3}) {
        int most = 0;
        for (const platform::ProcessResult& r : RunAll(commands, parallel)) {
            ASSERT_EQ(r.exitCode, 0) << r.err;
            most = std::max(most, std::stoi(r.out));
        }
        EXPECT_LE(most, parallel);
    }
}

TEST(ProcessPoolTest, AProgramThatCannotStartFailsAndTheRestStillRun) {
    const auto results =
        RunAll({{"/nonexistent/tablefoot-no-such-program"}, {}, Shell("exit 0"), Shell("kill -9 $$")},
               0);  // 0 runs one at a time
    EXPECT_EQ(results[0].exitCode, -1);
    EXPECT_EQ(results[1].exitCode, -1) << "an empty command";
    EXPECT_EQ(results[2].exitCode, 0);
    EXPECT_EQ(results[3].exitCode, -1) << "killed";
}

}  // namespace
