// Lessons 2 (yaku: riichi with mentsumo, all-simples, yakuhai; then tenpai with a
// nine-gates hand) and 3 (furiten; dora and the kan dora): their set-ups and step
// handlers. Both play several rounds on one table; the next-round presets arrange the
// tiles of each later round.
#include "engine/log.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"
#include "tutorial/tutorial_controller.hpp"

namespace riichi {

using N = NextHandler;

// ---- lesson 2 ---------------------------------------------------------------------------------

void TutorialController::initialSetupTutThree() {
    ui->holdNextRound(true);
    ui->setControlEnabled(RoundControl::pass_call, false);
    commonSetUp(2);
    begin(loadDefaultHandEnableTutPopup());
    ui->allowCalls(true);
    ui->allowDiscards(true);
    loadTutorialThreeFirstDeck();
    ui->setEndlessRounds(true);
    ui->setNextRoundDelay(0.25f);
    begin(waitForRiichiUninteractable());
    // Seat 3 holds on to the red dragon, one of the two tiles the learner's riichi hand will wait
    // on; the lesson wants it won by tsumo, not offered as a ron.
    addKeepRequest(3, "dr");
    addKeepRequest(3, "c3");
    addDiscardRequest(0, "we");
    // The AI plays the learner's opening turns, which is why seat 0 is given a discard request
    // above. waitForHuman then watches for the seat being handed back.
    switchPlayerToAI();
    switchPlayerToHumanAfterRoundN(3);
    begin(waitForHuman());
    hand->tutorial_disable_tsumo = false;
    hand->tutorial_disable_ron = false;
    tc->toggleBuildWall();
}

// Runs the lesson by step number. Steps 0, 1, 2, 6, 9, 23 and 24 have no case and only show their
// text. Listeners, filters and flags set in one case last until another undoes them, so a case
// cannot be moved or dropped by itself.
void TutorialController::tutorialThreeInteractiveScripting() {
    switch (current_sub_tut) {
        case 3:
            addKeepRequest(3, "c2");
            addKeepRequest(3, "c3");
            addKeepRequest(1, "c8");
            // The hand will wait on bamboo 1 or red dragon, so from here the other seats are asked
            // to keep the dragon.
            addKeepRequestToAll("dr");
            begin(waitForRDState());
            hand->auto_discard = false;
            ui->allowDiscards(false);
            sneakyTutorialThreeFirstDeck();
            break;
        case 4:
            riichi_asked_ = true;
            ui->setControlEnabled(RoundControl::call_1, true);
            // With discards off and Next disabled, the riichi button is the way forward, and the
            // learner cannot throw the circle 6 before calling.
            ui->allowDiscards(false);
            disableNextButton();
            break;
        case 5:
            enableNextButton();
            break;
        case 7:
            disableNextButton();
            ui->allowDiscards(true);
            ui->setControlEnabled(RoundControl::score, true);
            ui->setControlEnabled(RoundControl::next_round, true);
            begin(waitForTsumo());
            break;
        case 8:
            enableNextButton();
            break;
        case 10:
            disableNextButton();
            begin(waitForNextRoundScreen());
            break;
        case 11:
            ui->setControlEnabled(RoundControl::next_round, true);
            // Next was disabled on step 10, so pressing NEXT ROUND moves the lesson on. The
            // returned handle is kept because step 12 needs it to remove the listener.
            next_round_next_tut_ = ui->onNextRoundPressed().add([this] { nextTut(); });
            break;
        case 12:
            addClickFilter("wn");
            // Without this, the NEXT ROUND presses of later rounds would also advance the text by
            // a step.
            ui->onNextRoundPressed().remove(next_round_next_tut_);
            ui->setControlEnabled(RoundControl::score, false);
            ui->setControlEnabled(RoundControl::next_round, false);
            clearDiscardRequests();
            addDiscardRequest(2, "m3");
            engine::debugLog("I added the m3 to hand 2's discard requests! It's not giving it up!");
            // The code throws the red dragon itself, since the filter above admits only the north
            // wind the text asks for.
            clickOnStringTile("dr");
            begin(waitForPon());
            break;
        case 13:
            enableNextButton();
            clearDiscardRequests();
            // Prepared a step ahead: the learner's man 7 goes on step 14 and seat 1 then throws
            // the winning circle 8, a tile within 2 to 8 as all-simples requires.
            addDiscardRequest(1, "c8");
            break;
        case 14:
            // Filters add up, so the north wind is cleared first; otherwise it would stay allowed
            // beside the man 7.
            clearAndDisableClickFilter();
            addClickFilter("m7");
            disableNextButton();
            begin(waitForRon());
            break;
        case 15:
            showNextOnceRoundEnded();
            // Arranged while the old round is still on the table, because the press of Next on
            // this step also starts the next round through auto_next_round.
            sneakyTutorialThreeSecondDeck();
            hand->tutorial_disable_riichi = true;
            next.add(N::auto_next_round);
            break;
        case 16:
            // That press has done its work. Left in place, the handler would start a new round on
            // the next press as well.
            next.remove(N::auto_next_round);
            hand->tutorial_disable_riichi = true;
            // The press that led here starts the next round a moment later: Next waits for
            // it, or step 17 would watch the last round's ron offer.
            if (!tc->view().hands_dealt || endRoundPanelShown()) {
                disableNextButton();
                begin(waitForHandsDealtThenEnableNextButton());
            }
            break;
        case 17:
            addClickFilter("dr");
            hand->tutorial_disable_riichi = true;
            disableNextButton();
            // Drops seat 1's circle 8 from the all-simples round and whatever seat 3 was still
            // asked for, then has seat 3 throw the circle 1 that finishes the hand.
            tc->hands[3]->discard_requests.clear();
            tc->hands[1]->discard_requests.clear();
            addDiscardRequest(3, "c1");
            begin(waitForAvailableRon());
            break;
        case 18:
            hand->tutorial_disable_riichi = false;
            clearAndDisableClickFilter();
            ui->allowDiscards(false);
            begin(waitForRonClear());
            break;
        case 19:
            showNextOnceRoundEnded();
            break;
        case 20:
            // Makes the press that leads to step 21 start the tenpai round too; step 21 removes
            // the handler again.
            next.add(N::auto_next_round);
            break;
        case 21:
            next.remove(N::auto_next_round);
            ui->allowDiscards(true);
            addClickFilter("dg");
            begin(waitForWallBuildAndLoadHand());
            enableNextButton();
            // Clears the circle 1 asked of seat 3 on step 17, then asks for three tiles outside
            // circles, the suit of the learner's hand, so they do not complete it.
            clearDiscardRequests();
            addDiscardRequest(1, "m1");
            addDiscardRequest(2, "ws");
            addDiscardRequest(3, "dg");
            begin(waitForAvailableRiichi());
            break;
        case 22:
            clearAndDisableClickFilter();
            ui->allowDiscards(false);
            ui->setControlEnabled(RoundControl::call_2, false);
            clearDiscardRequests();
            disableNextButton();
            if (!tc->view().hands_dealt || endRoundPanelShown())
                begin(waitForHandsDealtThenEnableNextButton());
            else
                enableNextButton();
            // Lasts for the presses on steps 22, 23 and 24, so the learner's last tile goes with
            // each of them: first the green dragon, then whatever was drawn. Step 25 removes it.
            next.add(N::click_on_last_tile);
            addDiscardRequest(3, "c1");
            // The lesson shows the wait, not a win: the circle 1 thrown next and the circles
            // drawn are no win for the learner to take.
            hand->tutorial_disable_ron = true;
            hand->tutorial_disable_tsumo = true;
            // The riichi offer that brought this step would hold the table (its pass button
            // is held back): the lesson is about the wait, so the offer is let go.
            begin(declineRiichi());
            break;
        case 25:
            next.remove(N::click_on_last_tile);
            // Restores the button disabled on step 22, so it is not left off when the lesson ends.
            ui->setControlEnabled(RoundControl::call_2, true);
            disableNextButton();
            showEndOfLesson();
            break;
        default:
            break;
    }
}

// ---- lesson 3 ---------------------------------------------------------------------------------

void TutorialController::initialSetupTutFour() {
    ui->setControlEnabled(RoundControl::pass_call, false);
    commonSetUp(3);
    begin(loadDefaultHandEnableTutPopup());
    ui->allowCalls(false);
    hand->tutorial_disable_riichi = true;
    ui->allowDiscards(false);
    loadTutorialFourDeck();
    // Next stays off while the AI plays the learner's first turns; the opening text asks for it
    // when the turn comes.
    disableNextButton();
    switchPlayerToAI();
    for (const char* t : {"c4", "b4", "b5", "c8", "c2", "b5", "c3"}) addKeepRequest(3, t);
    hand->discard_requests.clear();
    // The circle 1 among these discards puts the seat in furiten, since it is the tile the hand
    // later needs. Repeated entries such as wn and c7 add one request per copy.
    for (const char* t : {"we", "ws", "wn", "ww", "wn", "c7", "c1", "c6", "c7"})
        addDiscardRequest(0, t);
    for (const char* t : {"m2", "m1", "b1", "b3", "c9", "c8", "b2", "dg", "c1"})
        addDiscardRequest(1, t);
    switchPlayerToHumanAfterRoundN(30);
    begin(waitForHuman());
    // Set after switchPlayerToAI, so the tutorial behaviour is what plays the scripted discards.
    // hand->ai is dereferenced directly and must exist by this point.
    hand->ai->behaviour = AIController::Behaviour::tutorial;
    hand->tutorial_disable_tsumo = false;
    hand->tutorial_disable_ron = false;
    tc->toggleBuildWall();
}

// Runs the lesson by step number; steps 0 and 1 have no case. The first round ends with step 2's
// tsumo, and step 5 starts the dora round.
void TutorialController::tutorialFourInteractiveScripting() {
    switch (current_sub_tut) {
        case 2:
            // The red dragon goes by code, and the filter below then leaves the bamboo 2 as the
            // learner's tile to throw.
            clickOnStringTile("dr");
            addKeepRequestToAll("m1");
            disableNextButton();
            begin(waitForTsumo());
            hand->tutorial_disable_riichi = true;
            ui->allowDiscards(true);
            addClickFilter("b2");
            break;
        case 3:
            ui->allowDiscards(false);
            hand->tutorial_disable_riichi = false;
            shiftNextRoundButtonDown(-20);
            enableNextButton();
            // Hidden so the learner cannot leave the round during this step, while the next deck
            // is being arranged; step 4 shows it again.
            ui->setControlShown(RoundControl::next_round, false);
            sneakyTutorialFourDeck();
            break;
        case 4:
            clearKeepRequests();
            // Two listeners share the button: one moves the text on, the other starts the round.
            // Both handles are kept so that step 5 can remove them.
            next_round_next_tut_ = ui->onNextRoundPressed().add([this] { nextTut(); });
            next_round_four_ = ui->onNextRoundPressed().add([this] { ui->nextRoundAfter(0.01f); });
            ui->setControlShown(RoundControl::next_round, true);
            break;
        case 5:
            // Step 5 can also be reached by Next, which the text names, so the round is started
            // from here too. It is scheduled 0.2 ahead, and makePlayerDealer below runs before
            // that delay is over.
            ui->nextRoundAfter(0.2f);
            enableNextButton();
            hand->tutorial_disable_riichi = true;
            makePlayerDealer();
            ui->onNextRoundPressed().remove(next_round_four_);
            ui->onNextRoundPressed().remove(next_round_next_tut_);
            addKeepRequestToAll("b2");
            break;
        case 6:
            // The texts from here on speak of the indicator in the dead wall, so Next waits until
            // the new round is on the table.
            begin(waitForHandsDealtThenEnableNextButton());
            disableNextButton();
            break;
        case 7:
            ui->allowCalls(true);
            break;
        case 8:
            ui->allowCalls(true);
            addKeepRequestToAll("c7");
            ui->allowDiscards(true);
            // Three circle 2s can take a fourth as a pon or a kan. The pon is blocked because a
            // pon turns no new indicator, and showing that is the purpose of the step.
            begin(makePonUninteractable());
            clearAndDisableClickFilter();
            // Meant for step 9, whose text asks for the circle 5. The north wind is thrown by the
            // code at the end of this case, so it needs no entry.
            addClickFilter("c5");
            disableNextButton();
            begin(waitForMelds(0));
            addDiscardRequest(1, "c2");
            clickOnStringTile("wn");
            break;
        case 9:
            begin(waitForAvailableTsumo());
            addKeepRequestToAll("m5");
            addKeepRequestToAll("m7");
            break;
        case 10:
            clearKeepRequests();
            begin(waitForTsumoClear());
            break;
        case 11:
            enableNextButton();
            ui->setControlShown(RoundControl::next_round, false);
            break;
        case 12:
            disableNextButton();
            showEndOfLesson();
            resizePopupPanel(27);
            break;
        default:
            break;
    }
}

}  // namespace riichi
