#pragma once
// The pictures the screens show, drawn at start-up and registered with the 2D pass by
// their resource names: the flat tile pictures ("sprites/2dtiles/0" .. "33", in the
// sheet order), the wind pictures ("sprites/winds/east" ..), and the call and win
// button faces ("sprites/Buttons/pon", "chi", "kan", "riichi", "tsumo", "ron").

namespace engine {
class UiPass;
}

namespace riichi {

/// Answers false (logged) when a picture could not be made; the screens then show
/// plain panels in their place.
bool registerPictures(engine::UiPass& pass, bool english_tiles);
/// The tile and wind pictures alone, drawn again in their texture (the English marks
/// switched).
bool registerTilePictures(engine::UiPass& pass, bool english_tiles);

}  // namespace riichi
