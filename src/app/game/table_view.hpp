#pragma once
// What both scenes with a table do to show it in the window: pick the tile under the
// pointer, keep the human's hand on the close-up camera's layer and that camera in front
// of the hand, hand the table logic's materials to the renderer, and find where an
// object is drawn on the screen (the test players tap there).

#include <array>
#include <optional>

#include "engine/camera.hpp"
#include "engine/math3d.hpp"
#include "engine/ui/ui_rect.hpp"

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
/// The close-up camera in front of `hand`, looking down at it so it shows large along the
/// bottom of the screen; `centre` smooths the hand's centre from frame to frame.
void placeCloseUpCamera(const PlayerHand& hand, engine::CameraPose& camera,
                        std::optional<engine::Vec3>& centre, int width, int height);
/// The renderer draws ghosts translucent and the highlight glowing (the tiles' materials).
void hookTileLooks(engine::GlRenderer& renderer);
/// Where `o` is drawn, in window pixels, by the first camera that draws its layer.
std::optional<engine::ui::Vec2> screenPointOf(const TableCameras& cameras, int width, int height,
                                              const engine::SceneObject& o);

}  // namespace riichi
