// The command: read the arguments, then help, version, one hand or a batch.
#include "app/score/score_cli.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <istream>
#include <new>
#include <string_view>

#include "app/score/batch.hpp"
#include "app/score/score_hand.hpp"
#include "app/score/score_output.hpp"
#include "app/score/score_request.hpp"
#include "engine/log.hpp"

#ifndef RIICHI_VERSION
#error "RIICHI_VERSION comes from the project version in CMake"
#endif

namespace riichi {
namespace {

constexpr int kExitRefused = 2;
constexpr int kExitUnfinished = 1;   // out of memory, or the results not written
constexpr size_t kPathShown = 4096;  // a file name is shown whole

int refuse(std::ostream& err, const std::string& message) {
    err << "riichi-score: " << message << "\n(riichi-score --help shows the usage)\n";
    return kExitRefused;
}

int runBatchFile(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::string shown = score::quoteToken(path, kPathShown);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return refuse(err, "cannot read batch file " + shown + ": a directory");
    // Opening a FIFO waits for its writer, as the help says.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return refuse(err, "cannot open batch file " + shown + ": " + std::strerror(errno));
    score::FdInput input(fd, "batch file " + shown);
    std::istream file(&input);
    const int status = score::runBatch(file, out, err);
    ::close(fd);
    return status;
}

// The rules' debug sentences on `err` while it lives.
class VerboseSink {
  public:
    VerboseSink(bool on, std::ostream& err)
        : handle_(on ? engine::addLogSink([&err](std::string_view line) { err << line << '\n'; })
                     : 0) {}
    ~VerboseSink() {
        if (handle_ > 0) engine::removeLogSink(handle_);
    }
    VerboseSink(const VerboseSink&) = delete;
    VerboseSink& operator=(const VerboseSink&) = delete;

  private:
    int handle_;
};

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        std::istream& in) {
    score::CliCommand cmd;
    if (const score::ArgError e = score::parseScoreArgs(args, score::ArgSource::command_line, cmd))
        return refuse(err, e.message);
    const VerboseSink verbose(cmd.verbose, err);
    switch (cmd.action) {
        case score::CliAction::help:
            out << score::scoreUsage();
            return 0;
        case score::CliAction::version:
            out << "riichi-score " RIICHI_VERSION "\n";
            return 0;
        case score::CliAction::batch:
            return cmd.batch_path == "-" ? score::runBatch(in, out, err)
                                         : runBatchFile(cmd.batch_path, out, err);
        case score::CliAction::score:
            break;
    }
    const score::ScoreResult result = score::scoreRequest(cmd.request);
    if (cmd.json) {
        score::writeScoreJson(result, out);
        out << '\n';
    } else {
        score::writeScoreText(cmd.request, result, out);
    }
    return 0;
}

}  // namespace

int runScoreCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                std::istream& in) {
    int status = 0;
    try {
        status = run(args, out, err, in);
    } catch (const std::bad_alloc&) {
        // Whatever was written so far is not the whole answer.
        err << "riichi-score: out of memory\n";
        return kExitUnfinished;
    }
    if (!out.flush()) {
        err << "riichi-score: the results could not be written\n";
        return kExitUnfinished;
    }
    return status;
}

}  // namespace riichi
