#pragma once
// What the table view shows over the 3D table until the round screen exists: the
// four score panels at their seats' sides and the win banner, drawn by the UI model
// from the round presentation's texts.

#include <array>

#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/widgets.hpp"
#include "table/headless_presentation.hpp"

namespace riichi {

class TableHud {
  public:
    TableHud(engine::ui::UiCanvas& canvas, const HeadlessRoundPresentation& ui);
    /// Copies the current texts and lays the canvas out for its size.
    void update();

  private:
    engine::ui::UiCanvas& canvas_;
    const HeadlessRoundPresentation& ui_;
    std::array<engine::ui::Text*, 4> scores_{};
    engine::ui::Image* banner_panel_ = nullptr;
    engine::ui::Text* banner_ = nullptr;
};

}  // namespace riichi
