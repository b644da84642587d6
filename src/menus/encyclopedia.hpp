#pragma once
// The yaku encyclopedia: a scrolling list with one row per yaku and yakuman.
// Each row is a rounded panel with its category's colour as a stripe, the title
// and a one-line description; tapping a row expands it in place to the detailed
// text and its example hands (tile-picture rows), pushing the rows below down,
// and tapping again collapses it. Several rows may be open at once.
//
//   EncyCategory          what kind of yaku a row is, with its colour and legend label
//   EncyclopediaText      the fixed content, by row (encyclopedia_data.cpp)
//   EncyclopediaEntry     one built row
//   FillYakuList          builds, expands and destroys the rows inside a scroll content
//   EncyclopediaScreen    the panel: title, back button, scroll view, the list
//
// Every size scales with the screen width against a 1080-pixel reference, so the
// list reads the same on any phone held upright.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.hpp"
#include "engine/ui/widgets.hpp"
#include "presentation/screen.hpp"
#include "rules/yaku_table.hpp"

namespace riichi {

class SpriteHand;

inline constexpr int kEncyRowCount = 45;
inline constexpr int kEncyYakumanCount = 12;
/// The first and last rows that describe a yaku (row 0 is the legend, 32 a separator).
inline constexpr int kEncyFirstYakuRow = 1;
inline constexpr int kEncyLastYakuRow = 31;
inline constexpr int kEncyFirstYakumanRow = 33;

/// A row's category is the yaku table's (luck .. other, and yakuman).
using EncyCategory = YakuCategory;
inline constexpr int kEncyCategoryCount = 8;

/// The colour that marks a category.
engine::ui::Color encyCategoryColor(EncyCategory category);
/// The category's name in the colour legend; empty for yakuman, which it leaves out.
std::string_view encyCategoryLabel(EncyCategory category);

/// The fixed content of the rows, in display order (not YakuType order).
struct EncyclopediaText {
    std::array<std::string_view, kEncyRowCount> yaku_names;
    std::array<std::string_view, kEncyRowCount> yaku_descriptions;
    /// The detailed text, then each example hand behind a "$".
    std::array<std::string_view, kEncyRowCount> yaku_verbose_descriptions;
    std::array<EncyCategory, kEncyRowCount> yaku_categories;
    /// Names and short descriptions of the yakuman in YakumanType order.
    std::array<std::string_view, kEncyYakumanCount> yakuman_names;
    std::array<std::string_view, kEncyYakumanCount> yakuman_descriptions;
};
const EncyclopediaText& encyclopediaText();

/// A detailed text split at its "$" marks: the text (trailing blanks and line breaks
/// trimmed), then each example hand (trailing blanks trimmed, empty ones dropped).
std::vector<std::string> splitExampleHands(std::string_view verbose);

class FillYakuList;

/// One built row. The panel (a button, so the whole row takes the tap) holds the
/// stripe, the title, the description and, while expanded, the example hands.
struct EncyclopediaEntry {
    engine::ui::Button* title_object = nullptr;  // the row's panel, named after the title
    engine::ui::Text* title = nullptr;
    engine::ui::Text* entry_object = nullptr;  // the description (named after it)
    engine::ui::Text* entry_text = nullptr;    // the same widget
    EncyCategory category = EncyCategory::other;
    FillYakuList* fyl = nullptr;
    std::array<engine::ui::Color, kEncyCategoryCount> colors{};
    bool is_verbose = false;  // expanded

    engine::ui::Image* stripe = nullptr;   // the category colour
    engine::ui::UiNode* legend = nullptr;  // row 0's colour chips while expanded
    float collapsed_height = 0;            // pixels
    float height = 0;                      // pixels, as laid out now
};

class FillYakuList {
  public:
    /// Rows go into `content` (a scroll view's content), whose height this list keeps.
    FillYakuList(engine::ui::UiNode& content, float screen_width);
    ~FillYakuList();
    FillYakuList(const FillYakuList&) = delete;
    FillYakuList& operator=(const FillYakuList&) = delete;

    /// Fonts the texts are measured and drawn with; null: the canvas's font.
    const engine::ui::FontMetrics* entry_font = nullptr;
    const engine::ui::FontMetrics* title_font = nullptr;
    static constexpr int32_t INIT_ENTRY_SIZE = 40;  // description size at a width of 1080
    static constexpr int32_t INIT_TITLE_SIZE = 48;  // title size at a width of 1080
    int32_t entry_font_size = 0;
    int32_t title_font_size = 0;

    const std::array<std::string_view, kEncyYakumanCount>& yakuman_descriptions;
    const std::array<std::string_view, kEncyRowCount>& yaku_descriptions;
    const std::array<std::string_view, kEncyRowCount>& yaku_verbose_descriptions;
    const std::array<std::string_view, kEncyYakumanCount>& yakuman_names;
    const std::array<std::string_view, kEncyRowCount>& yaku_names;
    const std::array<EncyCategory, kEncyRowCount>& yaku_categories;

