#pragma once
// Scene 0, the main scene: the start menu, the main menu, the match-length choice,
// the extras, options and records screens, and the table with its round screen. It
// wires them: it owns the table, the round screen and the navigator that holds the
// other screens, and the test player; the shell owns the window, the renderer, the
// sound and the settings, and hands them in.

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
#include "app/game/main_screens.hpp"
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
class FirstLaunchController;
class SaveNotice;
class StatController;
class HistoryScreen;
class ScreenNavigator;
class MainTestPlayer;

class MainScene final : public GameScene {
  public:
    MainScene(ScenePlatform& platform, int width, int height);
    ~MainScene() override;
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    /// One frame: the UI takes the input, then the table and the presenters step.
    void frame(double dt, int64_t frame_number, int width, int height) override;
    void draw(int width, int height) override;

    ScreenId screen() const;
    /// The near and far table views (the developer overlay's button).
    void panCamera() override { pan_.initiateTransition(cameras_[0]); }
    /// Both cameras off or on again.
    void togglePortraitCameras() override { portrait_toggle_.togglePortraitCamera(); }
    engine::ui::UiCanvas& canvas() override { return *canvas_; }
    TileController& table() override { return *table_; }

    // ---- the test player (test_player.hpp) -------------------------------------------
    std::optional<engine::ui::Vec2> autoplayTarget() override;
    std::string milestone() override;
    std::optional<uint64_t> matchSeed() const override {
        return matches_started_ > 0 ? std::optional<uint64_t>(match_seed_) : std::nullopt;
    }
    std::string autoplayKey() override;
    void printLayout() override;

  private:
    void startMatch(int winds);
    // main_scene_render.cpp
    void hookRenderer();
    void drawFaces(bool english);
    void redrawFacesIfSwitched();
    // main_scene_screens.cpp
    void addScreens();
    /// The welcome panel and the save notice, over every screen (built again on a resize).
    void buildOverlays();
    void show(ScreenId s);
    /// What a shown screen changes around it: the backdrop, the welcome panel.
    void screenShown(ScreenId s);
    HistoryScreen& history() const;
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

    engine::ui::Image* backdrop_ = nullptr;
    std::unique_ptr<ScreenNavigator> screens_;
    // While a match is replayed: its table's tile faces, and the camera that shows it.
    std::unordered_map<const engine::SceneObject*, UvRect> replay_face_uv_;
    engine::CameraPose replay_camera_;
    std::unique_ptr<FirstLaunchController> first_launch_;
    std::unique_ptr<SaveNotice> save_notice_;  // over every screen
    int matches_started_ = 0;                  // in this run of the game
    uint64_t match_seed_ = 0;                  // the seed the match under way was dealt from
    std::unique_ptr<MainTestPlayer> test_player_;
};

}  // namespace riichi
