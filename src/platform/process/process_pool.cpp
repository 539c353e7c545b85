/*
 * Runs commands as child processes from a single thread: free slots are filled, one poll call
 * waits on the output pipes of all running children, and ready pipes are read into each child's
 * result. A child is waited for and reported once both its pipes are closed, which frees its slot
 * for the next command. Results therefore arrive in order of completion, and the index tells the
 * callback which command ended.
 */
#include "platform/process/process_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace platform {

namespace {

// A descriptor of -1 means that the pipe is closed or was never opened; both at -1 is the signal
// to wait for the process.
struct Child {
    size_t index = 0;
    pid_t pid = -1;
    int out = -1, err = -1;
    ProcessResult result;
};

// On failure no pipe end stays open and the child keeps exit code -1, so the caller can report its
// result as it is.
bool Start(const std::vector<std::string>& command, Child& child) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0) return false;
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    // A program that reads its input sees the end at once instead of sharing the parent's standard
    // input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    // The array borrows the characters of command, which outlives the spawn call, and must end
    // with a null pointer.
    argv.push_back(nullptr);
    const int rc = posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its write ends: while it held one, read would never return 0 and
    // the child would never be reaped.
    close(outPipe[1]);
    close(errPipe[1]);
    if (rc != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        child.result.err = "cannot start " + command.front();
        return false;
    }
    child.out = outPipe[0];
    child.err = errPipe[0];
    return true;
}

/// Reads what is there; closes the pipe at its end.
void Drain(int& fd, std::string& into) {
    char buf[4096];
    // One read per readiness report, because a second could block while other children wait.
    // Output of 10000 bytes takes at least three rounds, plus one that sees the end.
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
        into.append(buf, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

void RunProcesses(const std::vector<std::vector<std::string>>& commands,
                  int parallel,
                  const std::function<void(size_t, const ProcessResult&)>& finished) {
    // With a limit of 0 no command would ever start and the outer loop would never end.
    parallel = std::max(1, parallel);
    std::vector<Child> running;
    size_t next = 0;
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && static_cast<int>(running.size()) < parallel) {
            Child child;
            child.index = next;
            // A command that is empty or fails to start is reported right away and takes up no
            // slot.
            if (commands[next].empty() || !Start(commands[next], child)) {
                finished(next++, child.result);
                continue;
            }
            ++next;
            running.push_back(std::move(child));
        }
        if (running.empty()) continue;

        std::vector<pollfd> fds;
        for (const Child& c : running) {
            if (c.out >= 0) fds.push_back({c.out, POLLIN, 0});
            if (c.err >= 0) fds.push_back({c.err, POLLIN, 0});
        }
        if (!fds.empty() && poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            // Polling itself failed: stop reading, so every child is still waited for below.
            for (Child& c : running) {
                if (c.out >= 0) close(c.out);
                if (c.err >= 0) close(c.err);
                c.out = c.err = -1;
            }
            fds.clear();
        }
        for (const pollfd& p : fds) {
            // A hang-up counts as ready too, since the read that follows is what finds the end and
            // closes the pipe.
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            for (Child& c : running) {
                if (c.out == p.fd)
                    Drain(c.out, c.result.out);
                else if (c.err == p.fd)
                    Drain(c.err, c.result.err);
            }
        }
        // A child whose pipes are both closed has ended or is about to.
        for (auto it = running.begin(); it != running.end();) {
            if (it->out >= 0 || it->err >= 0) {
                ++it;
                continue;
            }
            int status = 0;
            while (waitpid(it->pid, &status, 0) < 0 && errno == EINTR) {
            }
            it->result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            // The result lives in the list entry, so the callback runs before the entry is erased.
            finished(it->index, it->result);
            it = running.erase(it);
        }
    }
}

}  // namespace platform
