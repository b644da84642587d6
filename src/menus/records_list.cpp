#include "menus/records_list.hpp"

#include <cmath>

#include "engine/log.hpp"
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
    entry_font_size = INIT_ENTRY_SIZE * screen_width_ / 1080;
    title_font_size = INIT_TITLE_SIZE * screen_width_ / 1080;

    list_ = &root().add<engine::ui::UiNode>("List");
    menu_style::placeTopLeft(*list_, px(Vec2{60, -140}), px(Vec2{840, 400}));
    close_button = &menu_style::button(root(), "Close", "Close", scale());
    menu_style::placeTopLeft(*close_button, px(Vec2{280, -580}), px(Vec2{400, 100}));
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
    for (int32_t i = 0; i < kRows; ++i)
        addEntry(record_names[static_cast<size_t>(i)], record_extra_text[static_cast<size_t>(i)],
                 px(static_cast<float>(x_initial)),
                 px(static_cast<float>(y_initial - y_change * i)));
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
    const int32_t box_pixels = screen_width_ * 75 / 1080;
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
