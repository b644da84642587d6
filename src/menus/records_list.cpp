#include "menus/records_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/ui/physical_size.hpp"
#include "menus/persistent_data.hpp"

namespace riichi {

namespace {

using engine::ui::Vec2;

constexpr Vec2 kPanelSize{960, 720};
constexpr int32_t kRows = 6;
constexpr int kLargestFit = 999;
constexpr int kSmallestFit = 8;

}  // namespace

FillRecordsList::FillRecordsList(engine::ui::UiNode& parent, Vec2 screen_size,
                                 PersistentData* pd_in)
    : MenuScreen(parent, "Records", screen_size, kPanelSize, "Records"),
      pd(pd_in),
      screen_width_(static_cast<int32_t>(std::lround(menu_style::layoutWidth(screen_size)))) {
    if (!pd) engine::debugLog("FillRecordsList has no records to show");
    // The fonts and the rows follow the screen's scale, which keeps texts readable at its
    // pixel ratio; on a phone held sideways the rows take two columns across its width.
    entry_font_size = menu_style::fontSize(INIT_ENTRY_SIZE, scale());
    title_font_size = menu_style::fontSize(INIT_TITLE_SIZE, scale());
    two_columns_ =
        screen_size.x > screen_size.y && screen_size.y / engine::ui::pixelRatioOf(parent) < 600;
    const float control = engine::ui::minControlSize(engine::ui::pixelRatioOf(parent)) / scale();
    const float close_h = std::max(100.0f, control);
    const float panel_w =
        two_columns_ ? std::max(kPanelSize.x, screen_size.x / scale() - 40) : kPanelSize.x;
    root().setSizeDelta(px(Vec2{panel_w, std::max(kPanelSize.y, 580 + close_h + 40)}));
    list_width_ = panel_w - 120;

    list_ = &root().add<engine::ui::UiNode>("List");
    menu_style::placeTopLeft(*list_, px(Vec2{60, -140}), px(Vec2{list_width_, 400}));
    close_button = &menu_style::button(root(), "Close", "Close", scale());
    menu_style::placeTopLeft(*close_button, px(Vec2{(panel_w - 400) / 2, -580}),
                             px(Vec2{400, close_h}));
    close_button->onClick().add([this] { hide(); });
    root().setShown(false);
}

void FillRecordsList::show() {
    if (!records_displayed) toggleRecordEntries();
}

void FillRecordsList::hide() {
    if (records_displayed) toggleRecordEntries();
}

void FillRecordsList::toggleRecordEntries() {
    if (records_displayed) {
        destroyAllEntries();
        root().setShown(false);
    } else {
        root().setShown(true);
        addAllEntries();
    }
}

void FillRecordsList::addAllEntries() {
    for (int32_t i = 0; i < kRows; ++i)
        record_extra_text[static_cast<size_t>(i)] =
            pd ? std::to_string(pd->RECORDS[static_cast<size_t>(i)]) : std::string();
    // The places are for a screen 1080 wide and grow with the fonts on a wider one.
    const int32_t per_column = two_columns_ ? kRows / 2 : kRows;
    for (int32_t i = 0; i < kRows; ++i) {
        const int32_t column = i / per_column, row = i % per_column;
        addEntry(record_names[static_cast<size_t>(i)], record_extra_text[static_cast<size_t>(i)],
                 px(static_cast<float>(x_initial) + static_cast<float>(column) * list_width_ / 2),
                 px(static_cast<float>(y_initial - y_change * row)));
    }
    records_displayed = true;
}

void FillRecordsList::destroyAllEntries() {
    for (auto it = records_entry_objects.rbegin(); it != records_entry_objects.rend(); ++it)
        list_->remove(**it);
    records_entry_objects.clear();
    records_displayed = false;
}

RecordsEntry FillRecordsList::addEntry(const std::string& record_name,
                                       const std::string& record_extra, float x_pos, float y_pos) {
    // Whole pixels, as the font sizes.
    const auto box_pixels = static_cast<int32_t>(std::lround(px(75)));
    const auto box_height = static_cast<float>(box_pixels);
    RecordsEntry e;
    e.title = record_name;
    e.entry_text = record_extra;

    // The title: shrinks to fit its box, which widens to the text.
    auto& title = list_->add<engine::ui::Text>(record_name, record_name);
    title.setFont(title_font);
    title.setFontSize(title_font_size);
    title.setColor(menu_style::kInk);
    title.setWrap(false);
    title.setBestFit(kSmallestFit, kLargestFit);
    title.setRaycastTarget(false);
    title.setAnchors({0, 1}, {0, 1});
    title.setPivot({0, 1});
    title.setSizeDelta({300, box_height});
    title.setAnchoredPosition({x_pos, y_pos});
    title.setContentSizeFit(engine::ui::ContentSizeFit::PreferredSize,
                            engine::ui::ContentSizeFit::Unconstrained);
    e.title_object = &title;

    // The value, just right of the title.
    auto& value = title.add<engine::ui::Text>(record_extra, record_extra);
    value.setFont(entry_font);
    value.setFontSize(entry_font_size);
    value.setColor(menu_style::kGold);
    value.setWrap(false);
    value.setBestFit(kSmallestFit, kLargestFit);
    value.setRaycastTarget(false);
    value.setAnchors({1, 0.5f}, {1, 0.5f});
    value.setPivot({0, 0.55f});
    value.setSizeDelta({700, box_height});
    value.setAnchoredPosition({px(10), 0});
    value.setContentSizeFit(engine::ui::ContentSizeFit::PreferredSize,
                            engine::ui::ContentSizeFit::Unconstrained);
    e.entry_object = &value;

    records_entry_objects.push_back(&title);
    return e;
}

}  // namespace riichi
