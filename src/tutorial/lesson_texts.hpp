#pragma once
// The step texts of the four lessons: rich text, optionally followed by "$" and the
// hand string that replaces the learner's tiles when the step is reached.

#include <string>
#include <vector>

namespace riichi {

std::vector<std::string> lessonOneTexts();    // the basics (22 steps)
std::vector<std::string> lessonTwoTexts();    // calls (20 steps)
std::vector<std::string> lessonThreeTexts();  // yaku and tenpai (26 steps)
std::vector<std::string> lessonFourTexts();   // furiten and dora (13 steps)

}  // namespace riichi
