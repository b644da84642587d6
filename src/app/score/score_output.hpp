#pragma once
// The two forms of a scored hand: a readable breakdown, and one JSON object on
// one line whose keys keep a fixed order so other programs can rely on it.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "app/score/score_hand.hpp"
#include "app/score/score_request.hpp"

namespace riichi::score {

void writeScoreText(const ScoreRequest& request, const ScoreResult& result, std::ostream& out);

/// One JSON object, no newline.
void writeScoreJson(const ScoreResult& result, std::ostream& out);

/// {"line":N,"error":"..."}, no newline.
void writeErrorJson(int64_t line, std::string_view message, std::ostream& out);

}  // namespace riichi::score
