#include "menus/options_menu.hpp"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/log.hpp"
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
constexpr float kFirstRowY = -290;
constexpr float kRowStep = 160;
constexpr float kRowHeight = 140;
constexpr float kRowWidth = kPanelSize.x - 2 * kMargin;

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

/// The whole text as a decimal integer.
bool readInteger(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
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
    general_tab_button = &style::button(root(), "General tab", "General", s);
    style::placeTopLeft(*general_tab_button, px(Vec2{160, -150}), px(Vec2{300, 96}));
    general_tab_button->onClick().add([this] { enableGeneralSettings(); });
    audio_tab_button = &style::button(root(), "Audio tab", "Audio", s);
    style::placeTopLeft(*audio_tab_button, px(Vec2{500, -150}), px(Vec2{300, 96}));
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
    enable_tutor_toggle = &toggleRow("Tutor", "Tutor: suggest a discard", 4);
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

    // The buttons at the bottom: the page's save, and back.
    const Vec2 bottom_left{kMargin, -1180};
    const Vec2 button_size{400, 100};
    general_save_button = &style::button(root(), "Save general", "Save", s);
    style::placeTopLeft(*general_save_button, px(bottom_left), px(button_size));
    general_save_button->onClick().add([this] { savePlayerGeneralSettings(); });
    general_gos.push_back(general_save_button);
    audio_save_button = &style::button(root(), "Save audio", "Save", s);
    style::placeTopLeft(*audio_save_button, px(bottom_left), px(button_size));
    audio_save_button->onClick().add([this] { savePlayerAudioSettings(); });
    audio_gos.push_back(audio_save_button);
    back_button = &style::button(root(), "Back", "Back", s);
    style::placeTopLeft(*back_button, px(Vec2{kPanelSize.x - kMargin - button_size.x, -1180}),
                        px(button_size));
    back_button->onClick().add([this] {
        hide();
        on_back_.invoke();
    });

    for (engine::ui::UiNode* n : audio_gos) n->setShown(false);
    showPage(0);
    setUp();
}

engine::ui::UiNode& OptionsMenuController::row(const std::string& name, int index) {
    engine::ui::UiNode& r = root().add<engine::ui::UiNode>(name);
    style::placeTopLeft(r, px(Vec2{kMargin, kFirstRowY - kRowStep * static_cast<float>(index)}),
                        px(Vec2{kRowWidth, kRowHeight}));
    return r;
}

engine::ui::Slider& OptionsMenuController::sliderRow(const std::string& name,
                                                     const std::string& caption, int index,
                                                     float min, float max, bool whole,
                                                     engine::ui::Text*& number) {
    engine::ui::UiNode& r = row(name, index);
    const int size = style::fontSize(style::kLabelSize, scale());
    auto& text = style::label(r, "Label", caption, size);
    style::placeTopLeft(text, {0, 0}, px(Vec2{600, 60}));
    text.setWrap(false);
    number = &style::label(r, "Number", "", size);
    number->setAnchors({1, 1}, {1, 1});
    number->setPivot({1, 1});
    number->setSizeDelta(px(Vec2{240, 60}));
    number->setAnchoredPosition({0, 0});
    number->setWrap(false);
    number->setColor(style::kGold);
    number->setAlignment(engine::ui::TextAlign::Right, engine::ui::TextVerticalAlign::Top);
    engine::ui::Slider& sl = style::slider(r, "Slider", min, max, whole);
    // Inset by half the handle, which is as wide as the slider is tall, so it stays inside.
    constexpr float kSliderHeight = 52;
    style::placeTopLeft(sl, px(Vec2{kSliderHeight / 2, -78}),
                        px(Vec2{kRowWidth - kSliderHeight, kSliderHeight}));
    return sl;
}

engine::ui::Toggle& OptionsMenuController::toggleRow(const std::string& name,
                                                     const std::string& caption, int index) {
    engine::ui::UiNode& r = row(name, index);
    auto& text = style::label(r, "Label", caption, style::fontSize(style::kLabelSize, scale()));
    text.setAnchors({0, 0}, {1, 1});
    text.setPivot({0, 0.5f});
    text.setSizeDelta(px(Vec2{-130, 0}));
    text.setAnchoredPosition({0, 0});
    text.setAlignment(engine::ui::TextAlign::Left, engine::ui::TextVerticalAlign::Middle);
    engine::ui::Toggle& t = style::toggle(r, "Toggle", scale());
    t.setAnchors({1, 0.5f}, {1, 0.5f});
    t.setPivot({1, 0.5f});
    t.setSizeDelta(px(Vec2{88, 88}));
    return t;
}

// ---- Set-up and loading --------------------------------------------------------------

void OptionsMenuController::setUp() {
    if (!pd) pd = PersistentData::pd;
    if (!pd) engine::debugLog("couldn't find pd in OptionsMenuController");
    loadPlayerGeneralSettings();
    loadPlayerAudioSettings();
}

