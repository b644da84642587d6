#pragma once
// The camera's moves at the table: from the menu view to the table view and back
// (`Translate`, reaching the target pose two seconds after the toggle), between a near
// and a far table view (`CameraPan`), the press-and-hold top-down view
// (`TouchZoomIn`), and the switch of both cameras (`PortraitCameraToggle`).

#include <array>

#include "engine/camera.hpp"

namespace riichi {

class Translate {
  public:
    engine::Vec3 gameplay_position{0, 26.1f, -20.32f};
    engine::Vec3 gameplay_rotation{55.87f, 0, 0};
    float gameplay_fov = 35;
    engine::Vec3 menu_position{-10, -1, -154.8f};
    engine::Vec3 menu_rotation{0, 0, 0};
    float menu_fov = 53;
    bool looking_at_menu = true;
    bool animating = false;
    int32_t max_shadow_dist = 60;  // the wide menu view sees far
    int32_t min_shadow_dist = 22;  // the table view only needs the table
    double start_time = 0;         // seconds
    float journey_time = 10;

    /// What the move sets besides the pose.
    float shadow_distance = 60;
    bool ambient_occlusion = false;

    /// Places the camera at the menu pose (or the table pose).
    void start(engine::CameraPose& camera, bool initial_look_at_menu);
    void togglePosition(double now);
    void update(engine::CameraPose& camera, double now);
};

/// Between the near and the far view of the table.
class CameraPan {
  public:
    engine::Vec3 low{0, 24, -10};
    float lowfov = 101.9f;
    engine::Vec3 high{0, 83, -15};
    float highfov = 60;
    float transitionTime = 1;  // seconds

    /// Starts the move to the other view (from `low` to `high`, from anywhere else to `low`).
    void initiateTransition(engine::CameraPose& camera);
    /// One frame of the move; `time_scale` is the clock's.
    void update(engine::CameraPose& camera, float dt, float time_scale = 1);
    bool moving() const { return moving_; }

  private:
    bool moving_ = false;
    float t_ = 0;
    engine::Vec3 from_;
    engine::Vec3 target_;
    float target_fov_ = 0;
};

/// The press-and-hold view: top-down while the pointer is held on the table (or the
/// other way round with `default_ortho`). The second camera is the hand close-up.
class TouchZoomIn {
  public:
    engine::Vec3 gameplay_position{0, 26.1f, -20.32f};
    engine::Vec3 gameplay_rotation{55.859f, 0, 0};
    engine::Vec3 zoom_pos{0, 10, 0};
    engine::Vec3 zoom_rot{90, 0, 0};
    bool default_ortho = false;

    void pointerDown(engine::CameraPose& main, engine::CameraPose* second = nullptr) const;
    void pointerUp(engine::CameraPose& main, engine::CameraPose* second = nullptr) const;
    void zoomIn(engine::CameraPose& main, engine::CameraPose* second = nullptr) const;
    void zoomOut(engine::CameraPose& main, engine::CameraPose* second = nullptr) const;
};

class PortraitCameraToggle {
  public:
    bool enabled = true;
    std::array<engine::CameraPose*, 2> cameras{};

    void togglePortraitCamera();
};

}  // namespace riichi
