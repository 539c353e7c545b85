// Runs programs as child processes, a few at a time, and collects what each prints: work that
// must not share a process's global state runs in parallel this way.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ProcessResult {
    /// The exit status, or -1 when the program could not start or was killed.
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs `commands[i]` (program and arguments; the program found as execvp would) for every i,
/// at most `parallel` at once. `finished(i, result)` is called on this thread as each ends.
void RunProcesses(const std::vector<std::vector<std::string>>& commands,
                  int parallel,
                  const std::function<void(size_t, const ProcessResult&)>& finished);

}  // namespace platform
