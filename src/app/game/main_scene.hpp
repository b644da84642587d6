#pragma once
// Scene 0, the main scene: the start menu, the main menu, the match-length choice,
// the extras, options and records screens, and the table with its round screen. It
// owns the table and the screens; the shell owns the window, the renderer, the sound
// and the settings, and hands them in.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/game/game_scene.hpp"
#include "app/sound_effects.hpp"
#include "engine/camera.hpp"
#include "engine/frame_driver.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/ui/input_state.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/widgets.hpp"
#include "engine/window/gl_renderer.hpp"
#include "presentation/camera_moves.hpp"
#include "presentation/effects.hpp"
#include "presentation/tile_faces.hpp"
#include "records/recorder.hpp"
#include "table/settings.hpp"

namespace engine {
class UiPass;
class Audio;
}  // namespace engine

namespace riichi {

class TileController;
class MahjongTile;
class PersistentData;
class UIController;
class MainMenu;
class ButtonMenu;
class OptionsMenuController;
class FillRecordsList;
class EncyclopediaScreen;
class FirstLaunchController;
class SaveNotice;
class MainMenuMouseover;
class BootstrapEscBackout;
class StatController;
class StatsScreen;
class HistoryScreen;

class MainScene final : public GameScene {
  public:
    enum class Screen : int32_t {
        start,
        main_menu,
        match_select,
        table,
        extras,
        options,
        records,
        encyclopedia,
        statistics,
        history,
    };

    MainScene(ScenePlatform& platform, int width, int height);
    ~MainScene() override;
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    /// One frame: the UI takes the input, then the table and the presenters step.
    void frame(double dt, int64_t frame_number, int width, int height) override;
    void draw(int width, int height) override;

    Screen screen() const { return screen_; }
    /// The near and far table views (the developer overlay's button).
    void panCamera() override { pan_.initiateTransition(cameras_[0]); }
    /// Both cameras off or on again.
    void togglePortraitCameras() override { portrait_toggle_.togglePortraitCamera(); }
    engine::ui::UiCanvas& canvas() override { return *canvas_; }
    TileController& table() override { return *table_; }

    // ---- the test player -------------------------------------------------------------
    /// Where a player would tap next to get on with the match (a button or a hand tile),
    /// in window pixels; none while there is nothing to do.
    std::optional<engine::ui::Vec2> autoplayTarget() override;
    /// The milestone this frame shows, once each: "menu", "encyclopedia", "options",
    /// "round", "pause", "call", "end_round", "summary"; empty otherwise.
    std::string milestone() override;
    std::optional<uint64_t> matchSeed() const override {
        return matches_started_ > 0 ? std::optional<uint64_t>(match_seed_) : std::nullopt;
    }
    /// A key a player would press now ("escape"), or empty.
    std::string autoplayKey() override;
    void printLayout() override;

  private:
    void startMatch(int winds);
    // main_scene_render.cpp
    void hookRenderer();
    void drawFaces(bool english);
    void redrawFacesIfSwitched();
    // main_scene_screens.cpp
    void buildMenus();
    void rebuildMenus();
    void show(Screen s);
    /// The replayed table's faces and the backdrop, after each move of a replay.
    void replayChanged();
    /// Every table tile's place in the face atlas, from its data.
    void updateFaceUvs();
    /// The match settings' captions, and one of its buttons given a new caption.
    static std::string rulesCaption(RulePreset p);
    static std::string strengthCaption(OpponentStrength s);
    void setCaption(std::string_view button, const std::string& caption);
    // main_scene_input.cpp
    void routeKeys();
    void updateTable();
    MahjongTile* tileUnderPointer(engine::ui::Vec2 at) const;
    // main_scene_camera.cpp
    void updateHandLayers();
    void updateCloseUpCamera();
    /// The table camera's view for the screen's shape (narrower on an upright screen).
    void fitTableCamera();
    // main_scene_sparks.cpp
    void updateSparks(double dt);
    void drawSparks();
    // main_scene_autoplay.cpp
    std::optional<engine::ui::Vec2> project(const engine::SceneObject& o) const;
    static std::optional<engine::ui::Vec2> centreOf(const engine::ui::UiNode* node);
    static bool shown(const engine::ui::UiNode* node);
    /// The test player's visit of the history and the statistics after the match.
    bool records_tour();

