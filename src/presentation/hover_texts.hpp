#pragma once
// The round screen's hover texts: YakuHoverText toggles a yaku line's one-line
// description when the pointer enters the line, and WindMouseOver names the wind
// a seat-wind or round-wind picture shows while the pointer is over it.

#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/widgets.hpp"
#include "rules/logical_hand.hpp"

namespace riichi {

class YakuHoverText {
  public:
    bool is_yakuman = false;
    int32_t yaku = 0;  // kept for the line's owner; the toggle does not read it
    engine::ui::UiNode* text_object = nullptr;  // the line's description (a child of the line)

    /// Indexed by YakumanType and YakuType.
    static const std::array<const char*, LogicalHand::kYakumanCount> yakuman_descriptions;
    static const std::array<const char*, LogicalHand::kYakuCount> yaku_descriptions;
    /// The description, or "" for a value out of range.
    static std::string yakuDescription(YakuType y);
    static std::string yakumanDescription(YakumanType y);

    /// Shows the description if hidden, hides it if shown.
    void pointerEnter() const;
    /// Leaving the line changes nothing: the description stays until the next enter.
    void pointerLeave() const {}

    /// Wires the toggle to `line`'s pointer events (a copy of this object rides along).
    void attachTo(engine::ui::UiNode& line) const;
};

class WindMouseOver {
  public:
    engine::ui::Text* mouseover_text = nullptr;
    engine::ui::Image* current_image = nullptr;  // the wind picture it sits on
    bool is_table_wind = false;                  // the round wind rather than the seat wind
    engine::ui::UiNode* box = nullptr;           // the text's backing, shown with it; optional

    /// Names the wind of the picture ("Seat Wind: East"), then shows the text.
    void pointerEnter() const;
    void pointerLeave() const;

    /// Wires it to the picture's pointer events and takes it as `current_image`; the
    /// handlers point back at this object, which must outlive the picture.
    void attachTo(engine::ui::Image& image);

    /// The text for a picture name: the wind named by the first of "east", "south",
    /// "north", "west" that the name holds (lower case), else the name itself.
    static std::string windText(const std::string& picture, bool is_table_wind);
};

}  // namespace riichi
