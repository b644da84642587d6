#pragma once
// The statistics screen: the player's figures over their saved match records, as
// cards (matches played, average placement, win, deal-in, riichi and call rates,
// average win and deal-in), a bar chart of their placements, the yaku they win with
// most often, and a line chart of their average placement over the last 100 matches.
// One column on an upright screen; on a wide one the figures and the yaku stand left
// of the charts. The figures count the records MATCH HISTORY opens (read, and replaying),
// read on a worker with a progress line (see record_library.hpp).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/charts.hpp"
#include "menus/full_screen.hpp"
#include "menus/match_stats.hpp"
#include "menus/record_library.hpp"

namespace riichi {

class StatsScreen final : public FullScreen {
  public:
    explicit StatsScreen(engine::ui::UiNode& parent);
    ~StatsScreen() override;

    /// Shows the screen and reads every record of `data_folder`'s records folder (what the
    /// index lacks); the figures come when they are read (update()).
    void show(const std::filesystem::path& data_folder);
    /// Once a frame: the progress line while records are read, the figures when they are.
    void update();
    /// Waits for the reading under way and shows the figures (tests; the autoplay).
    void finishReading();
    bool reading() const { return reading_ && reading_->busy(); }
    /// The progress line's text ("" when none).
    std::string progressText() const;

    /// Fills the screen with `stats` for the canvas's size and shows it; `ratings` are the
    /// reviewed matches' ratings (0 .. 100), oldest first, for their own line chart.
    void show(const PlayerStatistics& stats, const std::vector<int32_t>& ratings = {});
    void hide();
    void enter(const ScreenArgs& args) override { show(args.data_folder); }
    void leave() override {
        if (isShown()) hide();
    }
    void tick(float) override { update(); }

    /// The value shown on a card, by its caption ("Win rate" → "21.4%"); "" when none.
    std::string cardValue(const std::string& caption) const;
    engine::ui::BarChart* placementChart() const { return placements_; }
    engine::ui::LineChart* trendChart() const { return trend_; }
    engine::ui::LineChart* ratingChart() const { return ratings_; }

  private:
    void takeFigures();

    std::filesystem::path data_folder_;
    std::unique_ptr<RecordReading> reading_;
    PlayerStatistics read_;  // the worker's result, read once it has finished
    engine::ui::Text* progress_ = nullptr;
    engine::ui::BarChart* placements_ = nullptr;
    engine::ui::LineChart* trend_ = nullptr;
    engine::ui::LineChart* ratings_ = nullptr;
    std::vector<int32_t> ratings_read_;  // the reviewed matches' ratings, oldest first
};

/// A share as a percentage with one decimal ("21.4%").
std::string percentText(double share);

}  // namespace riichi