    ScenePlatform& p_;
    engine::Scene scene_;
    engine::FrameDriver driver_;
    std::unique_ptr<engine::ui::UiCanvas> canvas_;
    std::unique_ptr<UIController> round_ui_;
    // Before the table, which tells it of every event: every match the player finishes
    // is written to the data folder's records/.
    records::MatchRecorder recorder_;
    std::unique_ptr<TileController> table_;
    std::unique_ptr<StatController> stats_;  // after the table: it unplugs from it first
    TileFaceAtlas faces_;
    bool faces_english_ = false;
    std::unordered_map<const engine::SceneObject*, UvRect> face_uv_;

    // Cameras: [0] the table camera, [1] the hand close-up camera.
    std::array<engine::CameraPose, 2> cameras_{};
    Translate translate_;
    TouchZoomIn zoom_;
    CameraPan pan_;
    PortraitCameraToggle portrait_toggle_;
    ParticleController sparks_;
    std::vector<engine::GlRenderer::Particle> particle_buffer_;  // reused: the sparks to draw
    engine::Random effects_random_;
    bool held_ = false;
    std::optional<engine::Vec3> hand_centre_;  // where the close-up camera looks: the row's middle
    bool end_panel_was_shown_ = false;
    int width_ = 0, height_ = 0;

    Screen screen_ = Screen::start;
    std::unordered_map<Screen, engine::ui::UiNode*> screens_;
    engine::ui::Image* backdrop_ = nullptr;
    engine::ui::UiNode* start_menu_ = nullptr;
    engine::ui::UiNode* title_card_ = nullptr;
    engine::ui::Text* version_text_ = nullptr;
    std::unique_ptr<MainMenu> main_menu_;
    std::unique_ptr<ButtonMenu> main_menu_screen_, match_select_screen_, extras_screen_;
    std::unique_ptr<OptionsMenuController> options_;
    std::unique_ptr<FillRecordsList> records_;
    std::unique_ptr<EncyclopediaScreen> encyclopedia_;
    std::unique_ptr<StatsScreen> statistics_;
    std::unique_ptr<HistoryScreen> history_;
    // While a match is replayed: its table's tile faces, and the camera that shows it.
    std::unordered_map<const engine::SceneObject*, UvRect> replay_face_uv_;
    engine::CameraPose replay_camera_;
    std::unique_ptr<FirstLaunchController> first_launch_;
    std::unique_ptr<SaveNotice> save_notice_;  // over every screen
    std::vector<std::unique_ptr<MainMenuMouseover>> mouseovers_;
    std::unordered_map<Screen, std::unique_ptr<BootstrapEscBackout>> esc_;
    std::unordered_map<std::string, bool> milestones_seen_;
    int human_discards_ = 0;
    int matches_started_ = 0;  // in this run of the game
    uint64_t match_seed_ = 0;  // the seed the match under way was dealt from
    int tour_step_ = 0;        // the test player's tour of the menus: 0 extras, 1 options, 2 play
    bool took_call_ = false;
    bool expanded_row_ = false;
    bool pressed_back_ = false;
    int end_round_frames_ = 0;                  // frames the winner's page has been shown
    bool exported_ = false;                     // the test player pressed a history row's EXPORT
    int replay_steps_ = 0;                      // the taps on its replay's controls
    int replay_moves_ = 0;                      // the replay's moves seen (its opening the first)
    static constexpr int kReplayMidSteps = 24;  // steps on into the round for its picture
};

}  // namespace riichi