    // Placement at a width of 1080, scaled like the fonts.
    int32_t x_initial = 20;   // the panels' inset from each side
    int32_t y_initial = -20;  // the first panel's top, from the content's top
    int32_t y_change = 14;    // the gap between two panels

    std::vector<engine::ui::Button*> encyclopedia_title_objects;
    std::vector<engine::ui::Text*> encyclopedia_description_objects;
    std::vector<std::unique_ptr<EncyclopediaEntry>> encyclopedia_entries;
    engine::ui::UiNode* parent_content_rt;
    bool yakus_displayed = false;
    int32_t sprh_size = 0;         // example-hand picture height, pixels
    engine::ui::Vec2 small_shift;  // gap above the first example hand, pixels

    /// A new screen width; takes effect for rows built from now on. `min_scale`: the
    /// least pixels per unit of a 1080-wide layout that keeps texts and controls readable
    /// and big enough for a finger at the screen's pixel ratio.
    void setScreenWidth(float screen_width, float min_scale = 0);
    float screenWidth() const { return screen_width_; }
    /// Pixels per unit of a 1080-wide layout: the width's, or min_scale where larger.
    float scale() const;

    /// Builds every row when none are built, destroys them otherwise.
    void toggleYakuEntries();
    void addAllEntries();
    void destroyAllEntries();
    /// Builds one row at `y_pos` (pixels from the content's top, y up).
    void addEntry(std::string_view yaku_name, std::string_view entry_text, float y_pos,
                  EncyCategory category);
    /// The row's tap: expands or collapses the row whose panel is `go`.
    void expandEntry(engine::ui::UiNode& go);
    /// Shift the rows after `go`'s row by its growth (expanded minus collapsed height).
    void moveUnderEntriesDown(engine::ui::UiNode& go);
    void moveUnderEntriesUp(engine::ui::UiNode& go);
    int countSpriteHands(engine::ui::UiNode& go) const;
    void destroySpriteHandsUnder(engine::ui::UiNode& go);
    /// The row index of panel `go`; the number of built rows (logged) when it is none.
    int encyEntryObjectToIndex(const engine::ui::UiNode& go) const;
    void growParentContentHeight(float growth);
    void setParentContentHeight(float new_height);
    float parentContentHeight() const;

    /// The example hands under `go`, top to bottom.
    std::vector<SpriteHand*> spriteHandsUnder(engine::ui::UiNode& go) const;

  private:
    struct Metrics;
    Metrics metrics() const;
    const engine::ui::FontMetrics& fontOf(const engine::ui::FontMetrics* chosen) const;
    /// Places the row's widgets for its state; answers its height.
    float layoutEntry(EncyclopediaEntry& entry);
    void buildLegend(EncyclopediaEntry& entry);
    void moveRowsAfter(int index, float dy);

    float min_scale_ = 0;
    float screen_width_;
};

/// The encyclopedia panel: a title bar with a back button over the scrolling list.
/// Hidden until shown; the rows exist only while it is shown.
class EncyclopediaScreen : public Screen {
  public:
    /// Builds the (hidden) panel under `parent`, filling it. `screen_width` is used
    /// until the panel sits on a canvas, whose width it then follows.
    explicit EncyclopediaScreen(engine::ui::UiNode& parent, float screen_width = 1080);
    ~EncyclopediaScreen() override;
    EncyclopediaScreen(const EncyclopediaScreen&) = delete;
    EncyclopediaScreen& operator=(const EncyclopediaScreen&) = delete;

    engine::ui::Image& root() { return *root_; }
    engine::ui::ScrollView& scrollView() { return *scroll_; }
    /// The game adds the handlers (back to the extras menu; the back key presses it).
    engine::ui::Button& backButton() { return *back_; }
    engine::ui::Text& titleText() { return *title_; }
    FillYakuList& list() { return *list_; }

    /// Builds the rows, collapsed, at the top of the list, and shows the panel.
    void show();
    /// Hides the panel and destroys the rows.
    void hide();
    bool isShown() const { return root_->shown(); }
    engine::ui::UiNode& screenNode() override { return *root_; }
    void enter(const ScreenArgs&) override {
        if (!isShown()) show();
    }
    void leave() override {
        if (isShown()) hide();
    }
    bool visible() override { return isShown(); }
    engine::ui::Button* backKey() override { return back_; }
    /// As a tap on row `index` (0 .. 43); logs and does nothing while hidden or out of range.
    void expandRow(int index);

  private:
    void layoutChrome(float width);

    engine::ui::UiNode* parent_;
    engine::ui::Image* root_ = nullptr;
    engine::ui::Image* header_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Button* back_ = nullptr;
    engine::ui::Text* back_label_ = nullptr;
    engine::ui::ScrollView* scroll_ = nullptr;
    std::unique_ptr<FillYakuList> list_;
    float fallback_width_;
    float scale_ = 1;
};

}  // namespace riichi
