// The browser has no child processes: every command fails to start, with the reason.
#include "platform/process/process_pool.h"

namespace platform {

void RunProcesses(const std::vector<std::vector<std::string>>& commands,
                  int /*parallel*/,
                  const std::function<void(size_t, const ProcessResult&)>& finished) {
    for (size_t i = 0; i < commands.size(); ++i) {
        ProcessResult result;
        result.err = "child processes are not available in the browser build";
        finished(i, result);
    }
}

}  // namespace platform
