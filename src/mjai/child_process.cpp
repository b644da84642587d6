/*
 * Runs another program and talks to it in lines of text over two pipes, one to its standard input
 * and one from its standard output. After a successful start, lines are written whole, while
 * replies gather in a buffer from which one line at a time is taken under a time limit. A failed
 * write or the end of the output marks the child as ended, though whole lines already buffered can
 * still be read. Finishing closes the pipes and reaps the process, by force if it outstays its
 * grace.
 */
#include "mjai/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace riichi::mjai {

namespace {
// A line longer than this is no reply; it is cut there.
constexpr size_t kMaxLine = 1 << 20;

// Setting -1 makes a second close harmless, so finish may run again from the destructor.
void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}
}  // namespace

// Splits at spaces and tabs only; quotes have no meaning, so "a b" in quotes still becomes two
// words.
std::vector<std::string> splitCommand(std::string_view command) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < command.size()) {
        const size_t begin = command.find_first_not_of(" \t", at);
        if (begin == std::string_view::npos) break;
        size_t end = command.find_first_of(" \t", begin);
        if (end == std::string_view::npos) end = command.size();
        words.emplace_back(command.substr(begin, end - begin));
        at = end;
    }
    return words;
}

ChildProcess::~ChildProcess() {
    finish(std::chrono::milliseconds(200));
}

std::string ChildProcess::start(const std::vector<std::string>& argv) {
    if (argv.empty()) return "an empty command";
    // A program that goes away must not take ours with it when we write to it.
    signal(SIGPIPE, SIG_IGN);
    int in_pipe[2], out_pipe[2];
    // Close-on-exec leaves the child just the two copies made by dup2. If it also held the writing
    // end of its own input, it would never see that input end.
    if (pipe2(in_pipe, O_CLOEXEC) != 0) return std::strerror(errno);
    if (pipe2(out_pipe, O_CLOEXEC) != 0) {
        close(in_pipe[0]);
        close(in_pipe[1]);
        return std::strerror(errno);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here as well; while ours held the writing end open, readLine
    // could not see the output end.
    close(in_pipe[0]);
    close(out_pipe[1]);
    if (rc != 0) {
        close(in_pipe[1]);
        close(out_pipe[0]);
        return std::string("cannot run ") + argv[0] + ": " + std::strerror(rc);
    }
    pid_ = pid;
    to_child_ = in_pipe[1];
    from_child_ = out_pipe[0];
    ended_ = false;
    buffer_.clear();
    return {};
}

bool ChildProcess::writeLine(std::string_view line) {
    if (!running() || to_child_ < 0) return false;
    std::string text(line);
    text += '\n';
    size_t done = 0;
    // A pipe may take only part of the text at a time, so the rest is sent in further rounds.
    while (done < text.size()) {
        const ssize_t n = write(to_child_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended_ = true;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

ChildProcess::Read ChildProcess::readLine(std::string& out, std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    // The deadline is set once, so output that trickles in without a newline cannot stretch the
    // wait.
    const Clock::time_point until = Clock::now() + wait;
    for (;;) {
        if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
            out = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            if (!out.empty() && out.back() == '\r') out.pop_back();
            return Read::line;
        }
        if (buffer_.size() > kMaxLine) {
            out = buffer_.substr(0, kMaxLine);
            buffer_.clear();
            return Read::line;
        }
        // Text left without a newline when the child ends is not returned as a line.
        if (ended_ || from_child_ < 0) return Read::ended;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return Read::late;
        pollfd p{from_child_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return Read::late;
        char chunk[4096];
        const ssize_t n = read(from_child_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended_ = true;
            continue;  // a last whole line may still be in the buffer
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

void ChildProcess::finish(std::chrono::milliseconds grace) {
    // Closing its input first tells a child that reads to the end that it may leave by itself.
    closeFd(to_child_);
    if (pid_ > 0) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until = Clock::now() + grace;
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        while (done == 0 && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            done = waitpid(pid_, &status, WNOHANG);
        }
        if (done == 0) {
            kill(pid_, SIGKILL);
            // Waiting after the kill collects the exit status, so no zombie process remains.
            waitpid(pid_, &status, 0);
        }
    }
    pid_ = -1;
    ended_ = true;
    closeFd(from_child_);
    buffer_.clear();
}

}  // namespace riichi::mjai
