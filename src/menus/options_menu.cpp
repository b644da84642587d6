#include "menus/options_menu.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/log.hpp"
#include "engine/ui/physical_size.hpp"
#include "menus/persistent_data.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {

using engine::ui::Vec2;
namespace style = menu_style;

// Layout, in units of a screen 1080 wide: the panel, the rows of a page below the tabs,
// the buttons at the bottom.
constexpr Vec2 kPanelSize{960, 1320};
constexpr float kMargin = 60;
constexpr float kRowHeight = 140;
constexpr float kRowWidth = kPanelSize.x - 2 * kMargin;
// The three buttons at the bottom: save, reload, back.
constexpr float kButtonsY = -1180;
constexpr Vec2 kButtonSize{260, 100};
constexpr float kButtonGap = (kRowWidth - 3 * kButtonSize.x) / 2;

/// A value as the player reads it: whole numbers without a point.
std::string numberText(float v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e9f)
        return std::to_string(static_cast<long long>(v));
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string volumeText(float db) {
    return std::to_string(std::lround(db)) + " dB";
}

}  // namespace

// ---- Building ------------------------------------------------------------------------

OptionsMenuController::OptionsMenuController(engine::ui::UiNode& parent, Vec2 screen_size,
                                             PersistentData* pd_in, TileController* tc_in,
                                             MixerLevel mixer)
    : MenuScreen(parent, "Options", screen_size, kPanelSize, "Options"),
      tc(tc_in),
      master_mixer(std::move(mixer)),
      pd(pd_in) {
    const float s = scale();
    {
        // A control's smaller side at least 44 CSS pixels; the panel inside the screen.
        Layout& l = layout_;
        const float control = engine::ui::minControlSize(engine::ui::pixelRatioOf(parent)) / s;
        const Vec2 room{screen_size.x / s - 40, screen_size.y / s - 40};
        // Two columns on a phone held sideways, where one would leave most of the width
        // empty and run off the bottom; a window or a tablet keeps one.
        l.two_columns =
            screen_size.x > screen_size.y && screen_size.y / engine::ui::pixelRatioOf(parent) < 600;
        l.per_column = l.two_columns ? 3 : 5;
        l.slider_h = std::max(52.0f, control);
        l.toggle = std::max(88.0f, control);
        l.tab_h = std::max(96.0f, control);
        l.button_h = std::max(kButtonSize.y, control);
        l.row_h = std::max(kRowHeight, 56 + l.slider_h + 8);
        l.row_step = l.row_h + 16;
        l.rows_top = -(150 + l.tab_h + 30);
        l.buttons_y = l.rows_top - static_cast<float>(l.per_column) * l.row_step - 60;
        // Two columns use the width there is; one keeps to a readable column.
        l.panel.x = l.two_columns ? room.x : std::min(room.x, kPanelSize.x);
        l.panel.y = std::min(room.y, -l.buttons_y + l.button_h + 30);
        l.row_w = l.two_columns ? (l.panel.x - 3 * kMargin) / 2 : l.panel.x - 2 * kMargin;
        root().setSizeDelta(px(l.panel));
    }
    const float tab_w = std::min(300.0f, (layout_.panel.x - 2 * kMargin - 40) / 2);
    const float tabs_x = (layout_.panel.x - 2 * tab_w - 40) / 2;
    general_tab_button = &style::button(root(), "General tab", "General", s);
    style::placeTopLeft(*general_tab_button, px(Vec2{tabs_x, -150}),
                        px(Vec2{tab_w, layout_.tab_h}));
    general_tab_button->onClick().add([this] { enableGeneralSettings(); });
    audio_tab_button = &style::button(root(), "Audio tab", "Audio", s);
    style::placeTopLeft(*audio_tab_button, px(Vec2{tabs_x + tab_w + 40, -150}),
                        px(Vec2{tab_w, layout_.tab_h}));
    audio_tab_button->onClick().add([this] { enableAudioSettings(); });

    // The general page.
    starting_points_slider =
        &sliderRow("Starting points", "Starting points", 0, 0, 10, true, starting_points_number);
    starting_points_slider->onValueChanged().add([this](float) { updateStartingPoints(); });
    animation_time_slider =
        &sliderRow("Animation time", "Tile move time (0: instant)", 1, 0,
                   static_cast<float>(kMaxAnimationTime), true, animation_time_number);
    animation_time_slider->onValueChanged().add([this](float) { updateAnimationSpeed(); });
    english_tiles_toggle = &toggleRow("English tiles", "English marks on the tiles", 2);
    english_tiles_toggle->onValueChanged().add([this](bool) { updateEnglishTiles(); });
    zoom_toggle = &toggleRow("Zoom", "Close-up of your hand", 3);
    zoom_toggle->onValueChanged().add([this](bool on) {
        if (pd) pd->ZOOM = on;
    });
    enable_tutor_toggle = &toggleRow("Tutor", "Tutor: suggest a discard (for this sitting)", 4);
    enable_tutor_toggle->onValueChanged().add([this](bool on) {
        if (pd) pd->ENABLE_TUTOR = on;
    });
    for (engine::ui::UiNode* control : std::initializer_list<engine::ui::UiNode*>{
             starting_points_slider, animation_time_slider, english_tiles_toggle, zoom_toggle,
             enable_tutor_toggle})
        general_gos.push_back(control->parent());  // the control's row

    // The audio page.
    const auto volume = [&](const std::string& name, const std::string& caption, int index,
                            engine::ui::Text*& number) {
        engine::ui::Slider& sl =
            sliderRow(name, caption, index, kMinVolume, kMaxVolume, false, number);
        sl.onValueChanged().add([this](float) { updateAudio(); });
        audio_gos.push_back(sl.parent());
        return &sl;
    };
    master_audio_slider = volume("Master volume", "Master volume", 0, master_audio_number);
    ambient_audio_slider = volume("Ambient volume", "Table ambience", 1, ambient_audio_number);
    sfx_audio_slider = volume("Effects volume", "Tile sounds", 2, sfx_audio_number);
    spfx_audio_slider = volume("Voices volume", "Call voices", 3, spfx_audio_number);
    // The graphics setting shares the page: the general page is full.
    graphics_toggle = &toggleRow("Graphics", "Shadows (high graphics)", 4);
    graphics_toggle->onValueChanged().add([this](bool on) {
        if (pd) pd->GRAPHICS = on ? GraphicsQuality::high : GraphicsQuality::low;
    });
    audio_gos.push_back(graphics_toggle->parent());

    // Under both pages: save and reload (the settings of both pages at once), and back.
    save_load = std::make_unique<OptionsSaveLoad>(root(), s, pd);
    // The three buttons spread along the bottom of the panel as it is laid out here.
    const float inner_w = layout_.panel.x - 2 * kMargin;
    const Vec2 button{std::min(kButtonSize.x, (inner_w - 40) / 3), layout_.button_h};
    style::placeTopLeft(*save_load->save_button, px(Vec2{kMargin, layout_.buttons_y}), px(button));
    style::placeTopLeft(*save_load->load_button,
                        px(Vec2{(layout_.panel.x - button.x) / 2, layout_.buttons_y}), px(button));
    save_load->save_button->onClick().add([this] { showSaveResult(); });
    save_load->load_button->onClick().add([this] {
        setUp();
        showNotice("Settings read again", style::kMutedInk);
    });
    back_button = &style::button(root(), "Back", "Back", s);
    style::placeTopLeft(*back_button,
                        px(Vec2{layout_.panel.x - kMargin - button.x, layout_.buttons_y}),
                        px(button));
    back_button->onClick().add([this] {
        hide();
        on_back_.invoke();
    });
    notice = &style::label(root(), "Notice", "", style::fontSize(style::kLabelSize, s));
    style::placeTopLeft(*notice, px(Vec2{kMargin, layout_.buttons_y + 60}), px(Vec2{inner_w, 56}));
    notice->setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
    notice->setShown(false);

    for (engine::ui::UiNode* n : audio_gos) n->setShown(false);
    showPage(0);
    setUp();
}

