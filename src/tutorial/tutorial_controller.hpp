#pragma once
// The tutorial: four scripted lessons played on a real table. The controller never
// bypasses the rules; it teaches by arranging the deck before the wall is built,
// loading hand strings into seats, setting the switches the table and the round
// screen offer, filling the computer seats' discard and keep requests, and moving
// its lesson on when a watched table condition comes true.
//
// Split by concern: tutorial_controller.cpp (start-up, steps, hands, decks, seats,
// requests, undoing the restrictions), tutorial_watchers.cpp (the routines that poll
// the table), tutorial_screen.cpp (the lesson-selection screen, the popup, the Next
// and end-of-lesson controls), lesson_texts.cpp (the step texts), lessons_basics.cpp
// (lessons 0 and 1), lessons_yaku.cpp (lessons 2 and 3).
//
// Lifetimes: the table, the round screen, the parent node and the scene's routine
// runner must outlive the controller; its routines stop when it goes.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/math3d.hpp"
#include "engine/routine.hpp"
#include "engine/ui/input_state.hpp"
#include "engine/ui/widgets.hpp"
#include "presentation/round_screen_controls.hpp"
#include "tiles/tile_data.hpp"
#include "tutorial/next_control.hpp"

namespace riichi {

class TileController;
class PlayerController;
class PlayerHand;
class MahjongTile;
class WallController;
class Translate;
class ButtonMenu;
class HideTutorialPanel;
class HideTutorialEventSystem;

class TutorialController {
  public:
    /// The parameterless action a lesson's step handler has.
    using tut_methods = std::function<void()>;
    static constexpr int32_t kLessons = 4;

    /// What the scene around the controller lends it.
    struct Scene {
        TileController& tc;
        RoundScreenControls& ui;
        engine::ui::UiNode& parent;  // the canvas node the tutorial's widgets go under
        engine::ui::Vec2 screen{1920, 1080};
        Translate* main_cam_translate = nullptr;  // may be null: the camera is still
        engine::CameraPose* main_cam = nullptr;
        engine::InputState* input = nullptr;  // the back key and the pointer; may be null
        /// Loads a scene by index (0 the main scene, 1 this one).
        std::function<void(int level)> load_scene;
        /// Loads this scene afresh and starts lesson `lesson` in it at once.
        std::function<void(int lesson)> load_lesson;
    };

    /// Builds the controller and its widgets (the constructor's part); start() is the
    /// start-up, run once the scene's other objects exist.
    explicit TutorialController(const Scene& scene);
    ~TutorialController();
    TutorialController(const TutorialController&) = delete;
    TutorialController& operator=(const TutorialController&) = delete;

    // ---- fields --------------------------------------------------------------------
    TileController* tc;
    PlayerController* plc = nullptr;
    RoundScreenControls* ui;  // the round screen, as a lesson drives it
    PlayerHand* hand = nullptr;
    WallController* wc = nullptr;
    engine::ui::Text* active_tut = nullptr;
    engine::ui::UiNode* next_button_go = nullptr;
    engine::ui::Button* next_button = nullptr;
    engine::ui::FadingGroup* tut_popup = nullptr;
    engine::ui::Button* next_tut_button = nullptr;
    engine::ui::Button* main_menu_button = nullptr;
    engine::ui::UiNode* tut_select_screen = nullptr;
    int32_t current_tut = 0;
    int32_t current_sub_tut = 0;  // the step shown, 0-based
    engine::Vec3 top_pos{-127, -23, -5};
    engine::Vec3 bottom_pos{-180, -23, -5};
    engine::CameraPose* main_cam = nullptr;
    Translate* main_cam_translate = nullptr;
    bool set_tutor_back_to_true = false;
    float popup_y = 0;  // the popup's height at start-up, in pixels
    std::vector<std::string> first_tut, second_tut, third_tut, fourth_tut;
    std::vector<std::vector<std::string>> all_tuts;
    std::vector<tut_methods> scriptings;
    NextControl next;  // the Next control's handlers

