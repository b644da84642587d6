#pragma once
// Round statistics and the two plain-text logs of a run: "mahjonglog.txt" (a line per
// round with running win rates) and "relevantlog.txt" (every 700 rounds the best
// side's personality and the self-training step that follows).
//
// Self-play runs go on for millions of rounds, so a log never holds the run in memory: each write
// appends the lines collected since the previous one to the file, which the run's first write
// truncates. The file thus reads as if rewritten whole each time.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "table/table_services.hpp"

namespace riichi {

class TileController;
class PlayerHand;

/// One log file of the run: the lines not yet written and the newest line.
class RunLog {
  public:
    explicit RunLog(std::filesystem::path path) : path_(std::move(path)) {}

    void push(std::string line);
    /// Appends the pending lines, one per line (the run's first write truncates). A file
    /// that cannot be written is reported once and the log goes quiet for the run.
    void write();

    /// The newest line pushed; empty before the first.
    const std::string& lastLine() const { return last_; }
    /// Lines pushed over the run.
    int64_t size() const { return count_; }
    const std::filesystem::path& path() const { return path_; }
    bool failed() const { return failed_; }
    /// "PATH: REASON" once the file could not be written; empty while it could.
    const std::string& failure() const { return failure_; }

  private:
    std::filesystem::path path_;
    std::vector<std::string> pending_;
    std::string last_;
    int64_t count_ = 0;
    bool started_ = false;  // the file has been truncated in this run
    bool failed_ = false;
    std::string failure_;
};

class StatController final : public RoundStats {
  public:
    static constexpr int32_t kBlockRounds = 50;       // win rates summed up every 50 rounds
    static constexpr int32_t kTrainingRounds = 700;   // a self-training step every 700 rounds
    static constexpr int32_t kWinGamesPerCycle = 10;  // win-chosen steps before score again

    /// Plugs itself into `tc` as its round stats (and unplugs when it goes, so it must not
    /// outlive the table). The logs go to `folder` (the current folder when empty).
    explicit StatController(TileController& tc, const std::filesystem::path& folder = {});
    ~StatController() override;
    StatController(const StatController&) = delete;
    StatController& operator=(const StatController&) = delete;

    std::array<int32_t, 4> points{20000, 20000, 20000, 20000};  // per side, after its last win
    std::array<int32_t, 4> wins{};  // per side, since the last training step
    int32_t games_played = 0;       // since the last training step
    int32_t games_won = 0;          // since the last training step
    TileController& tc;
    RunLog report;              // "mahjonglog.txt"
    RunLog relevant_report;     // "relevantlog.txt"
    int32_t numScoreGames = 0;  // steps chosen by score in the current cycle
    int32_t numWinGames = 0;    // steps chosen by wins in the current cycle
    /// Off in self-play, which writes the round log every 50 rounds. The game turns it on:
    /// a player's session is often shorter than that, and a closed game must not lose
    /// the rounds of its last block.
    bool write_each_round = false;
    /// The training step also sets every seat's points, honba and deposits back to the
    /// start. Only for a table that plays rounds without matches (the simulator's
    /// --rounds): a match under way is never reset.
    bool reset_scores_after_training = false;

    void updatePoints(const std::array<int32_t, 4>& points_in,
                      const PlayerHand* winning_hand) override;
    /// Appends to the round log and writes it.
    void pushString(const std::string& input) override;
    std::string writeFailure() const override;
    /// The side with the highest points entry, the lowest side on ties.
    int32_t getMaxScoreIndex() const;
    /// The side with the most wins, the lowest side on ties.
    int32_t getMaxWinIndex() const;
    /// "HAND: " and each tile of each meld of the hand's logical hand, blank after each;
    /// empty for no hand.
    static std::string getWinningHandString(const PlayerHand* winning_hand);
    /// "YAKU: " and each yaku name, else "YAKUMAN: " and each yakuman name, a blank after
    /// each; empty when the hand has neither or for no hand.
    static std::string getYakuString(const PlayerHand* winning_hand);
    /// Writes "relevantlog.txt" when `relevant`, else "mahjonglog.txt".
    void writeToFile(bool relevant);

    /// The rate with six decimals ("0.000000").
    static std::string rate(float r);

  private:
    void train(const std::array<int32_t, 4>& points_in);
};

}  // namespace riichi
