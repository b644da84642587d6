#pragma once
// The camera's moves in the game: from the menu view to the table view and back
// (reaching the target pose two seconds after the toggle), and the press-and-hold
// top-down view of the table.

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
    double start_time = 0;
    float journey_time = 10;

    /// Places the camera at the menu pose (or the table pose).
    void start(engine::CameraPose& camera, bool initial_look_at_menu) const;
    void togglePosition(double now);
    void update(engine::CameraPose& camera, double now);
};

/// The press-and-hold view: top-down while the pointer is held on the table.
class TouchZoomIn {
  public:
    engine::Vec3 gameplay_position{0, 26.1f, -20.32f};
    engine::Vec3 gameplay_rotation{55.859f, 0, 0};
    engine::Vec3 zoom_pos{0, 10, 0};
    engine::Vec3 zoom_rot{90, 0, 0};
    bool default_ortho = false;

    void pointerDown(engine::CameraPose& camera) const;
    void pointerUp(engine::CameraPose& camera) const;
    void zoomIn(engine::CameraPose& camera) const;
    void zoomOut(engine::CameraPose& camera) const;
};

}  // namespace riichi
