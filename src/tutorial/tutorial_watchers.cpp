// TutorialController: the routines that wait for the deal and the watchers. Each
// watcher checks its condition once per frame, acts once and ends; none is stopped
// before the controller goes, so one started by a step may fire steps later.
#include <algorithm>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "presentation/camera_moves.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"
#include "tiles/short_names.hpp"
#include "tutorial/tutorial_controller.hpp"
#include "tutorial/tutorial_panels.hpp"

namespace riichi {

using engine::nextFrame;
using engine::seconds;
using engine::until;
using TS = TileController::TurnState;

namespace {
constexpr double kDealPoll = 0.1;  // seconds between the deal routines' looks
}

// Answers false while there is no popup, so callers need no null test of their own.
bool TutorialController::popupShown() const {
    return tut_popup && tut_popup->shown();
}

bool TutorialController::endRoundPanelShown() const {
    return ui->endRoundPanelShown();
}

bool TutorialController::nextRoundControlShown() const {
    return ui->controlShown(RoundControl::next_round);
}

// ---- waiting for the deal ------------------------------------------------------------------

engine::Routine TutorialController::loadDefaultHandEnableTutPopup() {
    while (!tc->view().hands_dealt || tc->view().is_animating) co_await seconds(kDealPoll);
    // Reached only when the deal is done and its animation has ended, so the popup never appears
    // over moving tiles.
    if (tut_popup) tut_popup->setShown(true);
}

// Replaces all four dealt hands before the popup appears, with fourteen tiles for the learner and
// thirteen for each other seat. The learner's b2 b3 needs b1 or b4 to make a run, and each of the
// other three hands holds both.
engine::Routine TutorialController::loadSecondTutHandEnableTutPopup() {
    while (!tc->view().hands_dealt || tc->view().is_animating) co_await seconds(kDealPoll);
    loadStringHand("m4 m4 m4 m7 b2 b3 c1 c1 c4 c4 c4 c7 dw we", *hand);
    loadStringHand("b1 b4 b7 m2 ww m7 c2 c9 c6 we dg we wn", *tc->hands[1]);
    loadStringHand("b1 b4 b7 m1 m5 m9 c3 c9 c7 ws dw we wn", *tc->hands[2]);
    loadStringHand("b1 b4 b7 m1 m5 m9 c3 c9 c6 we dr ww wn", *tc->hands[3]);
    if (tut_popup) tut_popup->setShown(true);
}

// Unlike the other deal routines, this one shows the popup as soon as the hands are dealt, while
// tiles may still be moving, and swaps the hands only once the animation is over. The learner's
// fourteen tiles are one of each terminal and honour with dr doubled, a complete thirteen orphans.
engine::Routine TutorialController::loadFirstTutHandAndEnableTutPopup() {
    for (;;) {
        if (tut_popup) tut_popup->setShown(tc->view().hands_dealt);
        if (tc->view().hands_dealt && !tc->view().is_animating) break;
        co_await seconds(kDealPoll);
    }
    engine::debugLog("I've paused the tc in the tutorial controller!");
    loadStringHand("b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr dr", *hand);
    loadStringHand("b1 b2 b5 b6 m7 m5 m2 m1 m1 m2 m5 m9 we", *tc->hands[1]);
    loadStringHand("b4 m1 m2 c4 c8 c8 we ww wn b6 m7 m3 dw", *tc->hands[2]);
    loadStringHand("we dw dr dg dg wn b1 b6 m6 m8 m9 c3 c1", *tc->hands[3]);
}

// Keeps the popup's visibility equal to hands_dealt until the animation flag drops. That flag
// alone ends the loop, so the popup keeps the value set on the last look, even if no hands were
// dealt by then.
engine::Routine TutorialController::pauseAfterAnimation() {
    for (;;) {
        if (tut_popup) tut_popup->setShown(tc->view().hands_dealt);
        if (!tc->view().is_animating) break;
        co_await seconds(kDealPoll);
    }
}

// ---- the camera, the wall and the deal -------------------------------------------------------

engine::Routine TutorialController::waitForLookingAtGameTable() {
    // NEXT is locked for the whole wait, because nextTut below moves the lesson on by itself and a
    // press in between would advance it twice.
    if (next_button) next_button->setInteractable(false);
    // The move starts on this press; its first frame marks it as moving.
    co_await nextFrame();
    // A missing camera mover counts as a finished move, so the lesson goes on instead of waiting
    // forever.
    co_await until([this] { return !main_cam_translate || !main_cam_translate->animating; });
    nextTut();
    if (next_button) next_button->setInteractable(true);
}

// Waits only for the build flag to be down. If it is already down, no new build is awaited, unlike
// in waitForWallBuildAndLoadHand, which first sees the flag go up.
engine::Routine TutorialController::waitForWallBuildAndPause() {
    if (next_button) next_button->setInteractable(false);
    co_await until([this] { return !tc->view().should_build_wall; });
    nextTut();
    if (next_button) next_button->setInteractable(true);
}

// Follows one whole build: flag up, flag down, then the discard state. Waiting for the rise first
// keeps a wall that already stands from passing as the new one. The hand is loaded last, once the
// deal can no longer overwrite it: c1 three times, c2 to c8, c9 three times and dg. Throwing dg
// leaves a hand that any c tile from 1 to 9 completes.
engine::Routine TutorialController::waitForWallBuildAndLoadHand() {
    co_await until([this] { return tc->view().should_build_wall; });
    co_await nextFrame();
    co_await until([this] { return !tc->view().should_build_wall; });
    co_await nextFrame();
    co_await until([this] { return tc->view().state == TS::discard; });
    tc->unpause();
    loadStringHand("c1 c1 c1 c2 c3 c4 c5 c6 c7 c8 c9 c9 c9 dg", *hand);
}

engine::Routine TutorialController::waitForHandsDealtThenEnableNextButton() {
    co_await until([this] { return tc->view().state == TS::discard; });
    co_await seconds(0.1);
    enableNextButton();
}

engine::Routine TutorialController::waitForEndRoundThenEnableNextButton() {
    co_await until([this] { return endRoundPanelShown(); });
    enableNextButton();
}

// Locks NEXT until the round is over, or opens it at once when the panel is already up. Each call
// made before the end starts a watcher of its own.
void TutorialController::showNextOnceRoundEnded() {
    if (endRoundPanelShown()) {
        enableNextButton();
    } else {
        disableNextButton();
        begin(waitForEndRoundThenEnableNextButton());
    }
}

// ---- the call buttons ------------------------------------------------------------------------

engine::Routine TutorialController::waitForRiichiUninteractable() {
    co_await until([this] { return ui->controlShown(RoundControl::call_1); });
    // An offer that comes only once the lesson asks for the riichi stays open: the
    // learner may have read on before the draw that brings it.
    if (!riichi_asked_) ui->setControlEnabled(RoundControl::call_1, false);
}

// Disables the control a single time, when it first appears; enabling it again later is not
// countered.
engine::Routine TutorialController::makePonUninteractable() {
    co_await until([this] { return ui->controlShown(RoundControl::call_2); });
    ui->setControlEnabled(RoundControl::call_2, false);
}

engine::Routine TutorialController::waitForAvailableRiichi() {
    co_await until([this] { return hand->riichi_available; });
    nextTut();
}

// Answers the riichi offer with a pass in the learner's name as soon as it is made, so play goes
// on without a press.
engine::Routine TutorialController::declineRiichi() {
    co_await until([this] { return hand->riichi_available; });
    tc->submit(plc->this_player, SeatAction::pass());
}

// ---- melds ------------------------------------------------------------------------------------

engine::Routine TutorialController::waitForPon() {
    // The logical hand is rebuilt on each check, so the melds are current. A triple that is not
    // open does not count, while an open one from earlier in the round satisfies the wait at once.
    co_await until([this] {
        const LogicalHand logic = hand->toLogicalHand();
        for (const MeldData& m : logic.melds)
            if (m.meld_type == MeldType::triple && m.open) return true;
        return false;
    });
    nextTut();
}

// The comparison is strict: with more_than at 1, the second meld moves the lesson on.
engine::Routine TutorialController::waitForMelds(size_t more_than) {
    co_await until([this, more_than] { return hand->melds.size() > more_than; });
    nextTut();
}

engine::Routine TutorialController::waitForAddedKan() {
    // Looks at the second meld alone, so four tiles in another meld do not count. The size test
    // comes first and keeps melds[1] from being read in a shorter list.
    co_await until([this] { return hand->melds.size() >= 4 && hand->melds[1]->group.size() == 4; });
    nextTut();
}

// ---- wins -------------------------------------------------------------------------------------

engine::Routine TutorialController::waitForAvailableTsumo() {
    co_await until([this] { return hand->tsumo_available; });
    nextTut();
}

// To be started while an offer stands: with no offer, the condition already holds and the lesson
// advances at once.
engine::Routine TutorialController::waitForTsumoClear() {
    // Taking the win ends the offer, whether or not the table has cleared its flag yet.
    co_await until([this] { return !hand->tsumo_available || hand->tsumo_taken; });
    nextTut();
}

engine::Routine TutorialController::waitForAvailableRon() {
    co_await until([this] { return hand->ron_available; });
    nextTut();
}

engine::Routine TutorialController::waitForRonClear() {
    co_await until([this] { return !hand->ron_available || hand->ron_taken; });
    nextTut();
}

// Chains two waits so that the lesson moves once, after the offer has come and gone. Starting
// waitForRonClear directly would fire before any offer was made.
engine::Routine TutorialController::waitForRon() {
    co_await until([this] { return hand->ron_available; });
    begin(waitForRonClear());
}

// Fires on the end-of-round panel, whatever kind of result brought it up.
engine::Routine TutorialController::waitForTsumo() {
    engine::debugLog("wait for tsumo ", endRoundPanelShown() ? "True" : "False");
    co_await until([this] { return endRoundPanelShown(); });
    nextTut();
}

// Tracks the change of rounds in order: panel up, panel down, hands_dealt down, hands_dealt up.
// Without the wait for hands_dealt to drop, the old round's flag could pass for the new deal. Each
// phase has to last long enough for a once-per-frame check to see it.
engine::Routine TutorialController::waitForTsumoThenHandDealt() {
    co_await until([this] { return endRoundPanelShown(); });
    co_await nextFrame();
    co_await until([this] { return !endRoundPanelShown(); });
    co_await nextFrame();
    co_await until([this] { return !tc->view().hands_dealt; });
    co_await nextFrame();
    co_await until([this] { return tc->view().hands_dealt; });
    nextTut();
}

engine::Routine TutorialController::waitForNextRoundScreen() {
    co_await until([this] { return nextRoundControlShown(); });
    nextTut();
}

engine::Routine TutorialController::waitForRDState() {
    co_await until([this] { return tc->view().state == TS::riichi_discard; });
    nextTut();
}

// ---- hand sizes (concealed tile objects) --------------------------------------------------------

engine::Routine TutorialController::waitForShortDiscard() {
    // With four melds called, 13 - 4 * 3 = 1 concealed tile is left after a discard, and the next
    // draw makes it 2.
    co_await until([this] { return hand->tiles.size() == 1; });
    begin(waitForShortDraw());
}

engine::Routine TutorialController::waitForShortDraw() {
    co_await until([this] { return hand->tiles.size() == 2; });
    nextTut();
}

// Counts two draws by exact hand sizes. Begun from waitForDiscard, the hand already has 13 tiles,
// so the first wait passes at once; then come a draw to 14, a discard to 13 and a second draw to
// 14. A hand that never has exactly these sizes leaves the routine waiting.
engine::Routine TutorialController::waitForDraw() {
    for (const size_t n : {13u, 14u, 13u, 14u}) {
        co_await until([this, n] { return hand->tiles.size() == n; });
        co_await nextFrame();
    }
    nextTut();
}

// First link of a chain: 14 tiles here, 13 in waitForDiscard, then two more draws in waitForDraw,
// which makes the only nextTut call of the three.
engine::Routine TutorialController::waitForYetAnotherDraw() {
    co_await until([this] { return hand->tiles.size() == 14; });
    begin(waitForDiscard());
}

engine::Routine TutorialController::waitForDiscard() {
    co_await until([this] { return hand->tiles.size() == 13; });
    begin(waitForDraw());
}

engine::Routine TutorialController::waitForOldDraw() {
    co_await until([this] { return hand->tiles.size() == 14; });
    nextTut();
}

// ---- the learner's seat and the pointer
// -----------------------------------------------------------

engine::Routine TutorialController::waitForHuman() {
    co_await until([this] { return plc->is_human; });
    // The request is placed before NEXT is enabled, so the learner cannot read on ahead of it.
    addDiscardRequest(tc->plcs[2]->this_player, "c1");
    enableNextButton();
}

engine::Routine TutorialController::nextTutOnClick() {
    // A primary press counts wherever it lands, as no control is consulted. Without an input
    // source the wait never ends.
    co_await until(
        [this] { return input_ && input_->buttonPressed(engine::PointerButton::Primary); });
    nextTut();
}

engine::Routine TutorialController::switchPlayerToHumanAfter(int32_t round) {
    // At or past the given round, so a watcher started late still acts.
    co_await until([this, round] { return tc->view().game_round >= round; });
    switchPlayerToHuman();
}

// Submits the same discard on every frame in which no call button is enabled, so one click still
// counts when the table becomes ready for it later.
engine::Routine TutorialController::holdScriptedClick(MahjongTile* tile) {
    // Compares pointers only; the tile itself is not read, so one that has left the hand is simply
    // not found.
    const auto in_hand = [this, tile] {
        return std::find(hand->tiles.begin(), hand->tiles.end(), tile) != hand->tiles.end();
    };
    // Held for the learner's next discard only: one of another tile ends it too.
    const auto& pond = tc->visible_tiles->discards[0];
    // Taken before the first wait. With 5 tiles in the pond, a sixth ends the hold, whichever tile
    // it is.
    const size_t discards = pond.size();
    for (;;) {
        co_await nextFrame();
        // Tested afresh after each frame, since in the meantime another tile may have been held,
        // this one may have gone or the deal may have been cleared.
        if (held_click_ != tile || !in_hand() || !tc->view().hands_dealt || pond.size() != discards)
            break;
        // After the round screen's pass of this frame, so the table's next step reads it.
        if (!plc->call_button_enabled) tc->submit(plc->this_player, SeatAction::discard(tile));
    }
    // A newer click may have put its own tile here; clearing it unconditionally would end that
    // hold as well.
    if (held_click_ == tile) held_click_ = nullptr;
}

engine::Routine TutorialController::showHideControlWithPopup() {
    // The pause panel lies over the lesson: while the table is paused the popup is out of
    // sight and inert (NEXT does nothing), and comes back as it was. The control shares
    // the popup's button row with NEXT, and gives it up to the lesson's end controls.
    bool was_paused = false;
    for (;;) {
        const bool paused = tc->view().is_paused;
        // Acts on the change alone. Press and hold uses the same hide and show, and repeating
        // either on each frame would undo it.
        if (paused != was_paused) {
            if (paused)
                HideTutorialPanel::hideTutorial();
            else
                HideTutorialPanel::showTutorial();
            was_paused = paused;
        }
        // Worked out anew each frame, because the popup, the pause and the end controls change
        // independently.
        hide_button_->setShown(tut_popup->shown() && !paused && !end_controls_->shown());
        co_await nextFrame();
    }
}

engine::Routine TutorialController::escapeTutorial() {
    // Escape counts only while the selection screen is really on display; during a lesson the
    // press is ignored and the wait goes on.
    co_await until([this] {
        return input_ && input_->keyPressed("escape") && tut_select_screen &&
               tut_select_screen->shownInHierarchy();
    });
    // Set first, so that it already holds during the unloading.
    escaped_ = true;
    unloadTutorialSelect();
}

}  // namespace riichi
