#include "menus/stat_controller.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/log.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

// ---- RunLog --------------------------------------------------------------------------

void RunLog::push(std::string line) {
    ++count_;
    last_ = line;
    // A log that failed keeps no lines: they could never reach the file.
    if (!failed_) pending_.push_back(std::move(line));
}

void RunLog::write() {
    if (failed_) return;
    errno = 0;
    std::ofstream out(path_, started_ ? std::ios::app : std::ios::trunc);
    if (out) {
        for (const std::string& line : pending_) out << line << '\n';
        out.close();
    }
    if (!out) {
        const int error = errno;
        failure_ = path_.string() + ": " + (error ? std::strerror(error) : "write failed");
        engine::warnLog("Cannot write ", failure_, "; this log is off for the rest of the run");
        failed_ = true;
        pending_.clear();
        pending_.shrink_to_fit();
        return;
    }
    started_ = true;
    pending_.clear();
}

// ---- StatController ----------------------------------------------------------------------

StatController::StatController(TileController& tc_in, const std::filesystem::path& folder)
    : tc(tc_in), report(folder / "mahjonglog.txt"), relevant_report(folder / "relevantlog.txt") {
    tc.setStats(this);
}

StatController::~StatController() {
    if (tc.roundStats() == this) tc.setStats(nullptr);
}

std::string StatController::rate(float r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(r));
    return buf;
}

void StatController::updatePoints(const std::array<int32_t, 4>& points_in,
                                  const PlayerHand* winning_hand) {
    int32_t side = -1;
    if (winning_hand) {
        side = winning_hand->this_discards;
        if (!isSeat(side)) {
            engine::debugLog("Winner with side ", side, " counted as no winner");
            side = -1;
        }
    }
    ++games_played;
    if (side >= 0) {
        ++wins[static_cast<size_t>(side)];
        points[static_cast<size_t>(side)] = points_in[static_cast<size_t>(side)];
    }

    if (side < 0) {
        report.push("Loss.\t\t" +
                    rate(static_cast<float>(games_won) / static_cast<float>(games_played)) +
                    " win rate");
    } else {
        ++games_won;
        report.push(std::string(sideName(side)) + " Win!\t" +
                    rate(static_cast<float>(games_won) / static_cast<float>(games_played)) +
                    " win rate\t" + getWinningHandString(winning_hand) + "\t" +
                    getYakuString(winning_hand));
    }

    if (games_played % kBlockRounds == 0) {
        report.push("-----------------");
        report.push(std::to_string(games_played) + " games played");
        for (int32_t s = 0; s < 4; ++s)
            report.push(std::string(sideName(s)) + " winrate: " +
                        rate(static_cast<float>(wins[static_cast<size_t>(s)]) /
                             static_cast<float>(games_played)));
        writeToFile(false);
    }

    if (games_played % kTrainingRounds == 0) train(points_in);
    if (write_each_round) writeToFile(false);

    engine::debugLog("Games played: ", games_played);
    engine::debugLog(report.lastLine());
}

void StatController::train(const std::array<int32_t, 4>& points_in) {
    engine::debugLog("Printing relevant log");
    const int32_t best = getMaxScoreIndex();
    relevant_report.push(std::string(sideName(best)) + " won with " +
                         std::to_string(points_in[static_cast<size_t>(best)]) + " points\n");
    relevant_report.push("Personality:\n" + tc.getBestPersonalityString(best));

    // One step by score, then win-chosen steps until more than kWinGamesPerCycle of them.
    if (numScoreGames <= 0) {
        numWinGames = 0;
        tc.updateAIPersonalities(getMaxScoreIndex());
        ++numScoreGames;
        relevant_report.push("Training on score game!\n");
    } else {
        tc.updateAIPersonalities(getMaxWinIndex());
        ++numWinGames;
        relevant_report.push("Training on win game!\n");
    }
    if (numWinGames > kWinGamesPerCycle) numScoreGames = 0;

    writeToFile(true);
    if (reset_scores_after_training) tc.resetScore();
    games_played = 0;
    wins.fill(0);
    games_won = 0;
}

void StatController::pushString(const std::string& input) {
    report.push(input);
    writeToFile(false);
}

std::string StatController::writeFailure() const {
    return report.failed() ? report.failure() : relevant_report.failure();
}

int32_t StatController::getMaxScoreIndex() const {
    int32_t best = 0;
    for (int32_t s = 1; s < 4; ++s)
        if (points[static_cast<size_t>(s)] > points[static_cast<size_t>(best)]) best = s;
    return best;
}

int32_t StatController::getMaxWinIndex() const {
    int32_t best = 0;
    for (int32_t s = 1; s < 4; ++s)
        if (wins[static_cast<size_t>(s)] > wins[static_cast<size_t>(best)]) best = s;
    return best;
}

std::string StatController::getWinningHandString(const PlayerHand* winning_hand) {
    if (!winning_hand) return {};
    std::string out = "HAND: ";
    for (const MeldData& m : winning_hand->logic.melds)
        for (const MahjongTileData& t : m.group) out += t.getShortName() + " ";
    return out;
}

std::string StatController::getYakuString(const PlayerHand* winning_hand) {
    if (!winning_hand) return {};
    const LogicalHand& logic = winning_hand->logic;
    std::string out;
    if (!logic.yaku.empty()) {
        out = "YAKU: ";
        for (YakuType y : logic.yaku) out += std::string(LogicalHand::yakuName(y)) + " ";
    } else if (!logic.yakuman.empty()) {
        out = "YAKUMAN: ";
        for (YakumanType y : logic.yakuman) out += std::string(LogicalHand::yakumanName(y)) + " ";
    }
    return out;
}

void StatController::writeToFile(bool relevant) {
    (relevant ? relevant_report : report).write();
}

}  // namespace riichi
