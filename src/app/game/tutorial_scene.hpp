#pragma once
// Scene 1, the tutorial scene: a table of its own with its round screen and cameras,
// and the tutorial controller with its lesson-selection screen and lesson popup. A
// lesson needs a fresh table (an unshuffled deck, a wall not yet built), so the scene is
// made anew for every lesson; `start_lesson` starts one at once (the end-of-lesson
// NEXT LESSON control), -1 opens on the lesson selection.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/game/game_scene.hpp"
#include "app/game/table_view.hpp"
#include "engine/frame_driver.hpp"
#include "engine/scene.hpp"
#include "engine/ui/widgets.hpp"
#include "presentation/camera_moves.hpp"
#include "presentation/tile_faces.hpp"

namespace riichi {

class UIController;
class TutorialController;
class MahjongTile;

class TutorialScene final : public GameScene {
  public:
    TutorialScene(ScenePlatform& platform, int width, int height, int start_lesson);
    ~TutorialScene() override;
    TutorialScene(const TutorialScene&) = delete;
    TutorialScene& operator=(const TutorialScene&) = delete;

    void frame(double dt, int64_t frame_number, int width, int height) override;
    void draw(int width, int height) override;
    engine::ui::UiCanvas& canvas() override { return *canvas_; }
    TileController& table() override { return *table_; }
    TutorialController& tutorial() { return *tutorial_; }

    // ---- the test player: lesson 0 through input events ------------------------------
    std::optional<engine::ui::Vec2> autoplayTarget() override;
    /// "tutorial_select" (the lesson selection), "tutorial_tap" (a step that asks for a
    /// tap on a tile), "tutorial_end" (the lesson's end with its controls).
    std::string milestone() override;
    std::string autoplayKey() override { return {}; }

  private:
    void hookRenderer();
    void routePointer();
    void keepPopupOffHand();
    /// The popup clear of what the step points at: its tiles on the table, the result
    /// panel's first yaku line and points, the centre panel on an upright screen.
    void keepPopupOffTarget();
    bool lessonRunning() const;
    bool tableIdle() const;

    ScenePlatform& p_;
    engine::Scene scene_;
    engine::FrameDriver driver_;
    std::unique_ptr<engine::ui::UiCanvas> canvas_;
    engine::ui::Image* backdrop_ = nullptr;
    std::unique_ptr<UIController> round_ui_;
    std::unique_ptr<TileController> table_;
    std::unique_ptr<TutorialController> tutorial_;
    TileFaceAtlas faces_;
    // The tutorial re-skins tiles and grows hands: faces are looked up by the tile's
    // current kind, through this map of the table's tiles (made again when they change).
    std::unordered_map<const engine::SceneObject*, const MahjongTile*> tile_of_;
    size_t tiles_mapped_ = 0;
    TableCameras cameras_{};
    Translate translate_;
    TouchZoomIn zoom_;
    bool held_ = false;
    std::optional<engine::Vec3> hand_centre_;
    int width_ = 0, height_ = 0;
    float hand_band_top_ = 0;
    std::vector<engine::ui::Rect> keep_clear_;
    std::unordered_map<std::string, bool> milestones_seen_;
    int quiet_frames_ = 0;  // frames since the test player last acted
    int end_frames_ = 0;
};

}  // namespace riichi
