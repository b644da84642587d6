#pragma once
// The statistics screen: the player's figures over their saved match records, as
// cards (matches played, average placement, win, deal-in, riichi and call rates,
// average win and deal-in), a bar chart of their placements, the yaku they win with
// most often, and a line chart of their average placement over the last 100 matches.
// One column on an upright screen; on a wide one the figures and the yaku stand left
// of the charts.

#include <string>

#include "engine/ui/charts.hpp"
#include "menus/full_screen.hpp"
#include "menus/match_stats.hpp"

namespace riichi {

class StatsScreen final : public FullScreen {
  public:
    explicit StatsScreen(engine::ui::UiNode& parent);

    /// Fills the screen with `stats` for the canvas's size and shows it.
    void show(const PlayerStatistics& stats);
    void hide();

    /// The value shown on a card, by its caption ("Win rate" → "21.4%"); "" when none.
    std::string cardValue(const std::string& caption) const;
    engine::ui::BarChart* placementChart() const { return placements_; }
    engine::ui::LineChart* trendChart() const { return trend_; }

  private:
    engine::ui::BarChart* placements_ = nullptr;
    engine::ui::LineChart* trend_ = nullptr;
};

/// A share as a percentage with one decimal ("21.4%").
std::string percentText(double share);

}  // namespace riichi
