// Self-training of the computer seats: every seat's controller takes a perturbed copy
// of the most successful seat's personality.
#include <string>

#include "engine/log.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {

AIController* controllerAt(const std::array<PlayerHand*, 4>& hands, int32_t seat) {
    if (!isSeat(seat)) return nullptr;
    PlayerHand* h = hands[static_cast<size_t>(seat)];
    return h ? h->ai.get() : nullptr;
}

}  // namespace

std::string TileController::getBestPersonalityString(int32_t best_player_index) const {
    const AIController* c = controllerAt(hands, best_player_index);
    if (!c) {
        engine::debugLog("No personality for seat ", best_player_index);
        return {};
    }
    return c->ai.getString();
}

void TileController::updateAIPersonalities(int32_t best_player_index) {
    const AIController* best_controller = controllerAt(hands, best_player_index);
    if (!best_controller) {
        engine::debugLog("No training: seat ", best_player_index, " has no controller");
        return;
    }
    // A copy: the best seat's own personality is replaced below.
    const AIPersonality best = best_controller->ai;
    const PlayerHand& best_hand = *hands[static_cast<size_t>(best_player_index)];
    if (stats)
        stats->pushString("Best personality: " + std::string(sideName(best_hand.this_discards)) +
                          "\n\n" + best.getString());
    for (PlayerHand* h : hands) {
        if (!h || !h->ai) continue;
        AIController& c = *h->ai;
        // A worker still deciding on the round's last offer reads the personality; it is
        // waited for (it has nearly always finished) so the copy never races it.
        if (c.thread.joinable()) c.thread.join();
        if (c.call_thread.joinable()) c.call_thread.join();
        c.ai = AIPersonality::copyOf(best, random_);
    }
}

}  // namespace riichi
