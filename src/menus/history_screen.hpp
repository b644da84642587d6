#pragma once
// MATCH HISTORY: the saved matches, newest first, one row each (when it ended, the
// player's placement and final points, the match's length), with EXPORT on each row.
// The folder may hold any number of files: the list shows a page at a time (SHOW MORE
// adds the next), and only the shown records are read, on a worker, while a progress
// line says how far it is; what was read is kept (see record_library.hpp).
// Opening a row replays the match on the table from its record alone: the record is
// first played through whole, and one that does not replay is refused with a message
// naming the round and the action while the list stays. In the replay the controls
// step action by action, jump by round, show all four hands face up or only the
// player's, and at each round's end a panel gives the result: the winner, han and fu,
// the yaku and every seat's payment.
//
// The screen holds the replay session (a headless table of its own); the game draws
// that table's scene while replaying() and is told after each move (onTableChanged).

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/handler_list.hpp"
#include "menus/full_screen.hpp"
#include "menus/record_library.hpp"

namespace riichi::records {
class ReplaySession;
}
namespace riichi::review {
struct Review;
class ReviewStore;
struct DrillPosition;
}  // namespace riichi::review

namespace riichi {

class PersistentData;

/// One row's texts: "2026-12-25 14:03", "1st", "32,400", "East only, 5 rounds".
struct HistoryRow {
    std::string when;
    std::string placement;
    std::string points;
    std::string length;
    std::string rules;  // "Standard, Strong"; what the record names of it
};
HistoryRow historyRow(const RecordSummary& saved);

/// The result panel's lines for a round of a record: the banner ("WINNER MIRELO",
/// "DRAWN GAME"), how it was won ("ron from You", "tsumo"), the han and fu or the limit
/// ("3 han, 40fu", "mangan"), the points ("7,700 points", "1,000-2,000 points", "4,000
/// all"), a line per yaku ("riichi  1 han"), and the payments ("You -7,700  Mir +7,700 ...").
struct RoundResultLines {
    std::string banner;
    std::vector<std::string> lines;  // how, score, points (per win), in order
    std::vector<std::string> yaku;
    std::string payments;
};
RoundResultLines roundResultLines(const records::RoundLog& round);

/// An action as the replay names it, seats by their panel names ("Mir discards 5p").
std::string actionText(const std::string& described);

class HistoryScreen final : public FullScreen {
  public:
    explicit HistoryScreen(engine::ui::UiNode& parent);
    ~HistoryScreen() override;

    /// Rows a page: what is read before the list shows, and what SHOW MORE adds.
    static constexpr size_t kPage = 50;

    /// Shows the screen and starts reading the records of `data_folder`'s records folder
    /// (its first page); the list comes when they are read (update()).
    void show(const std::filesystem::path& data_folder);
    /// Once a frame: the progress line while records are read, the list when they are.
    void update();
    /// Waits for the reading under way and shows what it read (tests; the autoplay).
    void finishReading();
    bool reading() const { return reading_ && reading_->busy(); }
    /// SHOW MORE: reads and adds the next page.
    void showMore();
    /// Ends any replay and hides the screen.
    void hide();
    void enter(const ScreenArgs& args) override { show(args.data_folder); }
    void leave() override {
        if (isShown()) hide();
    }
    void tick(float) override { update(); }
    /// A replay shows its own table.
    bool showsTable() override { return replaying(); }
    /// The rows read so far, newest first; fileCount() record files in all.
    const std::vector<RecordSummary>& entries() const { return saved_; }
    size_t fileCount() const { return file_count_; }

    /// Replays entry `index`. A record that cannot be read or does not replay is refused:
    /// false, with the reason in message() (naming the round and action), the list stays.
    bool open(size_t index);
    /// Back from the replay to the list.
    void closeReplay();
    bool replaying() const { return session_ != nullptr; }
    const records::ReplaySession* session() const { return session_.get(); }

    /// EXPORT: the record's path is shown and, where `copy_text` can, copied, with its
    /// mjai events written beside it; where `download` is set, both are handed over as
    /// files instead.
    void exportRecord(size_t index);
    /// Copies a text to the system's clipboard; false where there is none (may be unset).
    std::function<bool(const std::string&)> copy_text;
    /// Hands a file (its name, its contents) to the player; false when it could not.
    std::function<bool(const std::string& file_name, const std::string& contents)> download;
    /// The last refusal or export line ("" for none).
    const std::string& message() const { return message_; }

    // ---- review (history_review.cpp) ------------------------------------------------------
    // REVIEW on a row replays the match with the strongest tier's judgement of each of the
    // player's decisions: a strip of the match with every decision where the tier would have
    // played otherwise, coloured by its cost (a tap jumps there), NEXT MISTAKE / PREVIOUS,
    // both choices side by side at each, and the summary with the match's rating. The
    // rating and the costliest discards (as drills) are kept in the reviews file.
    bool openReview(size_t index);
    bool reviewing() const { return review_ != nullptr; }
    const review::Review* currentReview() const { return review_.get(); }
    /// The decision the replay stands at (-1 before the first is chosen).
    int32_t reviewAt() const { return review_at_; }
    void jumpToDecision(int32_t index);
    void nextMistake();
    void previousMistake();
    void setSummaryShown(bool shown);
    bool summaryShown() const;
    /// The comparison card's lines at the decision shown (empty when none is).
    std::vector<std::string> comparisonLines() const;
    engine::ui::Button* reviewButton(size_t index) const;