engine::ui::UiNode& OptionsMenuController::row(const std::string& name, int index) {
    engine::ui::UiNode& r = root().add<engine::ui::UiNode>(name);
    const Layout& l = layout_;
    const int column = index / l.per_column, at = index % l.per_column;
    style::placeTopLeft(r,
                        px(Vec2{kMargin + static_cast<float>(column) * (l.row_w + kMargin),
                                l.rows_top - l.row_step * static_cast<float>(at)}),
                        px(Vec2{l.row_w, l.row_h}));
    return r;
}

engine::ui::Slider& OptionsMenuController::sliderRow(const std::string& name,
                                                     const std::string& caption, int index,
                                                     float min, float max, bool whole,
                                                     engine::ui::Text*& number) {
    engine::ui::UiNode& r = row(name, index);
    const int size = style::fontSize(style::kLabelSize, scale());
    auto& text = style::label(r, "Label", caption, size);
    style::placeTopLeft(text, {0, 0}, px(Vec2{layout_.row_w - 250, 56}));
    text.setWrap(false);
    number = &style::label(r, "Number", "", size);
    number->setAnchors({1, 1}, {1, 1});
    number->setPivot({1, 1});
    number->setSizeDelta(px(Vec2{240, 56}));
    number->setAnchoredPosition({0, 0});
    number->setWrap(false);
    number->setColor(style::kGold);
    number->setAlignment(engine::ui::TextAlign::Right, engine::ui::TextVerticalAlign::Top);
    engine::ui::Slider& sl = style::slider(r, "Slider", min, max, whole);
    // Inset by half the handle, which is as wide as the slider is tall, so it stays inside.
    const float slider_h = layout_.slider_h;
    style::placeTopLeft(sl, px(Vec2{slider_h / 2, -64}),
                        px(Vec2{layout_.row_w - slider_h, slider_h}));
    return sl;
}

