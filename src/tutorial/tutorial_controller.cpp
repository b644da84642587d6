// TutorialController: start-up, the step flow, scripted clicks, requests, the learner's
// seat, hands and decks, and undoing the restrictions.
#include "tutorial/tutorial_controller.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "menus/button_menu.hpp"
#include "presentation/camera_moves.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"
#include "tiles/short_names.hpp"
#include "tutorial/lesson_texts.hpp"
#include "tutorial/split_text.hpp"
#include "tutorial/tutorial_panels.hpp"

namespace riichi {

namespace {
// Layer given to tiles that resizePLH makes, so that they sit on the same layer whatever hand they
// join.
constexpr int kHumanHandLayer = 8;

// stepText and shownText return references, so their empty answer has to be an object that
// outlives the call.
const std::string kEmpty;
}  // namespace

// ---- creation and start-up -------------------------------------------------------------

TutorialController::TutorialController(const Scene& s)
    : tc(&s.tc),
      ui(&s.ui),
      main_cam(s.main_cam),
      main_cam_translate(s.main_cam_translate),
      routines_(s.tc.scene().routines()),
      input_(s.input),
      load_scene_(s.load_scene),
      load_lesson_(s.load_lesson),
      screen_(s.screen) {
    wc = tc->wall.get();
    first_tut = lessonOneTexts();
    second_tut = lessonTwoTexts();
    third_tut = lessonThreeTexts();
    fourth_tut = lessonFourTexts();
    // The callback holds a bare `this`, which stays valid because the class can be neither copied
    // nor moved and owns `next` itself.
    next.run = [this](NextHandler h) { runNextHandler(h); };
    buildWidgets(s.parent);
}

TutorialController::~TutorialController() {
    // Stopped first, since the routines were started with this object as owner and must not resume
    // while its widgets are being taken down.
    routines_.stopOwnedBy(this);
    // Leaving mid-lesson must not leave the discard hint switched off for good.
    if (set_tutor_back_to_true) tc->settings().ENABLE_TUTOR = true;
    // The round screen outlives this object, so handlers left in its list would still be called
    // after it is gone.
    ui->onNextRoundPressed().remove(next_round_next_tut_);
    ui->onNextRoundPressed().remove(next_round_four_);
    // What hooks the widgets goes before them; the selection menu removes its own node.
    hide_events_.reset();
    hide_panel_.reset();
    select_menu_.reset();
    if (root_ && root_->parent()) root_->parent()->remove(*root_);
}

// Needs the table's seats to exist already, which is why it is apart from the constructor. It puts
// the round screen in its lesson state, starts the match and then the two standing routines; no
// lesson begins until startLesson is called.
void TutorialController::start() {
    plc = tc->plcs[0];
    hand = plc->marked_hand;
    ui->keepRecords(false);
    ui->showPlayerSwitches(false);
    // No step asks the learner to let a win go: passing one would leave the step waiting
    // on a win that is gone.
    ui->setControlEnabled(RoundControl::pass_win, false);
    // Remembered only if the hint was on, so a learner who had it off does not find it switched on
    // afterwards.
    if (tc->settings().ENABLE_TUTOR) {
        set_tutor_back_to_true = true;
        tc->settings().ENABLE_TUTOR = false;
    }
    // These are copies, and nextTut edits them as steps are reached; first_tut to fourth_tut keep
    // their full strings. The order must match `scriptings`, as current_tut indexes both. Until
    // this line has run, stepCount gives 0 for every lesson.
    all_tuts = {first_tut, second_tut, third_tut, fourth_tut};
    scriptings = {[this] { tutorialOneInteractiveScripting(); },
                  [this] { tutorialTwoInteractiveScripting(); },
                  [this] { tutorialThreeInteractiveScripting(); },
                  [this] { tutorialFourInteractiveScripting(); }};
    popup_y = tut_popup ? tut_popup->placement().size_delta.y : 0;
    // Added before any step's own handlers, so within one press the step advances first and
    // handlers added later run after it.
    if (next_button_go) next.add(NextHandler::next_tut);
    ui->setControlEnabled(RoundControl::next_round, false);
    ui->setControlEnabled(RoundControl::score, false);
    // The table of this scene plays at once: its first round has the learner as dealer.
    // The lessons shuffle and build their own walls.
    MatchSetup setup;
    setup.rules = tc->view().rules;
    setup.winds = 2;
    setup.starting_points = tc->settings().STARTING_POINTS;
    setup.shuffle = false;
    setup.build_wall = false;
    tc->startMatch(setup);
    begin(escapeTutorial());
    begin(showHideControlWithPopup());
    started_ = true;
}

// Ownership by `this` is what lets the destructor stop every routine started here with a single
// call.
void TutorialController::begin(engine::Routine r) {
    routines_.start(std::move(r), this);
}

void TutorialController::startLesson(int32_t lesson) {
    switch (lesson) {
        case 0:
            return initialSetupTutOne();
        case 1:
            return initialSetupTutTwo();
        case 2:
            return initialSetupTutThree();
        case 3:
            return initialSetupTutFour();
        default:
            engine::debugLog("no tutorial lesson ", lesson);
    }
}

// Shows the step current_sub_tut stands on without going through nextTut. That step is 0 in a
// fresh controller, so a '$' hand string is taken up only from step 1 on.
void TutorialController::commonSetUp(int32_t lesson) {
    current_tut = lesson;
    if (tut_select_screen) tut_select_screen->setShown(false);
    showStepText();
    // The deck loaders name tiles by their index, which picks the intended tiles only while the
    // deck keeps its known order. resetAllTutorialInit lifts both switches again.
    wc->dont_shuffle = true;
    tc->setShuffleTiles(false);
    // Seats 1 to 3 are the computer's; seat 0 is the learner's and is left alone.
    for (int32_t i = 1; i < 4; ++i)
        tc->hands[static_cast<size_t>(i)]->ai->behaviour = AIController::Behaviour::tutorial;
}

void TutorialController::loadTutorialSelect() {
    if (load_scene_) load_scene_(1);
}

void TutorialController::unloadTutorialSelect() {
    if (load_scene_) load_scene_(0);
}

// Lifts what start() and the lessons restrict, so that ordinary play can follow. It uses `hand`,
// so start() must have run before it. Discard and keep requests are not cleared here.
void TutorialController::resetAllTutorialInit() {
    for (const RoundControl c : {RoundControl::pass_call, RoundControl::pass_win,
                                 RoundControl::next_round, RoundControl::score})
        ui->setControlEnabled(c, true);
    ui->keepRecords(true);
    if (set_tutor_back_to_true) tc->settings().ENABLE_TUTOR = true;
    // Cleared once the hint is back on, so the destructor does not switch it on a second time over
    // a later choice.
    set_tutor_back_to_true = false;
    clearAndDisableClickFilter();
    ui->allowCalls(true);
    ui->allowDiscards(true);
    ui->holdNextRound(true);
    hand->tutorial_disable_riichi = false;
    hand->tutorial_disable_ron = false;
    hand->tutorial_disable_tsumo = false;
    tc->holdDeal(false);
    wc->dont_shuffle = false;
    tc->setShuffleTiles(true);
    // Comes after shuffling is allowed again, because the lessons have left the deck in an
    // arranged order.
    tc->shuffleDeck();
    ui->setEndlessRounds(false);
    resetPopupPanelLocation();
}

// ---- steps -----------------------------------------------------------------------------

int32_t TutorialController::stepCount(int32_t lesson) const {
    if (lesson < 0 || lesson >= static_cast<int32_t>(all_tuts.size())) return 0;
    return static_cast<int32_t>(all_tuts[static_cast<size_t>(lesson)].size());
}

const std::string& TutorialController::stepText(int32_t lesson, int32_t step) const {
    // A lesson out of range has a step count of 0, so this one test covers a bad lesson as well as
    // a bad step.
    if (step < 0 || step >= stepCount(lesson)) return kEmpty;
    return all_tuts[static_cast<size_t>(lesson)][static_cast<size_t>(step)];
}

const std::string& TutorialController::shownText() const {
    return active_tut ? active_tut->text() : kEmpty;
}

void TutorialController::showStepText() {
    if (!active_tut) return;
    const std::string& t = stepText(current_tut, current_sub_tut);
    active_tut->setText(t);
}

// Moves to the next step in a fixed order: count up, load the step's hand if it carries one, run
// the lesson's script, then show the text. The script finds current_sub_tut already at the new
// step and the new hand in place.
void TutorialController::nextTut() {
    if (current_tut > 3 || current_tut < 0) return;
    ++current_sub_tut;
    std::vector<std::string>& steps = all_tuts[static_cast<size_t>(current_tut)];
    if (current_sub_tut < static_cast<int32_t>(steps.size())) {
        std::string& text = steps[static_cast<size_t>(current_sub_tut)];
        // A step may carry a hand after a '$': "Look here$m1 m2" splits into "Look here" and "m1
        // m2", the second being dealt into the learner's hand. With two '$' there are three parts,
        // so no hand is loaded and the first part is still the text.
        if (text.find('$') != std::string::npos) {
            const std::vector<std::string> parts = splitText(text, '$');
            for (const std::string& p : parts) engine::debugLog(p);
            if (parts.size() == 2) loadStringHand(parts[1], *hand);
            // Overwrites the stored step, so that showStepText and stepText give the text without
            // its hand string.
            text = parts[0];
        }
    }
    // Past the last step no script runs. The count stays beyond the end, so lessonEnded is false
    // from then on.
    if (current_sub_tut >= static_cast<int32_t>(steps.size())) {
        if (active_tut) active_tut->setText("THE JIG IS UP, CHEESE IT");
        return;
    }
    // The text is looked up after the script returns, so if the script itself moves the step on,
    // the step shown is the one it ended at.
    scriptings[static_cast<size_t>(current_tut)]();
    showStepText();
}

bool TutorialController::lessonEnded() const {
    // Steps count from 0, so a lesson of 12 steps ends on step 11. Before start() the count is 0
    // and the comparison is with -1, which no step equals.
    return end_controls_ && end_controls_->shown() && current_sub_tut == stepCount(current_tut) - 1;
}

void TutorialController::disableNextButton() {
    // Only the control is hidden; the handlers in `next` stay listed and run again once it is
    // shown.
    if (next_button_go) next_button_go->setShown(false);
}

void TutorialController::enableNextButton() {
    if (next_button_go) next_button_go->setShown(true);
}

void TutorialController::startLookingAtGameTableRoutine() {
    begin(waitForLookingAtGameTable());
}

void TutorialController::startPauseAfterWallBuild() {
    begin(waitForWallBuildAndPause());
}

// Reached through `next.run`, once for each handler in the press's snapshot. The cases that wait
// for the table only start a routine and return, so the rest of the press is not held up.
void TutorialController::runNextHandler(NextHandler h) {
    switch (h) {
        case NextHandler::next_tut:
            return nextTut();
        case NextHandler::toggle_position:
            if (main_cam_translate)
                main_cam_translate->togglePosition(routines_.clock().unscaledTime());
            return;
        case NextHandler::start_looking_at_table:
            return startLookingAtGameTableRoutine();
        case NextHandler::toggle_build_wall:
            return tc->toggleBuildWall();
        case NextHandler::start_pause_after_wall:
            return startPauseAfterWallBuild();
        case NextHandler::start_deal_starting_hands:
            return tc->startDealStartingHands();
        case NextHandler::disable_next_button:
            return disableNextButton();
        case NextHandler::click_on_last_tile:
            return clickOnLastTile();
        case NextHandler::click_on_first_tile:
            return clickOnFirstTile();
        case NextHandler::click_on_man_seven:
            return clickOnManSeven();
        case NextHandler::auto_next_round:
            return ui->nextRoundAfterDelay();
    }
}

void TutorialController::showEndOfLesson() {
    // lessonEnded reads this shown state together with the step number.
    if (end_controls_) end_controls_->setShown(true);
    if (hide_button_) hide_button_->setShown(false);  // its place is NEXT LESSON's now
    // After the last lesson there is none to go on to.
    if (next_tut_button) next_tut_button->setShown(current_tut + 1 < kLessons);
    if (main_menu_button) main_menu_button->setShown(true);
}

// With four lessons, lesson 2 goes on to lesson 3, while lesson 3 goes to the selection. Without a
// load_lesson function every lesson goes to the selection.
void TutorialController::pressNextLesson() {
    // A lesson needs a fresh table: the scene is made anew for it. After the last lesson
    // the learner picks again.
    if (current_tut + 1 < kLessons && load_lesson_)
        load_lesson_(current_tut + 1);
    else
        loadTutorialSelect();
}

void TutorialController::pressMainMenu() {
    // The restrictions are lifted before the scene change, while the table and the round screen
    // are still there to receive it.
    resetAllTutorialInit();
    unloadTutorialSelect();
}

// ---- the learner's input -----------------------------------------------------------------

void TutorialController::scriptClick(MahjongTile* tile) {
    tc->submit(plc->this_player, SeatAction::discard(tile));
    // The newest click is recorded before its hold begins. A null click is recorded too, replacing
    // the one before, but starts no hold.
    held_click_ = tile;
    if (tile) begin(holdScriptedClick(tile));
}

void TutorialController::clickOnLastTile() {
    scriptClick(hand->tiles.empty() ? nullptr : hand->tiles.back());
}

void TutorialController::clickOnFirstTile() {
    scriptClick(hand->tiles.empty() ? nullptr : hand->tiles.front());
}

void TutorialController::clickOnStringTile(const std::string& str) {
    MahjongTileData d;
    scriptClick(parseShortName(str, d) ? hand->mahjongTileDataToMahjongTile(d) : nullptr);
}

void TutorialController::addClickFilter(const std::string& str) {
    MahjongTileData d;
    // An unreadable name is only logged; the filter stays as it was.
    if (!parseShortName(str, d)) {
        engine::debugLog("click filter: no tile ", str);
        return;
    }
    ui->allowTile(d);
}

void TutorialController::clearAndDisableClickFilter() {
    ui->allowAnyTile();
}

// ---- computer seats ----------------------------------------------------------------------

PlayerHand* TutorialController::handAt(int32_t player) const {
    // Callers pass seat numbers straight from lesson scripts, so a bad one gives null for them to
    // test instead of indexing past the four hands.
    if (player < 0 || player > 3) {
        engine::debugLog("no seat ", player);
        return nullptr;
    }
    return tc->hands[static_cast<size_t>(player)];
}

// Requests are appended, so they keep the order of the calls. A bad seat or an unreadable tile
// name adds nothing.
void TutorialController::addDiscardRequest(int32_t player, const std::string& tile) {
    MahjongTileData d;
    if (PlayerHand* h = handAt(player); h && parseShortName(tile, d))
        h->discard_requests.push_back(d);
}

void TutorialController::clearDiscardRequests() {
    // Covers all four hands, the learner's included, as addDiscardRequest accepts seat 0 too.
    for (PlayerHand* h : tc->hands) h->discard_requests.clear();
}

void TutorialController::addKeepRequest(int32_t player, const std::string& tile) {
    MahjongTileData d;
    if (PlayerHand* h = handAt(player); h && parseShortName(tile, d)) h->keep_requests.push_back(d);
}

void TutorialController::addKeepRequestToAll(const std::string& tile) {
    for (int32_t i = 1; i < 4; ++i) addKeepRequest(i, tile);
}

void TutorialController::clearKeepRequests() {
    for (PlayerHand* h : tc->hands) h->keep_requests.clear();
}

// ---- the learner's seat ------------------------------------------------------------------

void TutorialController::switchPlayerToAI() {
    // The table's player type and the controller's is_human both say who plays the seat, so they
    // change together. switchPlayerToHuman sets the same four things back; a change to one method
    // needs its counterpart in the other.
    tc->setPlayerType(0, PlayerType::ai);
    hand->ai->behaviour = AIController::Behaviour::random;
    plc->is_human = false;
    ui->holdNextRound(false);
    engine::debugLog("Tutorial 4: Player is now ai controlled");
}

void TutorialController::switchPlayerToHuman() {
    tc->setPlayerType(0, PlayerType::human);
    hand->ai->behaviour = AIController::Behaviour::tutorial;
    plc->is_human = true;
    ui->holdNextRound(true);
    engine::debugLog("Tutorial 4: Player is now human controlled");
}

void TutorialController::switchPlayerToHumanAfterRoundN(int32_t round) {
    begin(switchPlayerToHumanAfter(round));
}

// The dealer flag is kept both in the hand and in its logic, and the two must agree. Only seat 1
// is cleared, so this fits a table where seat 1 is the dealer being replaced.
void TutorialController::makePlayerDealer() {
    hand->is_dealer = true;
    hand->logic.is_dealer = true;
    tc->hands[1]->is_dealer = false;
    tc->hands[1]->logic.is_dealer = false;
    ui->showSeatWindEast();
}

// ---- hands and decks ---------------------------------------------------------------------

void TutorialController::loadStringHand(const std::string& str, PlayerHand& phand) {
    // Each single space separates two names, so "m1 m2 m3" makes a hand of three. A doubled or
    // trailing space yields an empty name that counts towards the length.
    const std::vector<std::string> names = splitText(str, ' ');
    const auto n = static_cast<int32_t>(names.size());
    engine::debugLog(str, " resizing hand to length ", n);
    // Resized first so that each name finds a tile to take it. If tiles could not be made the hand
    // stays shorter, which is why the loop below checks both sizes.
    resizePLH(n, phand);
    engine::debugLog("Swapping ", phand.handString(), " to ", str);
    for (size_t j = 0; j < phand.tiles.size() && j < names.size(); ++j) {
        MahjongTileData t;
        // Every tile kind has its face; a name that is no tile has none.
        if (!parseShortName(names[j], t)) {
            engine::debugLog("Couldn't find the material boss");
            return;
        }
        // The tile object is kept and given a new face, so pointers to it held elsewhere stay
        // valid.
        MahjongTile& tile = *phand.tiles[j];
        // The value and suit are stored both on the tile and in `data`; all three are written
        // together, before the name and the object's name are derived from the tile.
        tile.tile_value = t.val;
        tile.tile_suit = t.suit;
        tile.data = t;
        tile.generateName();
        if (tile.object) {
            tile.object->setName(tc->tileToMaterialString(tile));
            tile.object->addTag("tile");
        }
    }
    phand.updateLogic();
}

void TutorialController::resizePLH(int32_t i, PlayerHand& phand) {
    const auto s = static_cast<int32_t>(phand.tiles.size());
    // A negative length is ignored, and a matching one returns without refreshing or unpausing
    // anything.
    if (i == s || i < 0) return;
    if (i < s) {
        // The hand's last tile stays: the ones before it go, the last of them first.
        const int32_t first = std::max(0, i - 1);
        // Going from 14 tiles to 5, `first` is 4 and k runs from 12 down to 4: nine tiles go,
        // leaving 0 to 3 and the old 13. For length 0, k starts at the last tile, so that one goes
        // as well. Running downwards keeps the indexes still to be erased from shifting.
        for (int32_t k = first + (s - i) - 1; k >= first; --k) {
            MahjongTile* t = phand.tiles[static_cast<size_t>(k)];
            phand.tiles.erase(phand.tiles.begin() + k);
            // The hand's two remembered tiles are cleared before the tile is retired, so neither
            // goes on pointing at a tile no longer in the hand.
            if (phand.last_tile_added == t) phand.last_tile_added = nullptr;
            if (phand.last_tile_drawn == t) phand.last_tile_drawn = nullptr;
            tc->retireTile(*t);
        }
    } else {
        // New tiles go on the end, so the existing ones keep their places. A failure stops the
        // growth and keeps the tiles made so far.
        for (int32_t k = s; k < i; ++k) {
            MahjongTile* t = tc->makeExtraTile(0);
            if (!t || !t->object) {
                engine::debugLog("tried making ", phand.handString(), " ", i,
                                 " long, but could not create new tiles");
                break;
            }
            t->object->setLayer(kHumanHandLayer);
            t->object->setParent(&phand.object(), false);
            phand.tiles.push_back(t);
        }
    }
    // Shared by growing and shrinking: the logic and the display are both brought up to date with
    // the changed tile list.
    phand.updateLogic();
    phand.displayHand();
    tc->unpause();
}

void TutorialController::setHandFaceUp(PlayerHand& phand) {
    for (MahjongTile* t : phand.tiles) t->flipTile();
}

// Being static, it works on the table passed in; `tc` here is the parameter, not the member. The
// two lists are read as pairs, so they must be equally long.
void TutorialController::switch_tile_order(const std::vector<int32_t>& from,
                                           const std::vector<int32_t>& to, TileController& tc) {
    tc.swapDeckTiles(from, to);
}

void TutorialController::loadTutorialOneDeck() {
    // Index 74 is in both lists, so the order of the pairs matters. Swapped one after the other,
    // 70 takes the tile of 74, then 74 takes that of 78, and the tile first at 70 ends at 78.
    switch_tile_order({70, 74}, {74, 78}, *tc);
}

void TutorialController::loadTutorialTwoDeck() {
    switch_tile_order({75, 13, 81}, {123, 84, 83}, *tc);
}

void TutorialController::loadTutorialThreeFirstDeck() {
    switch_tile_order({71, 32, 17, 31, 75, 33, 67, 46, 47, 48, 49, 14, 15, 8},
                      {118, 116, 84, 97, 0, 34, 68, 121, 122, 123, 104, 105, 106, 10}, *tc);
}

void TutorialController::loadTutorialFourDeck() {
    switch_tile_order({75, 79, 83, 87, 91, 95, 99, 94, 107},
                      {106, 107, 120, 113, 111, 112, 86, 9, 43}, *tc);
}

void TutorialController::sneakyTutorialThreeFirstDeck() {
    // The four lists form two pairs, each with lists of equal length: 13 indexes, then 12.
    tc->setDeckSwap({{71, 32, 17, 31, 75, 33, 67, 46, 47, 48, 49, 14, 15},
                     {118, 116, 84, 97, 131, 34, 68, 121, 122, 123, 104, 105, 106},
                     {14, 15, 16, 17, 30, 31, 32, 49, 63, 38, 67, 18},
                     {2, 3, 4, 6, 7, 20, 54, 5, 126, 88, 84, 118}});
}

void TutorialController::sneakyTutorialThreeSecondDeck() {
    // The first two lists repeat the last two of sneakyTutorialThreeFirstDeck. No index occurs
    // twice in them, so swapping the same pairs again restores the order. Edit both places
    // together.
    tc->setDeckSwap({{14, 15, 16, 17, 30, 31, 32, 49, 63, 38, 67, 18},
                     {2, 3, 4, 6, 7, 20, 54, 5, 126, 88, 84, 118},
                     {17, 31, 32, 33, 62, 67},
                     {118, 64, 98, 79, 77, 111}});
}

void TutorialController::sneakyTutorialFourDeck() {
    // The first two lists are those of loadTutorialFourDeck backwards. Index 107 occurs in two
    // pairs there, 79 with 107 and later 107 with 43, so one-by-one swaps are undone only by
    // taking the last pair first. A change to that deck has to be mirrored here.
    tc->setDeckSwap({{107, 94, 99, 95, 91, 87, 83, 79, 75},
                     {43, 9, 86, 112, 111, 113, 120, 107, 106},
                     {7, 30, 31, 32, 34, 46, 47, 48, 49, 14, 15, 16, 17, 63, 67, 71, 70},
                     {3, 10, 44, 78, 112, 55, 56, 57, 70, 106, 36, 37, 72, 105, 38, 90, 4}});
}

}  // namespace riichi