    // ---- drills (history_review.cpp) -------------------------------------------------------
    // DRILLS: "what would you discard?" from the reviewed matches' costliest discards (from
    // a self-played match while there are none), shown on the table as it was; the player
    // taps a tile of the hand and sees both choices with a one-line reason.
    void showDrills(const std::filesystem::path& data_folder);
    bool drilling() const { return drill_ != nullptr; }
    const review::DrillPosition* currentDrill() const { return drill_.get(); }
    /// Answers the drill with the hand's tile of integer form `kind`.
    void answerDrill(int32_t kind);
    bool drillAnswered() const { return drill_answered_; }
    void nextDrill();
    /// The tiles of the drill's hand, as tapped (integer forms, in hand order).
    const std::vector<int32_t>& drillTiles() const { return drill_tiles_; }
    engine::ui::Button* drillTileButton(size_t i) const;
    /// The verdict line after an answer ("Right", "Expert throws 9m: keeps 2 more kinds").
    const std::string& drillVerdict() const { return drill_verdict_; }
    /// The seed of the self-played match drills come from before any review (0: from the
    /// clock, a new match each time).
    uint64_t drill_seed = 0;
    /// Where the drill counts (streak, answers) are kept and the reviews file lives; may be
    /// null (then nothing is kept).
    PersistentData* pd = nullptr;

    // ---- replay controls (the buttons call these) ---------------------------------------
    void stepForward();
    void stepBack();
    void nextRound();
    void previousRound();
    void setAllHandsShown(bool all);
    bool allHandsShown() const { return all_hands_; }
    /// The round-end panel is up (the replay stands after the round's last action).
    bool resultShown() const;
    /// The replay's texts: the round and action line, the action just played.
    std::string positionText() const;
    std::string actionLine() const;
    /// After every move of the replay, and when it opens or closes.
    engine::ui::HandlerList<>& onTableChanged() { return on_table_changed_; }

    /// The row of entry `index` (its button opens it), null when none.
    engine::ui::Button* rowButton(size_t index) const;
    engine::ui::Button* exportButton(size_t index) const;
    engine::ui::Button* control(const std::string& name) const;

  private:
    /// The saved match as mjai events; false with the reason when there are none.
    static bool mjaiEvents(const RecordSummary& saved, std::string& events, std::string& why);
    void downloadRecord(const RecordSummary& saved);

    void buildList();
    /// Reads files [first, first + kPage) of the folder on the worker.
    void readPage(size_t first);
    /// The worker's page into the list (once it has finished).
    void takePage();
    void buildReplay();
    void refreshReplay();
    void setMessage(const std::string& text, bool warning);
    void seek(int32_t round, int32_t action);
    /// The replay table's hands as the toggle asks: all four lying face up, or only the
    /// player's (the others face down, as at play).
    void layHandsOpen();
    void buildReviewOverlay();
    void refreshReview();
    void buildDrillOverlay();
    void startDrill(int32_t index);
    std::filesystem::path dataFolder() const;
    review::ReviewStore& store();

    std::vector<RecordSummary> saved_;
    std::filesystem::path data_folder_;
    std::unique_ptr<RecordReading> reading_;  // made for a data folder, kept with its index
    // The worker's results, read once it has finished.
    std::vector<RecordSummary> page_;
    size_t listed_ = 0;
    size_t file_count_ = 0;
    std::vector<engine::ui::Button*> rows_, exports_;
    std::unique_ptr<records::ReplaySession> session_;
    size_t open_index_ = 0;
    bool all_hands_ = true;
    std::string message_;
    engine::ui::Text* message_text_ = nullptr;  // under the header, over the list
    engine::ui::UiNode* replay_ = nullptr;      // the replay's overlay
    engine::ui::Text* position_text_ = nullptr;
    engine::ui::Text* action_text_ = nullptr;
    engine::ui::Image* result_card_ = nullptr;
    std::unordered_map<std::string, engine::ui::Button*> controls_;
    engine::ui::HandlerList<> on_table_changed_;

    // review and drills
    std::unique_ptr<review::Review> review_;
    int32_t review_at_ = -1;
    engine::ui::Image* review_card_ = nullptr;   // both choices at the decision shown
    engine::ui::Image* summary_card_ = nullptr;  // the match's summary
    engine::ui::Button* strip_ = nullptr;        // the match's decisions, marked by cost
    std::vector<engine::ui::Button*> review_rows_;
    std::unique_ptr<review::ReviewStore> store_;
    std::unique_ptr<review::DrillPosition> drill_;
    int32_t drill_index_ = -1;
    bool drill_answered_ = false;
    std::string drill_verdict_;
    std::vector<int32_t> drill_tiles_;
    std::vector<engine::ui::Button*> drill_buttons_;
    engine::ui::Image* drill_card_ = nullptr;
    engine::ui::Text* drill_prompt_ = nullptr;
    engine::ui::Text* drill_counts_ = nullptr;
};

}  // namespace riichi
