#pragma once
// ScoreAnimator: one end-of-round score line's change, as timed routines: the old
// score for half a second, then five seconds of the old score with the difference
// in colour on a second line (lime for a gain, red for a loss, yellow for none),
// then the new score.

#include <cstdint>
#include <string>

#include "engine/routine.hpp"
#include "engine/ui/widgets.hpp"

namespace riichi {

class ScoreAnimator {
  public:
    static constexpr double kOldScoreSeconds = 0.5;
    static constexpr double kDifferenceSeconds = 5;

    /// The count from `old_score` to `new_score` on `text`, whose current content is the
    /// line's label ("You: "). It starts once the text is shown on screen; the final hold
    /// is started on `runner` under `owner`, so stopping the owner's routines stops it too.
    static engine::Routine animate_from(int32_t old_score, int32_t new_score,
                                        engine::ui::Text& text, engine::RoutineRunner& runner,
                                        const void* owner);
    /// Sets the text to `new_text`, then waits `pause` seconds.
    static engine::Routine hold_score(double pause, engine::ui::Text& text, std::string new_text);

    /// The second line of the difference: a line break, seven blanks and the signed
    /// difference in its colour ("\n       <color=red> - 3900</color>").
    static std::string differencePart(int32_t difference);
};

}  // namespace riichi