    // ---- life cycle and navigation ---------------------------------------------------
    void start();
    void onTutorialLoad() { start(); }
    void initialSetupTutOne();
    void initialSetupTutTwo();
    void initialSetupTutThree();
    void initialSetupTutFour();
    /// Starts lesson 0 .. 3 (the lesson-selection screen's buttons); others are refused.
    void startLesson(int32_t lesson);
    void resetAllTutorialInit();
    void loadTutorialSelect();
    void unloadTutorialSelect();

    // ---- steps -----------------------------------------------------------------------
    void nextTut();
    void tutorialOneInteractiveScripting();
    void tutorialTwoInteractiveScripting();
    void tutorialThreeInteractiveScripting();
    void tutorialFourInteractiveScripting();
    void disableNextButton();
    void enableNextButton();
    void startLookingAtGameTableRoutine();
    void startPauseAfterWallBuild();
    /// The step text shown now (what active_tut holds).
    const std::string& shownText() const;
    /// Step `step` of lesson `lesson` as it is stored now ("" out of range).
    const std::string& stepText(int32_t lesson, int32_t step) const;
    int32_t stepCount(int32_t lesson) const;
    /// The lesson's last step is shown with its end-of-lesson controls.
    bool lessonEnded() const;

    // ---- the learner's input -----------------------------------------------------------
    void clickOnLastTile();
    void clickOnFirstTile();
    void clickOnStringTile(const std::string& str);
    void clickOnManSeven() { clickOnStringTile("m7"); }
    void clickOnEastTile() { clickOnStringTile("we"); }
    void addClickFilter(const std::string& str);
    void clearAndDisableClickFilter();

    // ---- computer seats -----------------------------------------------------------------
    void addDiscardRequest(int32_t player, const std::string& tile);
    void clearDiscardRequests();
    void addKeepRequest(int32_t player, const std::string& tile);
    void addKeepRequestToAll(const std::string& tile);
    void clearKeepRequests();

    // ---- the learner's seat ---------------------------------------------------------------
    void switchPlayerToAI();
    void switchPlayerToHuman();
    void switchPlayerToHumanAfterRoundN(int32_t round);
    void makePlayerDealer();

    // ---- hands and decks ------------------------------------------------------------------
    void loadStringHand(const std::string& str, PlayerHand& phand);
    void resizePLH(int32_t i, PlayerHand& phand);
    void setHandFaceUp(PlayerHand& phand);
    static void switch_tile_order(const std::vector<int32_t>& starting_hand_indexes,
                                  const std::vector<int32_t>& switching_indexes,
                                  TileController& tc);
    void loadTutorialOneDeck();
    void loadTutorialTwoDeck();
    void loadTutorialThreeFirstDeck();
    void loadTutorialFourDeck();
    void sneakyTutorialThreeFirstDeck();
    void sneakyTutorialThreeSecondDeck();
    void sneakyTutorialFourDeck();

    // ---- panels and buttons ---------------------------------------------------------------
    void resizePopupPanel(float num);
    void resetPopupPanelLocation();
    void shiftNextRoundButtonDown(float shift);
    void moveTutorialToBottom();
    /// Places the widgets for a screen of `size` pixels (upright or wide).
    void layoutFor(engine::ui::Vec2 size);
    /// The popup's rectangle is kept clear of the learner's hand: the screen band the
    /// hand's tiles are drawn in, from the top (pixels, y down); the scene sets it.
    float hand_band_top = 0;
    /// What a step's text points at on the table, which the popup must not cover.
    enum class PopupTarget { none, left_discards, across_discards, dora_indicators };
    /// The target the step shown names.
    PopupTarget popupTarget() const;
    /// Where the step's target and the panels it reads from are on screen this frame
    /// (pixels, y down); the scene sets them and lays the popup out again when they move.
    /// The popup takes the place of its usual ones that covers the least of them.
    std::vector<engine::ui::Rect> keep_clear;
    /// The round's controls shown now (the call row, TSUMO and RON, the next round): no
    /// place of the popup covers them, whatever it would keep clear.
    std::vector<engine::ui::Rect> keep_free;

