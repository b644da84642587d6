// riichi-replay's answers: 0 for a record that replays, 1 naming the round and action
// where it does not, 2 for a file that is no record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "recorded_match.hpp"
#include "records/replay_cli.hpp"

namespace riichi::records {
namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun replay(const std::filesystem::path& file) {
    std::ostringstream out, err;
    const int status = runReplayCli({file.string()}, out, err);
    return {status, out.str(), err.str()};
}

TEST(ReplayCli, ExitStatusTellsConsistentInconsistentAndUnreadable) {
    const std::string text = writeRecord(playRecorded(21, 1));
    ASSERT_FALSE(text.empty());

    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("riichi-replay-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };

    const CliRun good = replay(write("good.json", text));
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.out.rfind("E1: ", 0), 0u) << good.out;
    EXPECT_NE(good.out.find("consistent: "), std::string::npos);

    // The first round's dealer pays 1000 less than the table says.
    MatchRecord m;
    std::string error;
    ASSERT_TRUE(readRecord(text, m, error));
    m.rounds[0].result.deltas[0] += 1000;
    for (WinResult& w : m.rounds[0].result.wins) w.deltas[0] += 1000;
    const CliRun bad = replay(write("edited.json", writeRecord(m)));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("round E1, action "), std::string::npos) << bad.err;

    EXPECT_EQ(replay(write("cut.json", text.substr(0, text.size() / 3))).status, 2);
    EXPECT_EQ(replay(dir / "missing.json").status, 2);
    EXPECT_EQ(replay(dir).status, 2);  // a folder
    std::filesystem::remove_all(dir);
}

TEST(ReplayCli, PrintsTheRecordsControlCharactersWrittenOut) {
    MatchRecord m = playRecorded(21, 1);
    // The points text is the record's own (the table does not check it); the yaku are
    // checked, so a changed one is named in the refusal.
    RoundLog* won = nullptr;
    for (RoundLog& r : m.rounds)
        if (!won && !r.result.wins.empty()) won = &r;
    ASSERT_NE(won, nullptr);
    won->result.wins[0].points_text =
        "\x1b]0;owned\x07\xc2\x9b"
        "2J8000点";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("riichi-replay-escape-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary) << writeRecord(m);
    const CliRun shown = replay(file);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("\\x1b]0;owned\\x07\\u009b2J8000点"), std::string::npos) << shown.out;

    won->result.wins[0].yaku.push_back("\x1b[2J(1飜)");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << writeRecord(m);
    const CliRun refused = replay(file);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("\\x1b[2J"), std::string::npos) << refused.err;
    for (const std::string* text : {&shown.out, &shown.err, &refused.out, &refused.err}) {
        EXPECT_EQ(text->find('\x1b'), std::string::npos);
        EXPECT_EQ(text->find("\xc2\x9b"), std::string::npos);
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace riichi::records
