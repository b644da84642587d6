#include "presentation/hover_texts.hpp"

namespace riichi {

const std::array<const char*, LogicalHand::kYakumanCount> YakuHoverText::yakuman_descriptions = {
    "thirteen orphans", "big three dragons", "four closed triplets", "little four winds",
    "big four winds",   "all honours",       "all green tiles",      "all terminals",
    "nine gates",       "four quads",        "heavenly hand",        "earthly hand"};

const std::array<const char*, LogicalHand::kYakuCount> YakuHoverText::yaku_descriptions = {
    "generic really shouldn't show up...",
    "seven pairs",
    "all simples",
    "all simples",
    "declared hand",
    "declared hand on deal",
    "declared hand finished in one round",
    "self draw",
    "two identical straights",
    "1 through 9 of a suit",
    "dragon, table or seat wind triple",
    "same value straights in each suit",
    "same value triples in each suit",
    "all triples",
    "three concealed triplets",
    "three quads",
    "terminal or honor in each set",
    "terminal in each set",
    "two iipeikou",
    "little three dragons",
    "all honors or terminals",
    "half-flush, one suit with honors",
    "flush, one suit",
    "tsumo from dead-wall draw",
    "tsumo on the last live tile",
    "ron on the last discard",
    "stealing a quad",
    "no-points hand",
    "all terminal or honor discards",
    "dora tile in hand",
    "under dora tile in hand",
    "red five in hand"};

std::string YakuHoverText::yakuDescription(YakuType y) {
    const auto i = static_cast<size_t>(y);
    return i < yaku_descriptions.size() ? yaku_descriptions[i] : "";
}

std::string YakuHoverText::yakumanDescription(YakumanType y) {
    const auto i = static_cast<size_t>(y);
    return i < yakuman_descriptions.size() ? yakuman_descriptions[i] : "";
}

void YakuHoverText::pointerEnter() const {
    if (text_object) text_object->setShown(!text_object->shown());
}

void YakuHoverText::attachTo(engine::ui::UiNode& line) const {
    line.setRaycastTarget(true);
    const YakuHoverText self = *this;
    line.onPointerEnter().add([self](const engine::ui::PointerEvent&) { self.pointerEnter(); });
    line.onPointerLeave().add([self](const engine::ui::PointerEvent&) { self.pointerLeave(); });
}

// ---- WindMouseOver ---------------------------------------------------------------------

std::string WindMouseOver::windText(const std::string& picture, bool is_table_wind) {
    // The order (east, south, north, west) is the one the names are tested in.
    static const char* const kWords[4][2] = {
        {"east", "East"}, {"south", "South"}, {"north", "North"}, {"west", "West"}};
    for (const auto& word : kWords)
        if (picture.find(word[0]) != std::string::npos)
            return std::string(is_table_wind ? "Table Wind: " : "Seat Wind: ") + word[1];
    return picture;
}

void WindMouseOver::pointerEnter() const {
    if (!mouseover_text) return;
    if (current_image) mouseover_text->setText(current_image->picture());
    mouseover_text->setText(windText(mouseover_text->text(), is_table_wind));
    mouseover_text->setShown(true);
    if (box) box->setShown(true);
}

void WindMouseOver::pointerLeave() const {
    if (mouseover_text) mouseover_text->setShown(false);
    if (box) box->setShown(false);
}

void WindMouseOver::attachTo(engine::ui::Image& image) {
    current_image = &image;
    // The hover reads the picture when the pointer enters, so a later setPicture shows.
    const WindMouseOver* self = this;
    image.onPointerEnter().add([self](const engine::ui::PointerEvent&) { self->pointerEnter(); });
    image.onPointerLeave().add([self](const engine::ui::PointerEvent&) { self->pointerLeave(); });
}

}  // namespace riichi
