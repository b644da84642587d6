#pragma once
// The options screen: a general page (starting points, animation time, English
// tile faces, zoom, the tutor hint) and an audio page (four volume sliders that
// drive the mixer, and the graphics setting), shown from the settings value, and OptionsSaveLoad,
// the pair of buttons under both pages that save the settings or read them again.
//
// A control writes the settings value as the player moves it, so the table (which
// reads the same value) and the mixer follow at once; the files change on a save,
// which keeps every change of both pages.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/handler_list.hpp"
#include "menus/menu_style.hpp"
#include "table/settings.hpp"

namespace riichi {

class PersistentData;
class TileController;

/// Two buttons: one saves the settings as they stand, the other reads the files again.
/// Each button's own handler runs first, so handlers added after it see the result.
class OptionsSaveLoad {
  public:
    /// Made in `parent` (the options panel), at its bottom; `pd` null: the buttons do
    /// nothing.
    OptionsSaveLoad(engine::ui::UiNode& parent, float scale, PersistentData* pd);

    PersistentData* pd;
    engine::ui::Button* save_button = nullptr;
    engine::ui::Button* load_button = nullptr;

    void save();
    void load();
};

/// Sets one level of the audio mixer, in dB (-80 .. 0): "Master", "Ambient",
/// "SoundEffects" or "SpeechEffects". The game connects it to its sound player.
using MixerLevel = std::function<void(std::string_view parameter, float db)>;

class OptionsMenuController : public MenuScreen {
  public:
    static constexpr std::string_view kMasterParameter = "Master";
    static constexpr std::string_view kAmbientParameter = "Ambient";
    static constexpr std::string_view kSfxParameter = "SoundEffects";
    static constexpr std::string_view kSpfxParameter = "SpeechEffects";
    static constexpr float kMinVolume = setting_limits::kMinVolume;  // dB
    static constexpr float kMaxVolume = setting_limits::kMaxVolume;
    static constexpr int32_t kMaxAnimationTime =
        static_cast<int32_t>(setting_limits::kMaxAnimationTime);
    /// How long the word after a save stays up, seconds.
    static constexpr float kNoticeSeconds = 2.5f;

    /// Builds the screen in `parent` for a screen of `screen_size` pixels (see menu_style:
    /// shown, on the general page), then runs the creation set-up. `pd` is the settings the
    /// screen shows and changes (null: none, and the controls change nothing). `tc` may be
    /// null until the table exists (setTable); `mixer` may be empty.
    OptionsMenuController(engine::ui::UiNode& parent, engine::ui::Vec2 screen_size,
                          PersistentData* pd, TileController* tc, MixerLevel mixer);

    // ---- fields --------------------------------------------------------------------
    std::vector<engine::ui::UiNode*> general_gos;  // the general page's rows and buttons
    std::vector<engine::ui::UiNode*> audio_gos;
    std::array<std::vector<engine::ui::UiNode*>*, 2> all_settings{&general_gos, &audio_gos};
    TileController* tc;
    engine::ui::Slider* animation_time_slider = nullptr;  // whole numbers 0 .. 10
    engine::ui::Text* animation_time_number = nullptr;
    engine::ui::Toggle* english_tiles_toggle = nullptr;
    engine::ui::Toggle* zoom_toggle = nullptr;
    engine::ui::Toggle* enable_tutor_toggle = nullptr;
    engine::ui::Toggle* graphics_toggle = nullptr;         // on: high, off: low
    engine::ui::Slider* starting_points_slider = nullptr;  // positions 0 .. 10
    engine::ui::Text* starting_points_number = nullptr;
    engine::ui::Slider* master_audio_slider = nullptr;  // dB, kMinVolume .. kMaxVolume
    engine::ui::Text* master_audio_number = nullptr;
    engine::ui::Slider* ambient_audio_slider = nullptr;
    engine::ui::Text* ambient_audio_number = nullptr;
    engine::ui::Slider* spfx_audio_slider = nullptr;
    engine::ui::Text* spfx_audio_number = nullptr;
    engine::ui::Slider* sfx_audio_slider = nullptr;
    engine::ui::Text* sfx_audio_number = nullptr;
    MixerLevel master_mixer;
    int32_t visible_settings = 0;  // 0 the general page is shown, 1 the audio page
    PersistentData* pd;

    engine::ui::Button* general_tab_button = nullptr;
    engine::ui::Button* audio_tab_button = nullptr;
    std::unique_ptr<OptionsSaveLoad> save_load;  // under both pages
    engine::ui::Text* notice = nullptr;          // what the last save came to; hidden: nothing
    engine::ui::Button* back_button = nullptr;

    // ---- operations ----------------------------------------------------------------
    /// Shows both pages from the settings as they stand (the files are not read again).
    void setUp();
    /// The table driver (null: none); it reads the settings value the controls write.
    void setTable(TileController* table) { tc = table; }

    /// The general controls from the settings. Nothing is written back: points the
    /// slider does not hold stay as stored until the player moves it.
    void loadPlayerGeneralSettings();
    /// The volume sliders from the settings; the levels reach the mixer.
    void loadPlayerAudioSettings();
    void updateStartingPoints();
    void updateAnimationSpeed();
    void updateEnglishTiles();
    /// All four levels to the mixer (master, ambient, sfx, spfx), into their texts and
    /// into the settings.
    void updateAudio();
    /// Either page's save: every setting of both pages is written, and the notice says
    /// whether it went through.
    void savePlayerGeneralSettings();
    void savePlayerAudioSettings();
    /// Time passes for the notice (seconds); it goes after kNoticeSeconds.
    void update(float dt);
    /// Shown from the settings as they are now.
    void enter(const ScreenArgs&) override {
        root().setShown(true);
        setUp();
    }
    void tick(float dt) override { update(dt); }
    engine::ui::Button* backKey() override { return back_button; }
    void enableGeneralSettings();
    void enableAudioSettings();

    /// The starting-points table: points for a slider position, and the position of a
    /// number of points.
    static int32_t pointsForPosition(int32_t position);
    static int32_t positionForPoints(int32_t points);

    /// Run when the back button is pressed (after the screen hides).
    engine::ui::HandlerList<>& onBack() { return on_back_; }

  private:
    engine::ui::UiNode& row(const std::string& name, int index);
    engine::ui::Slider& sliderRow(const std::string& name, const std::string& caption, int index,
                                  float min, float max, bool whole, engine::ui::Text*& number);
    engine::ui::Toggle& toggleRow(const std::string& name, const std::string& caption, int index);
    void showPage(int32_t page);
    void showSaveResult();
    void showNotice(const std::string& text, engine::ui::Color color);

    engine::ui::HandlerList<> on_back_;
    float notice_left_ = 0;  // seconds the notice stays
    // Where the rows and buttons go, in layout units, for this screen's shape and pixel
    // ratio: one column of rows, or two on a screen wider than tall; every control at
    // least a finger's size.
    struct Layout {
        bool two_columns = false;
        engine::ui::Vec2 panel;
        float row_w = 0, row_h = 0, row_step = 0, rows_top = 0;
        int per_column = 5;
        float slider_h = 0, toggle = 0, tab_h = 0, button_h = 0, buttons_y = 0;
    };
    Layout layout_;
};

}  // namespace riichi
