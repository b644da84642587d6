#pragma once
// The options screen: a general page (starting points, animation time, English
// tile faces, zoom, the tutor hint) and an audio page (four volume sliders that
// drive the mixer), loaded from the persistent data and written back on request;
// and OptionsSaveLoad, a pair of buttons that save or reload the persistent data.
//
// The screen writes the table's own fields as the player moves a control, so a
// change shows at once; the persistent data changes only on a save.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/handler_list.hpp"
#include "menus/menu_style.hpp"

namespace riichi {

class PersistentData;
class TileController;

/// Sets one level of the audio mixer, in dB (-80 .. 0): "Master", "Ambient",
/// "SoundEffects" or "SpeechEffects". The game connects it to its sound player.
using MixerLevel = std::function<void(std::string_view parameter, float db)>;

class OptionsMenuController : public MenuScreen {
  public:
    static constexpr std::string_view kMasterParameter = "Master";
    static constexpr std::string_view kAmbientParameter = "Ambient";
    static constexpr std::string_view kSfxParameter = "SoundEffects";
    static constexpr std::string_view kSpfxParameter = "SpeechEffects";
    static constexpr float kMinVolume = -80;  // dB
    static constexpr float kMaxVolume = 0;
    static constexpr int32_t kMaxAnimationTime = 10;

    /// Builds the screen in `parent` for a screen of `screen_size` pixels (see menu_style:
    /// shown, on the general page), then runs the creation set-up. `pd` null: the shared instance.
    /// `tc` may be null until the table exists (setTable); `mixer` may be empty.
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
    engine::ui::Button* general_save_button = nullptr;
    engine::ui::Button* audio_save_button = nullptr;
    engine::ui::Button* back_button = nullptr;

    // ---- operations ----------------------------------------------------------------
    /// Finds the persistent data when it has none yet, then loads both pages.
    void setUp();
    /// The table driver whose fields the controls write (null: none).
    void setTable(TileController* table) { tc = table; }

    /// Reloads the persistent data and sets the general controls from it; each control's
    /// change handler runs, so the values reach the table.
    void loadPlayerGeneralSettings();
    /// Reloads the persistent data and sets the volume sliders from it; the levels reach
    /// the mixer.
    void loadPlayerAudioSettings();
    void updateStartingPoints();
    void updateAnimationSpeed();
    void updateEnglishTiles();
    /// All four levels to the mixer (master, ambient, sfx, spfx) and into their texts.
    void updateAudio();
    /// The general page's texts and toggles into the persistent data, then a save.
    void savePlayerGeneralSettings();
    void savePlayerAudioSettings();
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

    engine::ui::HandlerList<> on_back_;
};

/// Two buttons: one saves the persistent data as it stands, the other reloads it.
class OptionsSaveLoad : public MenuScreen {
  public:
    /// `pd` null: the shared instance, looked up now.
    OptionsSaveLoad(engine::ui::UiNode& parent, engine::ui::Vec2 screen_size,
                    PersistentData* pd = nullptr);

    PersistentData* pd;
    engine::ui::Button* save_button = nullptr;
    engine::ui::Button* load_button = nullptr;

    void save();
    void load();
};

}  // namespace riichi
