#pragma once
// WaitsView: the waits shown to the human. While it chooses a discard, a mark over
// every hand tile whose discard leaves the hand ready (red when that wait would be
// furiten); pointing at such a tile shows, in a small panel above the hand's left end,
// the tiles that discard waits on with how many of each are unseen. Otherwise, while
// the hand is ready, the panel shows the current wait, FURITEN with its reason when
// that wait is furiten, and NO YAKU when no winning tile of it scores a yaku.
//
// Layout, then behaviour (update), then the widgets draw themselves. The readings come
// from wait_aids and are read again only when the hand or the ponds change.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/widgets.hpp"
#include "presentation/wait_aids.hpp"

namespace riichi {

class WaitsView {
  public:
    /// Where a hand tile's upper edge shows on screen (pixels, y down); none when off it.
    using TileTop = std::function<std::optional<engine::ui::Vec2>(const MahjongTile&)>;

    /// Builds the (hidden) marks and panel under `parent`.
    explicit WaitsView(engine::ui::UiNode& parent);
    ~WaitsView();
    WaitsView(const WaitsView&) = delete;
    WaitsView& operator=(const WaitsView&) = delete;

    // ---- layout ----------------------------------------------------------------------
    /// For a screen of `screen` pixels at `scale` (design pixels to screen pixels); the
    /// panel's lower edge `bottom` pixels above the screen's.
    void place(engine::ui::Vec2 screen, float scale, float bottom);

    // ---- behaviour -------------------------------------------------------------------
    /// Once per frame: the human's hand (null hides everything), the tile under the
    /// pointer (null for none), and where each hand tile shows.
    void update(const PlayerHand* hand, const MahjongTile* hovered, const TileTop& tile_top);
    void hide();

    // ---- what is shown (tests and the test player read it) ----------------------------
    const std::vector<DiscardAid>& discardReadings() const { return aids_; }
    const WaitReading& currentReading() const { return current_; }
    /// The reading the panel shows now; null when it is hidden.
    const WaitReading* shownReading() const { return shown_; }
    /// The hand tiles marked now.
    const std::vector<const MahjongTile*>& markedTiles() const { return marked_; }
    engine::ui::Image& panel() const { return *panel_; }
    /// The panel's texts as read, one line each ("WAITS", "m3 x2", "FURITEN: own discard").
    std::string panelText() const;

  private:
    void refresh(const PlayerHand& hand);
    void showReading(const WaitReading& reading, bool after_discard);
    void layoutPanel();

    engine::ui::UiNode* root_;
    engine::ui::Image* panel_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* status_ = nullptr;
    std::vector<engine::ui::Image*> pictures_;
    std::vector<engine::ui::Text*> counts_;
    std::vector<engine::ui::Image*> marks_;
    engine::ui::Vec2 screen_{1920, 1080};
    float scale_ = 1, bottom_ = 0;

    std::vector<uintptr_t> signature_;  // of the hand and ponds the readings were made from
    std::vector<DiscardAid> aids_;
    WaitReading current_;
    const WaitReading* shown_ = nullptr;
    const WaitReading* laid_out_ = nullptr;  // the reading the panel was last filled with
    std::vector<const MahjongTile*> marked_;
};

}  // namespace riichi