    // ---- routines that wait for the deal, and the watchers (tutorial_watchers.cpp) --------
    engine::Routine loadDefaultHandEnableTutPopup();
    engine::Routine loadSecondTutHandEnableTutPopup();
    engine::Routine loadFirstTutHandAndEnableTutPopup();
    engine::Routine pauseAfterAnimation();
    engine::Routine waitForLookingAtGameTable();
    engine::Routine waitForWallBuildAndPause();
    engine::Routine waitForWallBuildAndLoadHand();
    engine::Routine waitForHandsDealtThenEnableNextButton();
    engine::Routine waitForEndRoundThenEnableNextButton();
    engine::Routine waitForRiichiUninteractable();
    engine::Routine makePonUninteractable();
    engine::Routine waitForAvailableRiichi();
    engine::Routine declineRiichi();
    engine::Routine waitForPon();
    engine::Routine waitForMelds(size_t more_than);  // waitForFirstCall .. waitForFourthCall
    engine::Routine waitForAddedKan();
    engine::Routine waitForAvailableTsumo();
    engine::Routine waitForTsumoClear();
    engine::Routine waitForAvailableRon();
    engine::Routine waitForRonClear();
    engine::Routine waitForRon();
    engine::Routine waitForTsumo();
    engine::Routine waitForTsumoThenHandDealt();
    engine::Routine waitForNextRoundScreen();
    engine::Routine waitForRDState();
    engine::Routine waitForShortDiscard();
    engine::Routine waitForShortDraw();
    engine::Routine waitForDraw();
    engine::Routine waitForYetAnotherDraw();
    engine::Routine waitForDiscard();
    engine::Routine waitForOldDraw();
    engine::Routine waitForHuman();
    engine::Routine nextTutOnClick();
    engine::Routine switchPlayerToHumanAfter(int32_t round);
    engine::Routine escapeTutorial();
    /// The press-and-hold control is there whenever the popup is.
    engine::Routine showHideControlWithPopup();
    /// Keeps a scripted click pending until the table takes it (see scriptClick).
    engine::Routine holdScriptedClick(MahjongTile* tile);
    /// Starts one of the routines above, owned by this controller.
    void begin(engine::Routine r);

  private:
    void buildWidgets(engine::ui::UiNode& parent);
    /// A scripted click stays pending until the tile leaves the hand, another scripted
    /// click replaces it or the round ends: a Next pressed while the table is still
    /// moving tiles would otherwise lose it and leave the lesson waiting on a discard
    /// that can no longer be made.
    void scriptClick(MahjongTile* tile);
    void runNextHandler(NextHandler h);
    void showStepText();
    void commonSetUp(int32_t lesson);
    void showEndOfLesson();
    /// The Next of a step whose press goes on to the next round (the round screen's
    /// automatic presses) comes once the win has opened the end-of-round panel: pressed
    /// before, those presses would find no panel and the lesson would stay on it.
    void showNextOnceRoundEnded();
    void pressNextLesson();
    void pressMainMenu();
    std::vector<MahjongTileData> tilesOf(const std::string& hand_string) const;
    PlayerHand* handAt(int32_t player) const;
    bool popupShown() const;
    bool endRoundPanelShown() const;
    bool nextRoundControlShown() const;

    engine::RoutineRunner& routines_;
    engine::InputState* input_;
    std::function<void(int)> load_scene_;
    std::function<void(int)> load_lesson_;
    engine::ui::UiNode* root_ = nullptr;
    engine::ui::UiNode* end_controls_ = nullptr;
    engine::ui::Button* hide_button_ = nullptr;
    std::array<engine::ui::Button*, kLessons> lesson_buttons_{};
    std::unique_ptr<ButtonMenu> select_menu_;
    engine::ui::Image* popup_card_ = nullptr;
    std::unique_ptr<HideTutorialPanel> hide_panel_;
    std::unique_ptr<HideTutorialEventSystem> hide_events_;
    engine::ui::Vec2 screen_{1920, 1080};
    float scale_ = 1;
    float popup_extra_ = 0;  // resizePopupPanel's additions, in design pixels
    float next_round_shift_ = 0;
    MahjongTile* held_click_ = nullptr;
    bool riichi_asked_ = false;  // lesson 2 has reached the step that asks for riichi
    bool started_ = false;
    bool escaped_ = false;
    std::string jig_is_up_;
    engine::ui::HandlerList<>::Id next_round_next_tut_ = 0;
    engine::ui::HandlerList<>::Id next_round_four_ = 0;
};

}  // namespace riichi
