#pragma once
// What both scenes with a table do to show it in the window: pick the tile under the
// pointer, keep the human's hand on the close-up camera's layer and that camera in front
// of the hand, hand the table logic's materials to the renderer, and find where an
// object is drawn on the screen (the test players tap there).

#include <array>
#include <optional>

#include "engine/camera.hpp"
#include "engine/math3d.hpp"
#include "engine/ui/input_state.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/widgets.hpp"
#include "presentation/camera_moves.hpp"
#include "presentation/table_cameras.hpp"
#include "presentation/tile_faces.hpp"
#include "presentation/ui_controller.hpp"

namespace engine {
class GlRenderer;
class SceneObject;
}  // namespace engine

namespace riichi {

class TileController;
class PlayerHand;
class MahjongTile;

/// Cameras of a table scene: [0] the table camera, [1] the hand close-up camera.
using TableCameras = std::array<engine::CameraPose, 2>;

/// The table tile under pixel `at` of a `width` x `height` window: under the close-up
/// camera first when it is on and hits a tile, else under the table camera; null for none.
MahjongTile* pickTile(const TileController& table, const TableCameras& cameras, int width,
                      int height, engine::ui::Vec2 at);
/// The human's concealed tiles on the close-up camera's layer, every other tile on the
/// default layer.
void putHandOnCloseUpLayer(const TileController& table);
/// The frame's pointer at the table as the round screen takes it: the tile under it (none
/// over a widget) and this frame's presses. A press and hold on the felt (not on a tile
/// or a widget) shows the table from above while held; `held` carries it between frames.
HumanPointer readTablePointer(const TileController& table, TableCameras& cameras, int width,
                              int height, const engine::InputState& input, bool over_ui,
                              bool camera_moving, const TouchZoomIn& zoom, bool& held);
/// The menus' backdrop, filling `root` behind what is added after it.
engine::ui::Image& addMenuBackdrop(engine::ui::UiNode& root);
/// A face's UV rectangle as the renderer takes it; false for no face.
bool toRendererUv(const UvRect& r, float uv[4]);
/// The renderer draws ghosts translucent and the highlight glowing (the tiles' materials).
void hookTileLooks(engine::GlRenderer& renderer);
/// Where `o` is drawn, in window pixels, by the first camera that draws its layer.
std::optional<engine::ui::Vec2> screenPointOf(const TableCameras& cameras, int width, int height,
                                              const engine::SceneObject& o);

}  // namespace riichi