// Loading sets every control with its handlers run even when the value does not move, so
// what was loaded always reaches the table and the mixer.
void OptionsMenuController::loadPlayerGeneralSettings() {
    if (!pd) return;
    pd->load();
    starting_points_number->setText(std::to_string(pd->STARTING_POINTS));
    starting_points_slider->setValue(static_cast<float>(positionForPoints(pd->STARTING_POINTS)),
                                     engine::ui::ValueNotify::Always);
    animation_time_number->setText(numberText(pd->ANIMATION_TIME));
    animation_time_slider->setValue(std::trunc(pd->ANIMATION_TIME),
                                    engine::ui::ValueNotify::Always);
    english_tiles_toggle->setIsOn(pd->ENGLISH_TILES, engine::ui::ValueNotify::Always);
    zoom_toggle->setIsOn(pd->ZOOM, engine::ui::ValueNotify::Always);
    enable_tutor_toggle->setIsOn(pd->ENABLE_TUTOR, engine::ui::ValueNotify::Always);
}

void OptionsMenuController::loadPlayerAudioSettings() {
    if (!pd) return;
    pd->load();
    const auto set = [](engine::ui::Slider* s, engine::ui::Text* t, float v) {
        t->setText(volumeText(v));
        s->setValue(v, engine::ui::ValueNotify::Always);
    };
    set(master_audio_slider, master_audio_number, pd->MASTER_AUDIO);
    set(ambient_audio_slider, ambient_audio_number, pd->AMBIENT_AUDIO);
    set(sfx_audio_slider, sfx_audio_number, pd->SFX_AUDIO);
    set(spfx_audio_slider, spfx_audio_number, pd->SPFX_AUDIO);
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
    if (points <= 40000) return (points - 5000) / 5000;
    if (points == 50000) return 8;
    if (points == 75000) return 9;
    if (points == 100000) return 10;
    return 4;
}

void OptionsMenuController::updateStartingPoints() {
    const int32_t points =
        pointsForPosition(static_cast<int32_t>(std::lround(starting_points_slider->value())));
    starting_points_number->setText(std::to_string(points));
    if (tc) tc->STARTING_POINTS = points;
}

void OptionsMenuController::updateAnimationSpeed() {
    const float v = animation_time_slider->value();
    if (tc) tc->ANIMATION_TIME = v;
    animation_time_number->setText(numberText(v));
}

void OptionsMenuController::updateEnglishTiles() {
    if (tc) tc->ENGLISH_TILES = english_tiles_toggle->isOn();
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
    for (size_t i = 0; i < 4; ++i) {
        const float v = levels[i].first->value();
        if (master_mixer) master_mixer(parameters[i], v);
        levels[i].second->setText(volumeText(v));
    }
}

// ---- Saving --------------------------------------------------------------------------

void OptionsMenuController::savePlayerGeneralSettings() {
    if (!pd) return;
    int32_t v = 0;
    if (readInteger(starting_points_number->text(), v))
        pd->STARTING_POINTS = v;
    else
        engine::debugLog("Options: the starting points \"", starting_points_number->text(),
                         "\" are not a whole number; STARTING_POINTS stays ", pd->STARTING_POINTS);
    if (readInteger(animation_time_number->text(), v))
        pd->ANIMATION_TIME = static_cast<float>(v);
    else
        engine::debugLog("Options: the animation time \"", animation_time_number->text(),
                         "\" is not a whole number; ANIMATION_TIME stays ", pd->ANIMATION_TIME);
    pd->ENGLISH_TILES = english_tiles_toggle->isOn();
    pd->ZOOM = zoom_toggle->isOn();
    pd->ENABLE_TUTOR = enable_tutor_toggle->isOn();
    pd->save();
}

void OptionsMenuController::savePlayerAudioSettings() {
    if (!pd) return;
    pd->MASTER_AUDIO = master_audio_slider->value();
    pd->AMBIENT_AUDIO = ambient_audio_slider->value();
    pd->SFX_AUDIO = sfx_audio_slider->value();
    pd->SPFX_AUDIO = spfx_audio_slider->value();
    pd->save();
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

OptionsSaveLoad::OptionsSaveLoad(engine::ui::UiNode& parent, Vec2 screen_size,
                                 PersistentData* pd_in)
    : MenuScreen(parent, "Settings file", screen_size, {960, 300}, "Settings file"),
      pd(pd_in ? pd_in : PersistentData::pd) {
    if (!pd) engine::debugLog("couldn't find pd in OptionsSaveLoad");
    save_button = &menu_style::button(root(), "Save", "Save now", scale());
    menu_style::placeTopLeft(*save_button, px(Vec2{kMargin, -160}), px(Vec2{400, 100}));
    save_button->onClick().add([this] { save(); });
    load_button = &menu_style::button(root(), "Load", "Reload", scale());
    menu_style::placeTopLeft(*load_button, px(Vec2{500, -160}), px(Vec2{400, 100}));
    load_button->onClick().add([this] { load(); });
}

void OptionsSaveLoad::save() {
    if (pd) pd->save();
}

void OptionsSaveLoad::load() {
    if (pd) pd->load();
}

}  // namespace riichi
