// Lessons 0 (the basics: the table, the tiles, melds and pairs, drawing and discarding,
// a first win by tsumo) and 1 (calls: chi, pon, the three kinds of kan, ron): their
// set-ups and step handlers.
#include "engine/log.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"
#include "tutorial/tutorial_controller.hpp"

namespace riichi {

using N = NextHandler;

// ---- lesson 0 ---------------------------------------------------------------------------------

void TutorialController::initialSetupTutOne() {
    // The first press of Next is given table work in place of next_tut, and the deal is held so
    // that nothing is dealt until step 2 asks for it. The wall is not built here, as the other
    // lessons' set-ups do, but by the press on step 1.
    commonSetUp(0);
    ui->allowDiscards(false);
    next.remove(N::next_tut);
    next.add(N::toggle_position);
    next.add(N::start_looking_at_table);
    if (tut_popup) tut_popup->setShown(true);
    tc->holdDeal(true);
    loadTutorialOneDeck();
    ui->allowCalls(false);
    // From step 15 the hand waits on bamboo 3 for its tsumo; a computer seat throwing one
    // of the other bamboo 3s must not hold the lesson on a ron it does not teach.
    hand->tutorial_disable_ron = true;
}

// Picks the action for the current step by a phrase in its text; the branches are tried in order
// and the first match wins. Steps without a phrase, such as 3 to 15, change nothing and keep the
// Next handlers they were left with.
void TutorialController::tutorialOneInteractiveScripting() {
    const std::string& text = stepText(0, current_sub_tut);
    const auto has = [&text](const char* key) { return text.find(key) != std::string::npos; };
    if (has("Every Mahjong game starts with an empty table.")) {
        // Drops the set-up's handlers, so this press builds the wall. next_tut is left out, so the
        // press does not itself step on.
        next.clear();
        next.add(N::toggle_build_wall);
        next.add(N::start_pause_after_wall);
    } else if (has("Players are dealt their hands from a random spot")) {
        next.clear();
        next.add(N::next_tut);
        // Stays registered through the steps on tiles and melds, until step 16 removes it.
        next.add(N::start_deal_starting_hands);
    } else if (has("The newly drawn tile always appears on the right hand side")) {
        // The learner, whose turn it still is, draws again.
        tc->release(true);
        next.remove(N::start_deal_starting_hands);
    } else if (has("Not this one either.")) {
        // The filter needs both tiles: the west wind is thrown by the code below, and the bamboo 7
        // drawn after it is the learner's to throw. With next_tut removed and Next disabled, the
        // wait for the draw carries the lesson on.
        ui->restrictTiles();
        addClickFilter("b7");
        addClickFilter("ww");
        tc->release(false);
        next.remove(N::next_tut);
        clickOnLastTile();
        engine::debugLog("Tile Click is: ", plc->tile_click ? plc->tile_click->tile_name : "none");
        ui->allowDiscards(true);
        disableNextButton();
        begin(waitForDraw());
    } else if (has("Unlucky again.")) {
        addClickFilter("c2");
        begin(waitForAvailableTsumo());
    } else if (has("Here it is!")) {
        // Step 17 took next_tut away, so it is put back here. The win button stays disabled until
        // step 20 explains it, while the wait for the tsumo already runs.
        next.clear();
        next.add(N::next_tut);
        enableNextButton();
        begin(waitForTsumo());
        ui->setControlEnabled(RoundControl::win, false);
    } else if (has("The <b>tsumo</b> button means:")) {
        disableNextButton();
        ui->setControlEnabled(RoundControl::win, true);
    } else if (has("Nice win. This is the end of the first tutorial.")) {
        ui->setControlShown(RoundControl::next_round, false);
        showEndOfLesson();
    }
}

// ---- lesson 1 ---------------------------------------------------------------------------------

void TutorialController::initialSetupTutTwo() {
    // The pass button is disabled so the learner cannot decline a call that the following steps
    // build on.
    ui->holdNextRound(true);
    ui->setControlEnabled(RoundControl::pass_call, false);
    commonSetUp(1);
    begin(loadSecondTutHandEnableTutPopup());
    ui->allowCalls(true);
    ui->allowDiscards(false);
    loadTutorialTwoDeck();
    hand->tutorial_disable_tsumo = false;
    hand->tutorial_disable_ron = false;
    // Comes last, once the deck is loaded and the flags are set, so the wall goes up on the
    // prepared tiles.
    tc->toggleBuildWall();
}

// Goes by step number except for step 2, which is found by its text before the switch and returns
// early. Steps without a case, such as 4, just show their text.
void TutorialController::tutorialTwoInteractiveScripting() {
    const int32_t step = current_sub_tut;
    if (step == 1) return;
    const std::string& text = stepText(1, step);
    if (text.find("In this hand you have <b>bamboo 2 & 3</b>") != std::string::npos) {
        // The learner holds b2 b3, so b4 from seat 3 completes b2 b3 b4. Next now throws the
        // learner's last tile and locks itself, and waiting for the first meld replaces next_tut.
        addDiscardRequest(3, "b4");
        next.remove(N::next_tut);
        next.add(N::disable_next_button);
        next.add(N::click_on_last_tile);
        begin(waitForMelds(0));
        return;
    }
    switch (step) {
        case 3:
            // Undoes step 2's changes to Next; a leftover click_on_last_tile would throw another
            // tile on the next press.
            enableNextButton();
            next.add(N::next_tut);
            next.remove(N::disable_next_button);
            next.remove(N::click_on_last_tile);
            break;
        case 5:
            engine::debugLog("current sub tut is 5");
            break;
        case 6:
            next.add(N::disable_next_button);
            next.remove(N::next_tut);
            next.add(N::click_on_man_seven);
            tc->unpause();
            // Starts at 1 to leave the learner's seat 0 alone. The 13 tiles hold one c7, so seat 1
            // has the tile it is asked to throw.
            for (int32_t i = 1; i < 4; ++i)
                loadStringHand("b1 b4 b7 m1 m4 m7 c1 c9 c7 we wn we wn",
                               *tc->hands[static_cast<size_t>(i)]);
            addDiscardRequest(1, "c7");
            // The argument is the number of melds already made: 0 before the chi, 1 before the
            // pon, 2 before the closed kan, 3 before the discard kan.
            begin(waitForMelds(1));
            break;
        case 7:
            tc->hands[2]->discard_requests.clear();
            next.remove(N::disable_next_button);
            next.add(N::next_tut);
            next.remove(N::click_on_man_seven);
            enableNextButton();
            break;
        case 8:
            // An opponent's man 4 could be called on the learner's triple, and the closed kan
            // taught here needs the fourth one drawn.
            addKeepRequestToAll("m4");
            ui->allowDiscards(true);
            ui->restrictTiles();
            addClickFilter("m9");
            disableNextButton();
            begin(waitForMelds(2));
            break;
        case 9:
            ui->allowDiscards(false);
            clearAndDisableClickFilter();
            enableNextButton();
            break;
        case 10:
            enableNextButton();
            next.add(N::disable_next_button);
            next.add(N::click_on_first_tile);
            // The same hand as on step 6 with c8 in place of c9, giving seat 2 the tile for the
            // kan. Old requests are cleared before the new one is added; the other way round would
            // drop it.
            loadStringHand("b1 b4 b7 m1 m4 m7 c1 c8 c7 we wn we wn", *tc->hands[2]);
            clearDiscardRequests();
            addDiscardRequest(2, "c8");
            begin(waitForMelds(3));
            break;
        case 11:
            ui->setControlEnabled(RoundControl::call_2, false);
            next.remove(N::click_on_first_tile);
            next.remove(N::disable_next_button);
            break;
        case 12:
            // Gives back the button that step 11 disabled, so a later call can use it.
            ui->setControlEnabled(RoundControl::call_2, true);
            enableNextButton();
            break;
        case 13:
            disableNextButton();
            clickOnFirstTile();
            loadStringHand("b1 b4 b7 m1 m4 m7 c1 c9 c7 we wn we wn", *tc->hands[2]);
            clearDiscardRequests();
            addDiscardRequest(2, "c7");
            begin(waitForAddedKan());
            break;
        case 14:
            enableNextButton();
            break;
        case 15:
            ui->allowDiscards(true);
            addClickFilter("b9");
            disableNextButton();
            begin(waitForShortDiscard());
            break;
        case 16:
            addClickFilter("c9");
            // The draw after three kans is not the circle 9 the script once counted on:
            // the tile just drawn is the one to throw, so the last tile waits on circle 2.
            if (hand->last_tile_added && hand->last_tile_added->toData() != MahjongTileData("c2"))
                addClickFilter(hand->last_tile_added->toData().getShortName());
            hand->tutorial_disable_ron = false;
            // Here c2 takes the place of c9, so seat 2 can throw the tile that pairs the learner's
            // circle 2.
            loadStringHand("b1 b4 b7 m1 m4 m7 c1 c2 c7 we wn we wn", *tc->hands[2]);
            clearDiscardRequests();
            addDiscardRequest(2, "c2");
            begin(waitForAvailableRon());
            break;
        case 17:
            begin(waitForRonClear());
            break;
        case 18:
            ui->setControlShown(RoundControl::next_round, false);
            enableNextButton();
            break;
        case 19:
            disableNextButton();
            showEndOfLesson();
            break;
        default:
            break;
    }
}

}  // namespace riichi
