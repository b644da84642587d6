// The wall's commitment: a recorded match's walls verify, and an edit of a wall, a salt
// or a draw is refused naming its round.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

#include "recorded_match.hpp"
#include "records/replay_cli.hpp"
#include "records/shuffle_check.hpp"

namespace riichi::records {
namespace {

const MatchRecord& recorded() {
    static const MatchRecord m = playRecorded(21, 1);
    return m;
}

TEST(Shuffle, Sha256IsTheStandardOne) {
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Shuffle, RecordedMatchVerifiesAndTheSaltLeavesThePlayAlone) {
    const MatchRecord& m = recorded();
    ASSERT_FALSE(m.rounds.empty());
    for (const RoundLog& r : m.rounds) {
        ASSERT_TRUE(r.shuffle) << r.name();
        EXPECT_EQ(r.shuffle->wall.size(), 136u);
        EXPECT_EQ(r.shuffle->salt.size(), 32u);
        EXPECT_EQ(r.shuffle->sha256.size(), 64u);
    }
    const ShuffleCheck check = checkShuffle(m);
    EXPECT_TRUE(check.verified) << check.problem;
    EXPECT_EQ(check.rounds, static_cast<int32_t>(m.rounds.size()));

    // Written and read back, every round keeps its wall, salt and hash.
    MatchRecord back;
    std::string error;
    ASSERT_TRUE(readRecord(writeRecord(m), back, error)) << error;
    ASSERT_EQ(back.rounds.size(), m.rounds.size());
    for (size_t i = 0; i < m.rounds.size(); ++i) {
        ASSERT_TRUE(back.rounds[i].shuffle);
        EXPECT_EQ(back.rounds[i].shuffle->wall, m.rounds[i].shuffle->wall);
        EXPECT_EQ(back.rounds[i].shuffle->salt, m.rounds[i].shuffle->salt);
        EXPECT_EQ(back.rounds[i].shuffle->sha256, m.rounds[i].shuffle->sha256);
    }

    // The same seed again: new salts, and otherwise the very same match.
    MatchRecord again = playRecorded(21, 1);
    ASSERT_EQ(again.rounds.size(), m.rounds.size());
    EXPECT_NE(again.rounds[0].shuffle->salt, m.rounds[0].shuffle->salt);
    EXPECT_EQ(again.rounds[0].shuffle->wall, m.rounds[0].shuffle->wall);
    MatchRecord plain = m;
    for (RoundLog& r : plain.rounds) r.shuffle.reset();
    for (RoundLog& r : again.rounds) r.shuffle.reset();
    again.ended_at = plain.ended_at;  // the clock may have passed a second between the two
    EXPECT_EQ(writeRecord(again), writeRecord(plain));
}

// A seat's tsumogiri before its last turn that nobody claims: its draw can be changed
// without upsetting any hand.
bool tsumogiriDraw(const MatchRecord& m, size_t& round, size_t& seat, size_t& turn) {
    for (round = 0; round < m.rounds.size(); ++round) {
        const RoundLog& r = m.rounds[round];
        for (seat = 0; seat < 4; ++seat)
            for (turn = 0; turn + 1 < r.seats[seat].discards.size(); ++turn)
                if (r.seats[seat].discards[turn].tsumogiri && !r.seats[seat].draws[turn].call &&
                    !r.seats[seat].draws[turn + 1].call) {
                    // The next seat's draw after it is a plain draw: nobody claimed it.
                    const SeatLog& next = r.seats[(seat + 1) % 4];
                    const size_t k = turn + (seat == 3 ? 1 : 0);
                    if (k < next.draws.size() && !next.draws[k].call) return true;
                }
    }
    return false;
}

TEST(Shuffle, EditsAreRefusedNamingTheRound) {
    size_t dr = 0, ds = 0, dt = 0;
    ASSERT_TRUE(tsumogiriDraw(recorded(), dr, ds, dt));
    const std::string draw_round = recorded().rounds[dr].name();
    const std::string last_round = recorded().rounds.back().name();
    auto swapFirstDiffering = [](WallShuffle& w, size_t from) {
        for (size_t j = from + 1; j < 136; ++j)
            if (w.wall[j] != w.wall[from]) return std::swap(w.wall[from], w.wall[j]);
    };
    struct Case {
        const char* what;
        std::function<void(MatchRecord&)> edit;
        std::string round;  // the round named
        const char* says;
    };
    const std::vector<Case> cases = {
        {"two wall tiles swapped",
         [&](MatchRecord& m) { swapFirstDiffering(*m.rounds.back().shuffle, 100); }, last_round,
         "the hash does not match the wall and salt"},
        {"a salt digit changed",
         [](MatchRecord& m) {
             std::string& s = m.rounds[0].shuffle->salt;
             s[5] = s[5] == '0' ? '1' : '0';
         },
         recorded().rounds[0].name(), "the hash does not match the wall and salt"},
        {"a draw changed",
         [&](MatchRecord& m) {
             int32_t& t = m.rounds[dr].seats[ds].draws[dt].tile;
             t = kindOfCode(t) == kindOfCode(47) ? 11 : 47;
         },
         draw_round, "the wall holds"},
        {"the wall's tiles swapped and hashed again: it no longer deals the hands",
         [](MatchRecord& m) {
             WallShuffle& w = *m.rounds[0].shuffle;
             // Slot 15 deals seat 0's first tile, slots 18 .. 21 seat 1's first four.
             for (size_t i = 18; i <= 21; ++i)
                 if (w.wall[i] != w.wall[15]) {
                     std::swap(w.wall[i], w.wall[15]);
                     break;
                 }
             w.sha256 = wallHash(w.wall, w.salt);
         },
         recorded().rounds[0].name(), "starting hand is not the one the wall deals"},
        {"a fifth copy of a tile",
         [](MatchRecord& m) {
             WallShuffle& w = *m.rounds[0].shuffle;
             w.wall[20] = w.wall[20] == 11 ? 12 : 11;
         },
         recorded().rounds[0].name(), "the wall holds a fifth "},
        {"a wall cut short", [](MatchRecord& m) { m.rounds[0].shuffle->wall.pop_back(); },
         recorded().rounds[0].name(), "the wall lists 135 tiles, not 136"},
        {"a salt that is no hex", [](MatchRecord& m) { m.rounds[0].shuffle->salt[0] = 'x'; },
         recorded().rounds[0].name(), "the salt is not 16 bytes of hex"},
        {"a round without its wall", [](MatchRecord& m) { m.rounds.back().shuffle.reset(); },
         last_round, "the record holds no wall for this round"},
    };
    for (const Case& c : cases) {
        MatchRecord m = recorded();
        c.edit(m);
        const ShuffleCheck check = checkShuffle(m);
        EXPECT_FALSE(check.verified) << c.what;
        EXPECT_EQ(check.problem.rfind("round " + c.round + ": ", 0), 0u)
            << c.what << ": " << check.problem;
        EXPECT_NE(check.problem.find(c.says), std::string::npos) << c.what << ": " << check.problem;
    }
}

TEST(Shuffle, ReaderRefusesAShuffleListThatDoesNotFitTheRounds) {
    const std::string text = writeRecord(recorded());
    const size_t at = text.find("\"shuffle\":[");
    ASSERT_NE(at, std::string::npos);
    std::string nulls;
    for (size_t i = 1; i < recorded().rounds.size(); ++i) nulls += "null,";
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"null]}", "one entry per round"},
        {nulls + "{\"wall\":[11],\"salt\":5,\"sha256\":\"\"}]}",
         "must hold \"wall\", \"salt\" and \"sha256\""},
        {nulls + "{\"wall\":[\"x\"],\"salt\":\"\",\"sha256\":\"\"}]}", "no number"},
    };
    for (const auto& [tail, says] : cases) {
        MatchRecord out;
        std::string error;
        EXPECT_FALSE(readRecord(text.substr(0, at) + "\"shuffle\":[" + tail, out, error)) << tail;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(Shuffle, ReplayVerifyExitStatus) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("riichi-shuffle-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto verify = [&](const char* name, const MatchRecord& m, std::string& err_text) {
        std::ofstream(dir / name, std::ios::binary) << writeRecord(m);
        std::ostringstream out, err;
        const int status = runReplayCli({"--verify", (dir / name).string()}, out, err);
        err_text = err.str() + out.str();
        return status;
    };
    std::string text;
    EXPECT_EQ(verify("good.json", recorded(), text), 0) << text;
    EXPECT_NE(text.find("walls verified: "), std::string::npos) << text;

    MatchRecord salted = recorded();
    salted.rounds[0].shuffle->salt[0] = salted.rounds[0].shuffle->salt[0] == 'a' ? 'b' : 'a';
    EXPECT_EQ(verify("salted.json", salted, text), 1);
    EXPECT_NE(text.find("wall not verified: round " + recorded().rounds[0].name()),
              std::string::npos)
        << text;

    MatchRecord none = recorded();
    for (RoundLog& r : none.rounds) r.shuffle.reset();
    EXPECT_EQ(verify("none.json", none, text), 1);
    EXPECT_NE(text.find("holds no shuffle data"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace riichi::records
