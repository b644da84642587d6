#pragma once
// One seat played over the mjai protocol: it follows the events into a SeatState,
// works out what the seat may answer to the last one, and asks the seat's computer
// controller (the same one, through the same calls, as at our own table) what to do.
// A reply is always one of the legal ones; unreadable or impossible input is
// reported and answered with none, or with the drawn tile when a discard is due.
//
// Sections: replies, the bot.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ai/ai_controller.hpp"
#include "mjai/seat_state.hpp"

namespace riichi::mjai {

// ---- replies -------------------------------------------------------------------------

enum class ActionType : int32_t {
    none = 0,
    dahai,
    reach,
    hora,
    chi,
    pon,
    daiminkan,
    ankan,
    kakan,
    ryukyoku,  // nine terminals
};

/// One reply (or one entry of a referee's possible_actions).
struct Action {
    ActionType type = ActionType::none;
    int32_t actor = -1;
    int32_t target = -1;  // hora, chi, pon, daiminkan: the seat won from or called from
    MahjongTileData pai = MahjongTileData::nullTile();
    TileList consumed;  // chi, pon, daiminkan, ankan, kakan
    bool tsumogiri = false;

    Json toJson() const;
    /// Reads a reply or a possible action; false for anything else.
    static bool fromJson(const Json& j, Action& out);
    /// Same reply: type, seats and tiles (red marks included; consumed in any order).
    bool sameAs(const Action& o) const;
};

const char* actionName(ActionType t);

struct BotOptions {
    AIController::Tier tier = AIController::Tier::normal;
    Rules rules;
    uint64_t seed = 1;              // the controller's seed (its weights and random choices)
    bool reply_every_line = false;  // {"type":"none"} to every line that asks nothing
};

// ---- the bot ---------------------------------------------------------------------------

class Bot {
  public:
    Bot(int32_t self, const BotOptions& options);

    /// One input line (an event or an array of events): the reply line to write, or ""
    /// when nothing is to be written. Each problem found is appended as a sentence.
    std::string onLine(std::string_view line, std::vector<std::string>& problems);
    /// The same for events already read; `asks` is the event that may be answered.
    std::string onEvents(const std::vector<Json>& events, std::vector<std::string>& problems);

    const SeatState& state() const { return state_; }
    /// The replies legal to the last event read (none first when a pass is one).
    const std::vector<Action>& legal() const { return legal_; }
    bool isLegal(const Action& a) const;
    /// The reply to the last event, or none when it asks nothing.
    const Action& reply() const { return reply_; }

  private:
    /// The legal replies to `e` and whether the seat owes an answer at all.
    void deriveLegal(const Json& e);
    /// Keeps those of the derived replies the referee lists, when it lists any.
    void applyPossibleActions(const Json& e, std::vector<std::string>& problems);
    Action decide(const Json& e);
    Action decideOnDraw();
    Action decideOnDiscard();
    Action discardAction(const MahjongTileData& tile) const;
    /// The controller's discard, as the table asks for it.
    MahjongTileData controllerDiscard();
    /// A discard that is certainly legal: the drawn tile, else the first allowed tile.
    Action safeDiscard() const;
    const Action* findLegal(ActionType t) const;

    SeatState state_;
    BotOptions options_;
    AIController ai_;
    std::vector<Action> legal_;
    Action reply_;
    bool owes_ = false;            // the last event asks this seat for an answer
    bool discard_due_ = false;     // and that answer must be a discard or contain one
    bool riichi_discard_ = false;  // the discard declares riichi: it must keep the hand ready
    // The last tile another seat discarded (what a Normal seat's added-kan answer reads).
    MahjongTileData last_call_tile_ = MahjongTileData::nullTile();
};

}  // namespace riichi::mjai
