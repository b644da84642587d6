// Lessons 2 (yaku: riichi with mentsumo, all-simples, yakuhai; then tenpai with a
// nine-gates hand) and 3 (furiten; dora and the kan dora): their set-ups and step
// handlers. Both play several rounds on one table; the next-round presets arrange the
// tiles of each later round.
#include "engine/log.hpp"
#include "presentation/ui_controller.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"
#include "tutorial/tutorial_controller.hpp"

namespace riichi {

using N = NextHandler;

namespace {
void setInteractable(engine::ui::UiNode* n, bool on) {
    if (n) n->setInteractable(on);
}
void setShown(engine::ui::UiNode* n, bool on) {
    if (n) n->setShown(on);
}
}  // namespace

// ---- lesson 2 ---------------------------------------------------------------------------------

void TutorialController::initialSetupTutThree() {
    ui->auto_next_round_enabled = false;
    setInteractable(call_button_decline, false);
    commonSetUp(2);
    begin(loadDefaultHandEnableTutPopup());
    ui->tutorial_disable_calls = false;
    ui->clicky_discards_enabled = true;
    loadTutorialThreeFirstDeck();
    ui->tutorial_endless_rounds = true;
    ui->auto_next_round_time = 0.25f;
    begin(waitForRiichiUninteractable());
    addKeepRequest(3, "dr");
    addKeepRequest(3, "c3");
    addDiscardRequest(0, "we");
    switchPlayerToAI();
    switchPlayerToHumanAfterRoundN(3);
    begin(waitForHuman());
    hand->tutorial_disable_tsumo = false;
    hand->tutorial_disable_ron = false;
    tc->toggleBuildWall();
}

void TutorialController::tutorialThreeInteractiveScripting() {
    switch (current_sub_tut) {
        case 3:
            addKeepRequest(3, "c2");
            addKeepRequest(3, "c3");
            addKeepRequest(1, "c8");
            addKeepRequestToAll("dr");
            begin(waitForRDState());
            hand->auto_discard = false;
            ui->clicky_discards_enabled = false;
            sneakyTutorialThreeFirstDeck();
            break;
        case 4:
            riichi_asked_ = true;
            setInteractable(ui->call_button_gos[0], true);
            ui->clicky_discards_enabled = false;
            disableNextButton();
            break;
        case 5:
            enableNextButton();
            break;
        case 7:
            disableNextButton();
            ui->clicky_discards_enabled = true;
            setInteractable(ui->score_button_go, true);
            setInteractable(ui->next_round_button_go, true);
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
            setInteractable(ui->next_round_button_go, true);
            if (ui->next_round_button)
                next_round_next_tut_ = ui->next_round_button->onClick().add([this] { nextTut(); });
            break;
        case 12:
            addClickFilter("wn");
            if (ui->next_round_button)
                ui->next_round_button->onClick().remove(next_round_next_tut_);
            setInteractable(ui->score_button_go, false);
            setInteractable(ui->next_round_button_go, false);
            clearDiscardRequests();
            addDiscardRequest(2, "m3");
            engine::debugLog("I added the m3 to hand 2's discard requests! It's not giving it up!");
            clickOnStringTile("dr");
            begin(waitForPon());
            break;
        case 13:
            enableNextButton();
            clearDiscardRequests();
            addDiscardRequest(1, "c8");
            break;
        case 14:
            clearAndDisableClickFilter();
            addClickFilter("m7");
            disableNextButton();
            begin(waitForRon());
            break;
        case 15:
            showNextOnceRoundEnded();
            sneakyTutorialThreeSecondDeck();
            hand->tutorial_disable_riichi = true;
            next.add(N::auto_next_round);
            break;
        case 16:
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
            tc->hands[3]->discard_requests.clear();
            tc->hands[1]->discard_requests.clear();
            addDiscardRequest(3, "c1");
            begin(waitForAvailableRon());
            break;
        case 18:
            hand->tutorial_disable_riichi = false;
            clearAndDisableClickFilter();
            ui->clicky_discards_enabled = false;
            begin(waitForRonClear());
            break;
        case 19:
            showNextOnceRoundEnded();
            break;
        case 20:
            next.add(N::auto_next_round);
            break;
        case 21:
            next.remove(N::auto_next_round);
            ui->clicky_discards_enabled = true;
            addClickFilter("dg");
            begin(waitForWallBuildAndLoadHand());
            enableNextButton();
            clearDiscardRequests();
            addDiscardRequest(1, "m1");
            addDiscardRequest(2, "ws");
            addDiscardRequest(3, "dg");
            begin(waitForAvailableRiichi());
            break;
        case 22:
            clearAndDisableClickFilter();
            ui->clicky_discards_enabled = false;
            setInteractable(ui->call_button_gos[1], false);
            clearDiscardRequests();
            disableNextButton();
            if (!tc->view().hands_dealt || endRoundPanelShown())
                begin(waitForHandsDealtThenEnableNextButton());
            else
                enableNextButton();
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
            setInteractable(ui->call_button_gos[1], true);
            disableNextButton();
            showEndOfLesson();
            break;
        default:
            break;
    }
}

// ---- lesson 3 ---------------------------------------------------------------------------------

void TutorialController::initialSetupTutFour() {
    setInteractable(call_button_decline, false);
    commonSetUp(3);
    begin(loadDefaultHandEnableTutPopup());
    ui->tutorial_disable_calls = true;
    hand->tutorial_disable_riichi = true;
    ui->clicky_discards_enabled = false;
    loadTutorialFourDeck();
    disableNextButton();
    switchPlayerToAI();
    for (const char* t : {"c4", "b4", "b5", "c8", "c2", "b5", "c3"}) addKeepRequest(3, t);
    hand->discard_requests.clear();
    for (const char* t : {"we", "ws", "wn", "ww", "wn", "c7", "c1", "c6", "c7"})
        addDiscardRequest(0, t);
    for (const char* t : {"m2", "m1", "b1", "b3", "c9", "c8", "b2", "dg", "c1"})
        addDiscardRequest(1, t);
    switchPlayerToHumanAfterRoundN(30);
    begin(waitForHuman());
    hand->ai->behaviour = AIController::Behaviour::tutorial;
    hand->tutorial_disable_tsumo = false;
    hand->tutorial_disable_ron = false;
    tc->toggleBuildWall();
}

void TutorialController::tutorialFourInteractiveScripting() {
    switch (current_sub_tut) {
        case 2:
            clickOnStringTile("dr");
            addKeepRequestToAll("m1");
            disableNextButton();
            begin(waitForTsumo());
            hand->tutorial_disable_riichi = true;
            ui->clicky_discards_enabled = true;
            addClickFilter("b2");
            break;
        case 3:
            ui->clicky_discards_enabled = false;
            hand->tutorial_disable_riichi = false;
            shiftNextRoundButtonDown(-20);
            enableNextButton();
            setShown(ui->next_round_button_go, false);
            sneakyTutorialFourDeck();
            break;
        case 4:
            clearKeepRequests();
            if (ui->next_round_button) {
                next_round_next_tut_ = ui->next_round_button->onClick().add([this] { nextTut(); });
                next_round_four_ =
                    ui->next_round_button->onClick().add([this] { ui->tutorialFourNextRound(); });
            }
            setShown(ui->next_round_button_go, true);
            break;
        case 5:
            ui->delayedNextRound(0.2f);
            enableNextButton();
            hand->tutorial_disable_riichi = true;
            makePlayerDealer();
            if (ui->next_round_button) {
                ui->next_round_button->onClick().remove(next_round_four_);
                ui->next_round_button->onClick().remove(next_round_next_tut_);
            }
            addKeepRequestToAll("b2");
            break;
        case 6:
            begin(waitForHandsDealtThenEnableNextButton());
            disableNextButton();
            break;
        case 7:
            ui->tutorial_disable_calls = false;
            break;
        case 8:
            ui->tutorial_disable_calls = false;
            addKeepRequestToAll("c7");
            ui->clicky_discards_enabled = true;
            begin(makePonUninteractable());
            clearAndDisableClickFilter();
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
            setShown(ui->next_round_button_go, false);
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
