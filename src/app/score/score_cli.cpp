// The command: read the arguments, then help, version, one hand or a batch.
#include "app/score/score_cli.hpp"

#include <filesystem>
#include <fstream>

#include "app/score/batch.hpp"
#include "app/score/score_hand.hpp"
#include "app/score/score_output.hpp"
#include "app/score/score_request.hpp"

#ifndef RIICHI_VERSION
#error "RIICHI_VERSION comes from the project version in CMake"
#endif

namespace riichi {
namespace {

constexpr int kExitRefused = 2;
constexpr size_t kPathShown = 4096;  // a file name is shown whole

int refuse(std::ostream& err, const std::string& message) {
    err << "riichi-score: " << message << "\n(riichi-score --help shows the usage)\n";
    return kExitRefused;
}

int runBatchFile(const std::string& path, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return refuse(
            err, "cannot read batch file " + score::quoteToken(path, kPathShown) + ": a directory");
    std::ifstream file(path, std::ios::binary);
    if (!file) return refuse(err, "cannot open batch file " + score::quoteToken(path, kPathShown));
    return score::runBatch(file, out);
}

}  // namespace

int runScoreCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                std::istream& in) {
    score::CliCommand cmd;
    if (const score::ArgError e = score::parseScoreArgs(args, score::ArgSource::command_line, cmd))
        return refuse(err, e.message);
    switch (cmd.action) {
        case score::CliAction::help:
            out << score::scoreUsage();
            return 0;
        case score::CliAction::version:
            out << "riichi-score " RIICHI_VERSION "\n";
            return 0;
        case score::CliAction::batch:
            return cmd.batch_path == "-" ? score::runBatch(in, out)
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

}  // namespace riichi
