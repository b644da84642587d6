#pragma once
// The look every menu of the game shares: dark translucent rounded panels, ivory text,
// wide rounded buttons with a warm accent, all sized from the screen so they stay
// large enough for a finger on a phone.

#include <string>

#include "engine/ui/widgets.hpp"

namespace riichi::menu_style {

inline const engine::ui::Color kPanel{0.04f, 0.06f, 0.07f, 0.78f};
inline const engine::ui::Color kInk{0.96f, 0.95f, 0.90f, 1};
inline const engine::ui::Color kAccent{0.86f, 0.62f, 0.22f, 1};

/// Pixels per design unit: the menus are laid out for a 1920-pixel-wide landscape
/// screen and scale by the shorter of width / 1920 and height / 1080.
float unit(engine::ui::Vec2 screen);

/// A panel centred on (ax, ay) of its parent, w x h design units.
engine::ui::Image& panel(engine::ui::UiNode& parent, const std::string& name, float ax, float ay,
                         float w, float h, float u);

/// A text centred in its own box of w x h units at (x, y) units from the parent's top.
engine::ui::Text& label(engine::ui::UiNode& parent, const std::string& name,
                        const std::string& text, float y, float w, float h, int size, float u);

/// A menu button w x h units, its top `y` units below the parent's top, centred across.
engine::ui::Button& button(engine::ui::UiNode& parent, const std::string& name,
                           const std::string& text, float y, float w, float h, float u);

}  // namespace riichi::menu_style
