#include "presentation/score_animator.hpp"

namespace riichi {

std::string ScoreAnimator::differencePart(int32_t difference) {
    std::string out = "\n       ";
    if (difference >= 1)
        out += "<color=lime> + " + std::to_string(difference);
    else if (difference < 0)
        out += "<color=red> - " + std::to_string(-static_cast<int64_t>(difference));
    else
        out += "<color=yellow> + 0";
    return out + "</color>";
}

engine::Routine ScoreAnimator::hold_score(double pause, engine::ui::Text& text,
                                          std::string new_text) {
    text.setText(std::move(new_text));
    co_await engine::seconds(pause);
}

engine::Routine ScoreAnimator::animate_from(int32_t old_score, int32_t new_score,
                                            engine::ui::Text& text, engine::RoutineRunner& runner,
                                            const void* owner) {
    const std::string label = text.text();
    // The page holding the line may open later (the score button switches to it).
    engine::ui::Text* shown = &text;
    co_await engine::until([shown] { return shown->shownInHierarchy(); });
    co_await hold_score(kOldScoreSeconds, text, label + std::to_string(old_score));
    const int32_t d = new_score - old_score;
    co_await hold_score(kDifferenceSeconds, text, text.text() + differencePart(d));
    runner.start(hold_score(kDifferenceSeconds, text, label + std::to_string(new_score)), owner);
}

}  // namespace riichi