engine::ui::Toggle& OptionsMenuController::toggleRow(const std::string& name,
                                                     const std::string& caption, int index) {
    engine::ui::UiNode& r = row(name, index);
    auto& text = style::label(r, "Label", caption, style::fontSize(style::kLabelSize, scale()));
    text.setAnchors({0, 0}, {1, 1});
    text.setPivot({0, 0.5f});
    text.setSizeDelta(px(Vec2{-(layout_.toggle + 42), 0}));
    text.setAnchoredPosition({0, 0});
    text.setAlignment(engine::ui::TextAlign::Left, engine::ui::TextVerticalAlign::Middle);
    engine::ui::Toggle& t = style::toggle(r, "Toggle", scale());
    t.setAnchors({1, 0.5f}, {1, 0.5f});
    t.setPivot({1, 0.5f});
    t.setSizeDelta(px(Vec2{layout_.toggle, layout_.toggle}));
    return t;
}

// ---- Set-up and loading --------------------------------------------------------------

void OptionsMenuController::setUp() {
    if (!pd) engine::debugLog("OptionsMenuController has no settings to show");
    loadPlayerGeneralSettings();
    loadPlayerAudioSettings();
}

// The settings were read once at start-up, and a stored value may lie outside what a
// control can show (points of another program): the controls only show them, and a
// value changes when the player moves its control.
void OptionsMenuController::loadPlayerGeneralSettings() {
    if (!pd) return;
    constexpr auto quiet = engine::ui::ValueNotify::Never;
    starting_points_number->setText(std::to_string(pd->STARTING_POINTS));
    starting_points_slider->setValue(static_cast<float>(positionForPoints(pd->STARTING_POINTS)),
                                     quiet);
    animation_time_number->setText(numberText(pd->ANIMATION_TIME));
    animation_time_slider->setValue(std::trunc(pd->ANIMATION_TIME), quiet);
    english_tiles_toggle->setIsOn(pd->ENGLISH_TILES, quiet);
    zoom_toggle->setIsOn(pd->ZOOM, quiet);
    enable_tutor_toggle->setIsOn(pd->ENABLE_TUTOR, quiet);
}

// The levels are sent even when no slider moves, so the mixer plays what is shown.
void OptionsMenuController::loadPlayerAudioSettings() {
    if (!pd) return;
    constexpr auto quiet = engine::ui::ValueNotify::Never;
    master_audio_slider->setValue(pd->MASTER_AUDIO, quiet);
    ambient_audio_slider->setValue(pd->AMBIENT_AUDIO, quiet);
    sfx_audio_slider->setValue(pd->SFX_AUDIO, quiet);
    spfx_audio_slider->setValue(pd->SPFX_AUDIO, quiet);
    graphics_toggle->setIsOn(pd->GRAPHICS != GraphicsQuality::low, quiet);
    updateAudio();
}

// ---- Changes -------------------------------------------------------------------------

int32_t OptionsMenuController::pointsForPosition(int32_t position) {
    if (position >= 0 && position <= 7) return 5000 * position + 5000;
    if (position == 8) return 50000;
    if (position == 9) return 75000;
    if (position == 10) return 100000;
    return 25000;
}

int32_t OptionsMenuController::positionForPoints(int32_t points) {
    if (points <= 40000) return static_cast<int32_t>((int64_t{points} - 5000) / 5000);
    if (points == 50000) return 8;
    if (points == 75000) return 9;
    if (points == 100000) return 10;
    return 4;
}

