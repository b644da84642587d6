#pragma once
// The Next control's click handlers. Unlike a widget's handler list, a press runs every
// handler that was listed when it began, even one that an earlier handler of the same
// press removed: a lesson's step may drop the press's other handlers from the list, and
// those still finish the press (the step's scripted click, for one). Handlers are named,
// so removing one removes each of its copies.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace riichi {

enum class NextHandler : int32_t {
    next_tut,
    toggle_position,            // the camera swings between the menu and the table
    start_looking_at_table,     // waits for the camera, then the next step
    toggle_build_wall,          // the table builds its wall
    start_pause_after_wall,     // waits for the wall, then the next step
    start_deal_starting_hands,  // the table deals (refused once dealt)
    disable_next_button,
    click_on_last_tile,
    click_on_first_tile,
    click_on_man_seven,
    auto_next_round,  // the round screen presses score, then next round
};

class NextControl {
  public:
    /// What a handler does: the controller supplies it.
    std::function<void(NextHandler)> run;

    void add(NextHandler h) { handlers_.push_back(h); }
    /// Removes every copy; one not listed changes nothing.
    void remove(NextHandler h) {
        handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), h), handlers_.end());
    }
    void clear() { handlers_.clear(); }
    bool contains(NextHandler h) const {
        return std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end();
    }
    const std::vector<NextHandler>& handlers() const { return handlers_; }

    /// One press: the handlers listed now, in the order they were added; changes made
    /// meanwhile count from the next press.
    void press() {
        const std::vector<NextHandler> snapshot = handlers_;
        for (NextHandler h : snapshot)
            if (run) run(h);
    }

  private:
    std::vector<NextHandler> handlers_;
};

}  // namespace riichi
