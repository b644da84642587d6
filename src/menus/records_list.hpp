#pragma once
// The records screen: the six lifetime records of the persistent data as rows of
// a title and a value, built from the fields in memory each time the list opens
// and removed when it closes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "menus/menu_style.hpp"

namespace engine::ui {
class FontMetrics;
}

namespace riichi {

class PersistentData;

/// One row: a title and, hanging at its right, the value.
struct RecordsEntry {
    engine::ui::Text* title_object = nullptr;
    std::string title;
    engine::ui::Text* entry_object = nullptr;
    std::string entry_text;
    int32_t category = 0;  // not used by the records list
    // White, blue, green, yellow, red, magenta, black; not used by the records list.
    std::array<engine::ui::Color, 7> colors{
        engine::ui::Color::rgb(0xffffff), engine::ui::Color::rgb(0x0000ff),
        engine::ui::Color::rgb(0x00ff00), engine::ui::Color::rgb(0xffeb04),
        engine::ui::Color::rgb(0xff0000), engine::ui::Color::rgb(0xff00ff),
        engine::ui::Color::rgb(0x000000)};
};

class FillRecordsList : public MenuScreen {
  public:
    /// Builds the (hidden) screen in `parent` for a screen of `screen_size` pixels (see
    /// menu_style). `pd`: the records it shows (null: none).
    FillRecordsList(engine::ui::UiNode& parent, engine::ui::Vec2 screen_size, PersistentData* pd);

    // ---- fields --------------------------------------------------------------------
    const engine::ui::FontMetrics* entry_font = nullptr;  // null: the canvas's font
    int32_t INIT_ENTRY_SIZE = 40;                         // font sizes on a screen 1080 wide
    int32_t INIT_TITLE_SIZE = 48;
    int32_t entry_font_size;
    const engine::ui::FontMetrics* title_font = nullptr;
    int32_t title_font_size;
    PersistentData* pd;
    // Where the rows go, in units of a screen 1080 wide (pixels there), from the list's
    // top-left corner, y up.
    int32_t x_initial = 20;
    int32_t y_initial = -20;
    int32_t y_change = 50;
    std::vector<engine::ui::Text*> records_entry_objects;  // the rows' title objects
    bool records_displayed = false;
    std::array<std::string, 6> record_names{"Wins by tsumo: ",          "Wins by ron: ",
                                            "Most valuable hand:  ",    "Most points paid: ",
                                            "Number of tiles stolen: ", "Times played into ron: "};
    std::array<std::string, 7> record_extra_text{};  // the first six hold the values

    engine::ui::Button* close_button = nullptr;

    // ---- operations ----------------------------------------------------------------
    /// Closes the list (rows removed, screen hidden) when it is open, else opens it.
    void toggleRecordEntries();
    /// Each record's value into `record_extra_text`, then one row per record.
    void addAllEntries();
    /// Removes every row, the last first.
    void destroyAllEntries();
    /// One row at (`x_pos`, `y_pos`) pixels from the list's top-left corner, y up.
    RecordsEntry addEntry(const std::string& record_name, const std::string& record_extra,
                          float x_pos, float y_pos);

    /// The node the rows hang in.
    engine::ui::UiNode& list() const { return *list_; }
    /// Showing opens the list with the values as they are now; hiding closes it.
    void show() override;
    void hide() override;
    /// The list is filled as the screen opens and emptied as it closes.
    void enter(const ScreenArgs&) override {
        if (!shown()) show();
    }
    void leave() override {
        if (shown()) hide();
    }
    engine::ui::Button* backKey() override { return close_button; }

  private:
    int32_t screen_width_;      // the width the layout is drawn at (menu_style::layoutWidth)
    bool two_columns_ = false;  // sideways: three rows in each of two columns
    float list_width_ = 840;    // layout units
    engine::ui::UiNode* list_ = nullptr;
};

}  // namespace riichi
