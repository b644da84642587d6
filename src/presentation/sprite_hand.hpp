#pragma once
// SpriteHand: a row of flat tile pictures built from a tile-picture string, as
// the encyclopedia, the tutorial panels and the end-of-round panel show hands.
//
// Notation: tokens separated by single spaces, each a tile's short name ("b1",
// "m9", "we", "dr", ...), optionally behind one marker: "_" a called tile, drawn
// lying on its side at the bottom of the row; "*" the winning tile, drawn after
// a small gap (it is the last token of a hand).
//
// The row is a UI node (named "spritehand") that its parent owns; each tile is an
// Image child named after its token, showing "sprites/2dtiles/<sheet index>".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/widgets.hpp"

namespace riichi {

/// Picture-sheet order: bamboo 1 .. 9, man 1 .. 9, circle 1 .. 9, green, white, red
/// dragon, east, south, west, north.
inline constexpr int kSpriteSheetCount = 37;  // the 34 kinds, then the red fives

class SpriteHand : public engine::ui::UiNode {
  public:
    /// Seconds one picture takes to pop in, and the delay from one picture to the next.
    static constexpr float kPopInSeconds = 0.2f;
    static constexpr float kPopInStagger = 0.02f;

    /// Builds the row from `str`; `size` is a picture's height in UI pixels. With
    /// `add_animator` every picture starts small and transparent and pops in as `animate`
    /// is stepped. Make it with `parent.add<SpriteHand>(name, str, size, add_animator)`.
    SpriteHand(std::string name, std::string_view str, float size, bool add_animator);

    /// The picture names of the sheet, in sheet order.
    std::array<std::string, kSpriteSheetCount> tile_sprites;

    /// Fills `tile_sprites` with "sprites/2dtiles/0" .. "sprites/2dtiles/33".
    void loadSprites();
    /// Sheet index (0 .. 33) of a short name; 0 (bamboo 1) for anything that is not one.
    static int stringToIndex(std::string_view sub_string);

    /// Width of an upright picture for a row of picture height `size`.
    static float uprightWidth(float size) { return 2.0f * size / 3.0f + 5.0f; }
    float pictureSize() const { return size_; }
    /// From the row's left edge to the right edge of its last picture.
    float rowWidth() const { return row_width_; }
    /// The rowWidth a row of `str` at picture height `size` would have, without building it.
    static float rowWidthFor(std::string_view str, float size);
    /// The pictures, in token order.
    const std::vector<engine::ui::Image*>& pictures() const { return pictures_; }

    /// Steps the pop-in animation by `dt` seconds (the frame's scaled delta); does
    /// nothing for a row built without it or once every picture is in place.
    void animate(float dt);
    /// A picture is still popping in.
    bool animating() const;

  private:
    struct PopIn {
        engine::ui::Image* picture;
        engine::ui::RectPlacement rest;  // where it ends up
        float delay;                     // seconds before it starts to grow
    };
    void applyPopIn(const PopIn& pop) const;

    float size_;
    float row_width_ = 0;
    float elapsed_ = 0;
    std::vector<engine::ui::Image*> pictures_;
    std::vector<PopIn> pop_ins_;  // empty without the animation
};

}  // namespace riichi