void OptionsMenuController::updateStartingPoints() {
    const int32_t points =
        pointsForPosition(static_cast<int32_t>(std::lround(starting_points_slider->value())));
    starting_points_number->setText(std::to_string(points));
    if (pd) pd->STARTING_POINTS = points;
}

void OptionsMenuController::updateAnimationSpeed() {
    const float v = animation_time_slider->value();
    if (pd) pd->ANIMATION_TIME = v;
    animation_time_number->setText(numberText(v));
}

void OptionsMenuController::updateEnglishTiles() {
    if (pd) pd->ENGLISH_TILES = english_tiles_toggle->isOn();
}

void OptionsMenuController::updateAudio() {
    const std::pair<engine::ui::Slider*, engine::ui::Text*> levels[] = {
        {master_audio_slider, master_audio_number},
        {ambient_audio_slider, ambient_audio_number},
        {sfx_audio_slider, sfx_audio_number},
        {spfx_audio_slider, spfx_audio_number},
    };
    const std::string_view parameters[] = {kMasterParameter, kAmbientParameter, kSfxParameter,
                                           kSpfxParameter};
    float* const fields[] = {pd ? &pd->MASTER_AUDIO : nullptr, pd ? &pd->AMBIENT_AUDIO : nullptr,
                             pd ? &pd->SFX_AUDIO : nullptr, pd ? &pd->SPFX_AUDIO : nullptr};
    for (size_t i = 0; i < 4; ++i) {
        const float v = levels[i].first->value();
        if (master_mixer) master_mixer(parameters[i], v);
        levels[i].second->setText(volumeText(v));
        if (fields[i]) *fields[i] = v;
    }
}

// ---- Saving --------------------------------------------------------------------------

void OptionsMenuController::savePlayerGeneralSettings() {
    save_load->save();
    showSaveResult();
}

void OptionsMenuController::savePlayerAudioSettings() {
    savePlayerGeneralSettings();
}

void OptionsMenuController::showSaveResult() {
    if (!pd) return;
    if (pd->lastSaveSucceeded())
        showNotice("Settings saved", style::kGold);
    else
        showNotice("Settings could not be saved: " + pd->saveError(), style::kWarning);
}

void OptionsMenuController::showNotice(const std::string& text, engine::ui::Color color) {
    notice->setText(text);
    notice->setColor(color);
    notice->setShown(true);
    notice_left_ = kNoticeSeconds;
}

void OptionsMenuController::update(float dt) {
    if (notice_left_ <= 0) return;
    notice_left_ -= dt;
    if (notice_left_ <= 0) notice->setShown(false);
}

// ---- Pages ---------------------------------------------------------------------------

void OptionsMenuController::showPage(int32_t page) {
    for (size_t p = 0; p < all_settings.size(); ++p)
        for (engine::ui::UiNode* n : *all_settings[p]) n->setShown(static_cast<int32_t>(p) == page);
    visible_settings = page;
    general_tab_button->setColors(page == 0 ? style::chosenTabColors() : style::buttonColors());
    audio_tab_button->setColors(page == 1 ? style::chosenTabColors() : style::buttonColors());
}

void OptionsMenuController::enableGeneralSettings() {
    if (visible_settings != 0) showPage(0);
}

void OptionsMenuController::enableAudioSettings() {
    if (visible_settings != 1) showPage(1);
}

// ---- OptionsSaveLoad -----------------------------------------------------------------

OptionsSaveLoad::OptionsSaveLoad(engine::ui::UiNode& parent, float scale, PersistentData* pd_in)
    : pd(pd_in) {
    const auto px = [scale](Vec2 v) { return Vec2{v.x * scale, v.y * scale}; };
    save_button = &style::button(parent, "Save", "Save", scale);
    style::placeTopLeft(*save_button, px(Vec2{kMargin, kButtonsY}), px(kButtonSize));
    save_button->onClick().add([this] { save(); });
    load_button = &style::button(parent, "Reload", "Reload", scale);
    style::placeTopLeft(*load_button, px(Vec2{kMargin + kButtonSize.x + kButtonGap, kButtonsY}),
                        px(kButtonSize));
    load_button->onClick().add([this] { load(); });
}

void OptionsSaveLoad::save() {
    if (pd) pd->save();
}

void OptionsSaveLoad::load() {
    if (pd) pd->load();
}

}  // namespace riichi
