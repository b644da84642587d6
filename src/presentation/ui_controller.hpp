#pragma once
// UIController: the round screen, built from UI widgets under a node the game hands
// in (its canvas's root): the human's call, decline and win buttons, the furiten and
// no-yaku indicators, the wind pictures with their hover names, the four score
// panels, the win banner, the pause panel, the end-of-round panel with its two pages
// (the winner's lines and tile row with a score button; the score count with the
// next-round button) and the end-of-match panel. It is the table's RoundPresentation.
//
// Split by concern: round_ui.cpp (buttons, indicators, banner, winds, panels,
// records, cameras, the frame, leaving a match), round_ui_layout.cpp (the widgets
// and where they sit for the screen's size), end_round_panel.cpp (the end-of-round
// and end-of-match panels), score_animator.cpp and hover_texts.cpp (the small
// presenters the panels use).
//
// Lifetimes: the parent node and the routine runner (the scene's) must outlive the
// screen; the screen removes its widgets from the parent when it goes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/routine.hpp"
#include "engine/ui/charts.hpp"
#include "engine/ui/handler_list.hpp"
#include "engine/ui/widgets.hpp"
#include "presentation/hover_texts.hpp"
#include "presentation/round_screen_controls.hpp"
#include "presentation/screen.hpp"
#include "presentation/ui_build.hpp"
#include "table/round_presentation.hpp"

namespace engine {
class FrameDriver;
}

namespace riichi {

class TileController;
class TableSettings;
class WaitsView;
class TableToggles;

/// What the human's pointer did this frame. The game finds the tile (it owns the
/// cameras' views and the window): under the close-up camera first when that camera
/// is on, else under the table camera.
struct HumanPointer {
    MahjongTile* hovered_tile = nullptr;  // the table tile under the pointer, null for none
    engine::ui::Vec2 position;            // screen pixels, y down
    bool primary_pressed = false;         // a press began this frame
    bool primary_released = false;        // a press ended this frame (with a press: a tap)
    bool secondary_pressed = false;
};

class UIController final : public RoundPresentation, public RoundScreenControls, public Screen {
  public:
    /// Builds the widgets under `parent`, sized for the parent's canvas (or for
    /// 1920 x 1080 when it has none yet).
    UIController(engine::ui::UiNode& parent, engine::RoutineRunner& routines);
    ~UIController() override;

    // ---- links and the frame -------------------------------------------------------
    /// Links the table, its human seat controller and its settings, then starts the
    /// screen (hides the end-of-round panel, fills the panels with the starting points).
    void attachTable(TileController& table);
    /// The two cameras the choice operates on: [0] the table, [1] the hand close-up. A
    /// close-up asked for before (the table's ZOOM setting) is switched on now.
    void setCameras(engine::CameraPose* table_camera, engine::CameraPose* hand_camera);
    /// The screen's node on the game's canvas.
    engine::ui::UiNode& root() const { return *root_; }
    /// As a screen: laid out every frame (not rebuilt on a new size); the back key
    /// pauses the match, through the table's keys.
    engine::ui::UiNode& screenNode() override { return *root_; }
    bool showsTable() override { return true; }
    /// The waits shown to the human (marks over the hand, the waits panel).
    WaitsView& waitsView() const { return *waits_view_; }
    /// The player's table toggles (auto-win, no calls, auto-discard).
    TableToggles& toggles() const { return *toggles_; }
    /// Plugs update() into the presenters' phase; the pointer comes from feedPointer().
    void attach(engine::FrameDriver& driver);
    /// This frame's pointer, read by the next update() from attach(); the press edges
    /// are used once.
    void feedPointer(const HumanPointer& pointer) { pending_pointer_ = pointer; }
    /// Once per frame (the presenters' phase): the human's clicks, the tile-row pop-in,
    /// and a new layout when the canvas changed size.
    void update(const HumanPointer& pointer);
    /// Places everything for a screen of `size` pixels (portrait or landscape).
    void layoutFor(engine::ui::Vec2 size);
    /// Leaving the match from its pause or summary panel runs resetAllUI (from the
    /// summary without ending the round again), then these (the game shows its main menu).
    engine::ui::HandlerList<>& onLeaveMatch() { return on_leave_match_; }
    /// The summary's PLAY AGAIN: the screen is reset as for leaving, then these (the game
    /// starts a new match of the same length).
    engine::ui::HandlerList<>& onPlayAgain() { return on_play_again_; }

    /// A wider or narrower font for the panels' texts (tests); null: the canvas's font.
    const engine::ui::FontMetrics* menu_font = nullptr;

    // ---- its widgets, as the shell, the test player and the tests read them -----------
    const std::array<engine::ui::Button*, 4>& callButtons() const { return call_button_gos; }
    engine::ui::Button* passCallButton() const { return decline_call_button_go; }
    engine::ui::Button* winButton() const { return win_button; }
    engine::ui::Button* passWinButton() const { return decline_win_button; }
    engine::ui::UiNode* endRoundPanel() const { return end_round_menu_go; }
    engine::ui::UiNode* scorePage() const { return score_menu; }
    engine::ui::UiNode* nextRoundPage() const { return next_round_menu; }
    engine::ui::Button* scoreButton() const { return score_button_go; }
    engine::ui::Button* nextRoundButton() const { return next_round_button_go; }
    engine::ui::Text* nextRoundText() const { return next_round_button_text; }
    engine::ui::UiNode* matchEndPanel() const { return match_end_menu_go; }
    engine::ui::UiNode* pausePanel() const { return pause_menu_go; }
    engine::ui::Text* winBanner() const { return win_banner; }
    /// The end-of-round panel's lines (score lines and yaku), and its yakuman lines.
    const std::vector<engine::ui::Text*>& yakuTexts() const { return yaku_text; }
    const std::vector<engine::ui::Text*>& yakumanTexts() const { return yakuman_text; }
    /// The winner's hand as tile pictures on the end-of-round panel.
    engine::ui::UiNode* handPicturePanel() const { return sprite_hand_panel_tr; }
    int32_t descriptionFontSize() const { return description_font_size; }
    int32_t yakuTextFontSize() const { return yaku_text_font_size; }
    int32_t genericFontSize() const { return generic_font_size; }
    float yakuTextSpacing() const { return yaku_text_spacing; }
    const std::array<engine::ui::Text*, 4>& panelScoreTexts() const { return panel_score_texts; }
    const std::array<engine::ui::Text*, 4>& scoreTexts() const { return score_texts; }
    const std::array<engine::ui::Text*, 4>& matchEndScoreTexts() const {
        return match_end_score_texts;
    }
    engine::ui::LineChart* matchPointsChart() const { return match_points_chart; }
    engine::ui::Image* tableWindImage() const { return table_wind_image; }
    engine::ui::Image* seatWindImage() const { return seat_wind_image; }
    const WindMouseOver& seatWindHover() const { return seat_wind_hover; }
    int32_t selectedCamera() const { return selected_camera; }
    engine::ui::Image* tableInfoPanel() const { return table_info_go; }
    engine::ui::Text* roundNameText() const { return round_name_text; }
    engine::ui::Text* honbaText() const { return honba_text; }
    engine::ui::Text* riichiSticksText() const { return riichi_sticks_text; }
    engine::ui::Text* tilesLeftText() const { return tiles_left_text; }
    engine::ui::UiNode* doraRowPanel() const { return dora_row_panel; }
    const std::array<engine::ui::Text*, 4>& seatWindTexts() const { return seat_wind_texts; }
    const std::array<engine::ui::Image*, 4>& dealerMarks() const { return dealer_marks; }
    const std::array<engine::ui::Image*, 4>& riichiMarks() const { return riichi_marks; }
    const std::array<engine::ui::Image*, 4>& turnMarks() const { return turn_marks; }
    const std::array<engine::ui::UiNode*, 4>& meldPictures() const { return meld_pictures; }
    const std::array<engine::ui::Text*, 4>& callOutTexts() const { return call_out_texts; }
    float callOutSeconds() const { return call_out_seconds; }

    // ---- the human's controls ------------------------------------------------------
    void enableCallButton(const std::vector<ButtonCall>& calls) override;
    void disableCallButtons() override;
    /// Call button n (1 .. 4): its bound call goes to the seat controller.
    void callButton(int n);
    void callButton1() { callButton(1); }
    void callButton2() { callButton(2); }
    void callButton3() { callButton(3); }
    void callButton4() { callButton(4); }
    /// The call bound to button n (1 .. 4), none when the button is not bound.
    std::optional<ButtonCall> callBinding(int n) const;
    void enableWinButton() override;
    void disableWinButton() override;
    void enableMobileChiScrolling() override;
    /// Where a discard can be chied in several shapes, each shape is a button of its own
    /// with the shape's tiles as its face: the call button bound to chi takes the lowest,
    /// these the others (null past the shapes on offer; shown ones only).
    engine::ui::Button* chiShapeButton(int shape) const;
    /// The chi shape (1 lowest .. 3) a shown button takes; 0 for none.
    int chiShapeOf(const engine::ui::Button& b) const;
    /// The tiles a shape button shows, as short names ("m4 m5 m6"); "" when hidden.
    std::string chiShapeTiles(int shape) const;
    /// The call row's caption ("" when it has none): what a choice in it asks for.
    std::string callRowNote() const;
    /// RIICHI opens a choice of the declaring discard (the tiles that keep the hand ready
    /// are lit): a tap on one declares with it, CANCEL or RIICHI again goes back. Where
    /// taps on the hand are off (a lesson's step), RIICHI declares at once.
    bool riichiChoosing() const { return riichi_choosing_; }
    /// The declaring tile chosen, until it is thrown; null for none.
    const MahjongTile* riichiTile() const { return riichi_tile_; }
    engine::ui::Button* riichi_cancel_button = nullptr;
    /// A short notice over the hand for notice_seconds (a refused tap says why).
    void showNotice(const std::string& text);
    /// The notice shown now; "" when none.
    std::string noticeText() const;
    float notice_seconds = 2.5f;

    // ---- indicators, banner, winds, pause ----------------------------------------------
    void enableFuritenIndicator() override;
    void disableFuritenIndicator() override;
    void enableValidNoYakuIndicator() override;
    void disableValidNoYakuIndicator() override;
    void updateWinBanner(TileValue direction) override;
    void updateWind(TileValue seat_wind, TileValue table_wind) override;
    void resetWinds() { updateWind(TileValue::east, TileValue::east); }
    void showPauseMenu(bool shown) override;
    /// The picture name of a wind (east .. north); "" for any other value.
    std::string windSprite(TileValue wind) const;

    // ---- scores, records ---------------------------------------------------------------
    void initPanelScores(int32_t init_score) override;
    /// The starting points of the table (or of nothing linked: its settings' default).
    void resetPanelScores();
    void clearPanelScores() override;
    void setPanelScores(const std::array<int32_t, 4>& new_scores) override;
    /// The end-of-round score lines back to their labels ("You: ", "South: ", ...).
    void clearScores();
    void animateScores(const std::array<int32_t, 4>& old_scores,
                       const std::array<int32_t, 4>& new_scores) override;
    void enableScores();
    void disableScores();

    // ---- cameras -------------------------------------------------------------------
    void enableZoomCamera() override;
    void toggleZoomCamera();
    void showZoomCamera();
    void hideZoomCamera();
    void disableBigHandCamera();
    void updateSelectedCamera();

    /// Leaving a match: the table back to the menu state, every panel and control closed.
    void resetAllUI();

    // ---- end of round (end_round_panel.cpp) ----------------------------------------------
    void enableEndRoundPanel() override;
    void updateYakuText(const PlayerController& winning_plc) override;
    void addSpriteHand(int32_t winning_player) override;
    void enableNextRoundButton() override;
    void resetTextDisplacement() override;
    /// The score button: settles the round (the winner if its hand lists a yaku or a
    /// yakuman, else a draw) with the score count shown. Once per round.
    void scoreAndAnimateHands();
    /// Presses the score button after `time` seconds and the next-round button `time`
    /// seconds later.
    void delayedNextRound(float time);
    void autoNextRound() { delayedNextRound(auto_next_round_time); }
    void tutorialFourNextRound() { delayedNextRound(0.01f); }
    /// Back to the first page (the winner's lines and the score button).
    void resetHandSummaryMenu();
    void disableEndRoundPanel();
    /// The next-round button becomes the summary button ("SUMMARY") for the last round.
    void prepareEndMatchMenu() override;
    void resetNextRoundButton();
    void enableEndMatchMenu();
    void disableEndMatchPanel();
    /// A line of the first column (the score lines), kept in yaku_text.
    engine::ui::Text* addText(const std::string& text);
    /// A line of the second column with its hover description, kept in yaku_text.
    engine::ui::Text* addText(const std::string& text, int32_t yaku_number, bool add_mouseover,
                              bool is_yakuman);
    /// The fu count and the payments of the winning seat's hand, as the panel shows them
    /// under the score lines ("" when they do not apply).
    std::string fuLine(const PlayerController& winning_plc) const;
    std::string paymentLine(const PlayerController& winning_plc) const;

    // ---- what a lesson may do (round_screen_controls.cpp) ----------------------------------
    void allowDiscards(bool allowed) override { clicky_discards_enabled = allowed; }
    void allowCalls(bool allowed) override { tutorial_disable_calls = !allowed; }
    void allowTile(const MahjongTileData& tile) override;
    void restrictTiles() override { tutorial_click_filter = true; }
    void allowAnyTile() override;
    void holdNextRound(bool hold) override { auto_next_round_enabled = !hold; }
    void setNextRoundDelay(float seconds) override { auto_next_round_time = seconds; }
    void nextRoundAfter(float seconds) override { delayedNextRound(seconds); }
    void nextRoundAfterDelay() override { autoNextRound(); }
    engine::ui::HandlerList<>& onNextRoundPressed() override {
        return next_round_button->onClick();
    }
    void setEndlessRounds(bool endless) override { tutorial_endless_rounds = endless; }
    void keepRecords(bool keep) override { tutorial_dont_save = !keep; }
    void showPlayerSwitches(bool shown) override { player_switches_shown = shown; }
    void showSeatWindEast() override;
    void setControlShown(RoundControl control, bool shown) override;
    void setControlEnabled(RoundControl control, bool enabled) override;
    bool controlShown(RoundControl control) const override;
    void moveControl(RoundControl control, engine::ui::Vec2 by) override;
    bool endRoundPanelShown() const override;

  private:
    // ---- its state and widgets (built in round_ui_layout.cpp and table_info.cpp) ------
    std::array<engine::ui::Button*, 4> call_button_gos{};
    // The player's own switches (AUTO and the table toggles) are offered; the tutorial
    // holds them back, since they would take or pass what its steps ask for.
    bool player_switches_shown = true;
    std::array<std::string, 5> call_sprites;  // faces by ButtonCall
    PlayerController* plc = nullptr;          // the human seat's controller
    TileController* tc = nullptr;
    engine::ui::Button* score_button_go = nullptr;
    engine::ui::Button* next_round_button_go = nullptr;
    engine::ui::UiNode* match_end_menu_go = nullptr;
    engine::ui::Button* next_round_button = nullptr;  // its click listeners are managed here
    engine::ui::Text* next_round_button_text = nullptr;
    engine::ui::Button* decline_call_button_go = nullptr;
    engine::ui::Button* decline_call_button = nullptr;
    std::string tsumo = "sprites/Buttons/tsumo";
    std::string ron_sprite = "sprites/Buttons/ron";
    MahjongTile* tile_hover = nullptr;
    engine::ui::UiNode* furiten_go = nullptr;
    engine::ui::UiNode* valid_no_yaku_go = nullptr;
    engine::ui::Image* table_wind_image = nullptr;
    engine::ui::Image* seat_wind_image = nullptr;
    int32_t description_font_size = 0;
    int32_t yaku_text_font_size = 0;
    int32_t generic_font_size = 0;
    float yaku_text_spacing = 0;  // font size / spacing is the line step of the lines
    std::string sprite_east = "sprites/winds/east";
    std::string sprite_north = "sprites/winds/north";
    std::string sprite_south = "sprites/winds/south";
    std::string sprite_west = "sprites/winds/west";
    std::array<engine::ui::Text*, 4> panel_score_texts{};
    std::array<engine::ui::Text*, 4> score_texts{};
    std::array<engine::ui::Text*, 4> match_end_score_texts{};
    // The summary's chart of the four seats' points from the start through each round.
    engine::ui::LineChart* match_points_chart = nullptr;
    std::array<engine::CameraPose*, 2> cameras{};
    int32_t selected_camera = 0;
    TableSettings* pd = nullptr;
    engine::ui::UiNode* sprite_hand_panel_tr = nullptr;
    MahjongTile* hit = nullptr;  // the tile under the pointer this frame
    engine::ui::Button* win_button = nullptr;
    engine::ui::Button* decline_win_button = nullptr;  // passes an offered ron or tsumo
    engine::ui::UiNode* normal_start_gos = nullptr;    // the game's, may be absent
    engine::ui::UiNode* match_select_gos = nullptr;    // the game's, may be absent
    std::vector<engine::ui::Text*> yaku_text, yakuman_text;
    engine::ui::Text* win_banner = nullptr;
    // Where the next line of each column goes, from the page's anchor point (y up).
    float x_col_1 = 50, y_col_1 = -105, x_col_2 = 300, y_col_2 = -105;
    float anchor_offset = 0.7f;  // vertical anchor of the end-of-round lines in their page
    engine::ui::UiNode* end_round_menu_go = nullptr;
    engine::ui::UiNode* score_menu = nullptr;
    engine::ui::UiNode* next_round_menu = nullptr;
    engine::ui::UiNode* pause_menu_go = nullptr;
    // The centre panel: the round, honba, riichi sticks, live tiles left, and the dora
    // indicators as tile pictures (a row named "spritehand" in dora_row_panel).
    engine::ui::Image* table_info_go = nullptr;
    engine::ui::Text* round_name_text = nullptr;
    engine::ui::Text* honba_text = nullptr;
    engine::ui::Text* riichi_sticks_text = nullptr;
    engine::ui::Text* tiles_left_text = nullptr;
    engine::ui::UiNode* dora_row_panel = nullptr;
    // On each seat's score panel, by seat: its wind, the dealer, riichi, its turn.
    std::array<engine::ui::Text*, 4> seat_wind_texts{};
    std::array<engine::ui::Image*, 4> dealer_marks{};
    std::array<engine::ui::Image*, 4> riichi_marks{};
    std::array<engine::ui::Image*, 4> turn_marks{};
    // On an upright screen the table's corners, where the melds lie, are off its sides:
    // each seat's melds as tile pictures near its panel, one row ("spritehand") a meld.
    std::array<engine::ui::UiNode*, 4> meld_pictures{};
    // A seat's call said on screen for a moment (CHI, PON, KAN, RIICHI, RON, TSUMO), by
    // seat, between the seat's side and the middle of the table.
    std::array<engine::ui::Text*, 4> call_out_texts{};
    float call_out_seconds = 1.4f;
    // The call row's bottom edge as a fraction of the screen height: clear of the hand.
    float call_row_bottom_landscape = 0.24f;
    float call_row_bottom_portrait = 0.2f;

    WindMouseOver seat_wind_hover, table_wind_hover;

    /// The widget of `control`; null before it is built.
    engine::ui::Button* controlButton(RoundControl control) const;
    void build();
    void buildHud();
    void buildButtons();
    void buildEndRoundPanel();
    void buildEndMatchPanel();
    void buildPauseMenu();
    // ---- the table information (table_info.cpp) ----
    void buildTableInfo();
    void placeSeatPanel(size_t seat, float s);
    /// Where the table camera shows the free middle of the table, in screen pixels;
    /// none without a camera or a table.
    std::optional<engine::ui::Rect> tableCentreBox() const;
    /// Free room right of the table on a wide screen, clear of the panels and buttons
    /// there; none upright, without a camera or a table, or where there is none.
    std::optional<engine::ui::Rect> rightOfTableBox() const;
    void placeTableInfo();
    void placeCallOuts();
    /// The centre panel and the seat marks from the table, once per frame.
    void refreshTableInfo();
    void placeHud();
    void placeButtons();
    void placePanels();
    /// The summary's card for a screen whose end-of-round buttons are `button` big.
    void placeEndMatchPanel(engine::ui::Vec2 button);
    /// The placement lines' font: the card's width holds the longest.
    void fitMatchEndLines();
    /// Lays the shown call buttons and the decline button out in one row.
    void arrangeCallRow();
    /// The next-round button's click: the next round, or in the last round the summary.
    void pressNextRoundButton();
    engine::Routine delayedNextRoundRoutine(float time);
    /// Page one for the next of several winners: its lines, yaku and tile row, its banner.
    void showNextWinner();
    engine::ui::Text& makeLine(const std::string& text, int size, float x, float y);
    /// The line step of a column at font `size`.
    float lineStep(int size) const;
    /// The hover description of a yaku line, in the overlay above the lines.
    void addDescription(engine::ui::Text& line, const std::string& text, bool is_yakuman,
                        int32_t yaku_number);
    void updateSpriteHand(float dt);
    void leaveMatch();
    /// The summary chart's name of the round now played ("E1", "E2-1" for one honba).
    std::string roundLabel() const;
    /// The table's points as a round ends, for the summary's chart, under `label`.
    void notePoints(std::string label);
    void playAgain();
    /// The tile rows of the end-of-round panel and its dora and honba strip go.
    void clearRoundRows();
    /// The strip over the winning hand: the dora indicators, the ura-dora indicators
    /// after a riichi win, the honba and the deposits.
    void addRoundFacts();
    /// A drawn round: each seat tenpai or noten with what it gets or pays, and the
    /// tenpai hands as tile pictures.
    void addDrawnGameLines();
    /// resetAllUI, with or without ending the round still on the table.
    void resetAll(bool end_round);
    bool pointerOverScreen(engine::ui::Vec2 position) const;
    float screenWidth() const { return screen_.x; }
    bool portrait() const { return screen_.y > screen_.x; }
    const engine::ui::FontMetrics* lineFont() const;

    /// Where a hand tile's upper edge shows, through the camera that draws the hand.
    std::optional<engine::ui::Vec2> handTileTop(const MahjongTile& tile) const;

    engine::ui::UiNode* root_ = nullptr;
    std::unique_ptr<WaitsView> waits_view_;
    std::unique_ptr<TableToggles> toggles_;
    engine::RoutineRunner* routines_;
    engine::ui::Vec2 screen_{1920, 1080};
    float scale_ = 1;  // design pixels (a 1920 x 1080 screen) to screen pixels
    float ratio_ = 1;  // screen pixels per CSS pixel
    /// The scale for a group whose smallest part is `units` design pixels: scale_, or more
    /// where that part would be under `css` CSS pixels.
    float floorScale(float units, float css) const {
        return std::max(scale_, css * ratio_ / units);
    }
    /// A font size of `v` screen pixels, never under the smallest text.
    int textPx(float v) const { return std::max(ui_build::px(v), ui_build::minTextSize(ratio_)); }
    std::array<std::optional<ButtonCall>, 4> call_bindings_;
    std::array<engine::ui::Text*, 4> call_labels_{};
    // Each call button's three tile pictures (shown when it stands for a chi shape), and
    // the buttons for the second and third shapes, which follow the chi button in the row.
    std::array<std::array<engine::ui::Image*, 3>, 4> call_tiles_{};
    std::array<engine::ui::Button*, 2> more_chi_buttons_{};
    std::array<std::array<engine::ui::Image*, 3>, 2> more_chi_tiles_{};
    std::array<std::string, 3> chi_shape_tiles_;  // short names by shape, "" when not shown
    int chi_button_ = -1;                         // the call button bound to chi, -1 none
    engine::ui::Text* call_row_note_ = nullptr;
    engine::ui::Image* notice_panel_ = nullptr;
    engine::ui::Text* notice_text_ = nullptr;
    float notice_left_ = 0;  // seconds the notice stays up
    /// Fills the chi buttons with the shapes on offer (one shape: the plain CHI button).
    void showChiShapes();
    void hideChiShapes();
    /// The human's chi in the given shape (1 lowest).
    void takeChiShape(int shape);
    bool riichi_choosing_ = false;
    MahjongTile* riichi_tile_ = nullptr;
    std::vector<ButtonCall> calls_before_riichi_;  // the row CANCEL brings back
    void beginRiichiChoice();
    void cancelRiichiChoice();
    /// A tap on a hand tile while the declaring discard is chosen: declares with it when it
    /// keeps the hand ready, else says why not.
    void chooseRiichiTile(MahjongTile& tile);
    /// Hands the chosen declaring tile to the seat while the table waits for it.
    void feedRiichiTile();
    /// Why the table will not take the tapped tile, on screen; nothing when it will.
    void explainRefusedTap(const MahjongTile& tile);
    void placeNotice();
    void placeShapeTiles(engine::ui::Button& b, engine::ui::Vec2 size);
    float notice_base_ = 0;  // the notice's lower edge above the screen's, in pixels
    engine::ui::Text* win_button_label_ = nullptr;
    engine::ui::Text* score_button_text_ = nullptr;
    engine::ui::UiNode* call_row_ = nullptr;
    float call_row_h_ = 0;
    float corner_bottom_ = 0;     // how far down the corner buttons reach, in pixels
    float corner_left_ = 0;       // how far in from the right edge they reach, in pixels
    float seat_panel_right_ = 0;  // the human's seat panel's right edge, in pixels  // the call
                                  // row's tallest extent above its bottom, in pixels
    engine::ui::UiNode* wind_box_ = nullptr;
    engine::ui::UiNode* indicator_box_ = nullptr;
    std::array<engine::ui::Image*, 4> score_panels_{};
    std::array<engine::ui::Image*, 4> seat_wind_badges_{};
    engine::ui::Text* dora_caption_ = nullptr;
    engine::ui::Text* rules_text_ = nullptr;  // the rules and the opponents' strength
    std::string dora_row_string_;             // the indicators the dora row shows now
    std::array<engine::ui::Image*, 4> call_out_panels_{};
    std::array<float, 4> call_out_left_{};  // seconds each call-out stays up
    // What each seat had last frame, so a new call is told once.
    struct SeatCalls {
        size_t melds = 0;
        size_t quads = 0;
        bool riichi = false;
        bool won = false;
    };
    std::array<SeatCalls, 4> seen_calls_{};
    /// New melds, quads, riichi and wins since the last frame become call-outs.
    void announceCalls(float dt);
    /// Draws each seat's melds as pictures on an upright screen; hides them otherwise.
    void refreshMeldPictures();
    std::array<std::string, 4> meld_pictures_key_;  // what each seat's pictures show now
    bool dora_row_stale_ = false;                   // the row is drawn again at its new size
    engine::ui::Vec2 info_at_{-1, -1};
    float info_k_ = 0;  // the centre panel's scale where it was last placed
    engine::ui::Image* banner_panel_ = nullptr;
    engine::ui::Image* end_round_card_ = nullptr;
    engine::ui::UiNode* lines_ = nullptr;          // the end-of-round lines, on page one
    engine::ui::UiNode* round_facts_ = nullptr;    // the dora and honba strip, on page one
    std::vector<engine::ui::UiNode*> round_rows_;  // tile rows among the lines
    engine::ui::UiNode* descriptions_ = nullptr;   // their hover descriptions, drawn above them
    std::vector<engine::ui::UiNode*> description_boxes_;
    LogicalHand yaku_hand_;  // the winner's hand while its lines are built (han values)
    float card_w_ = 0, card_h_ = 0;
    int min_text_ = 1;    // the panels' smallest text: the menus' body text, 12 CSS px at least
    int facts_rows_ = 1;  // rows the dora and honba strip may take
    /// A panel text's size, never below the menus' body text.
    int panelSize(int size) const { return std::max(size, min_text_); }
    float column_floor_ = 0;    // the lines stay above this, from the card's bottom
    float column_1_scale_ = 1;  // the score lines likewise, on a low screen
    float column_2_scale_ = 1;  // a long yaku list is drawn smaller to stay above it
    engine::ui::Text* scores_title_ = nullptr;
    engine::ui::Text* match_end_title_ = nullptr;
    engine::ui::Text* match_end_rules_ = nullptr;  // "Standard, Strong" under the title
    engine::ui::Button* match_end_button_ = nullptr;
    engine::ui::Button* pause_button_ = nullptr;
    engine::ui::Button* camera_button_ = nullptr;
    engine::ui::Button* auto_button_ = nullptr;
    engine::ui::HandlerList<> on_leave_match_;
    engine::ui::HandlerList<> on_play_again_;
    engine::ui::Button* play_again_button_ = nullptr;
    HumanPointer pending_pointer_;
    // A tile is thrown by a tap: pressed, and released on the same tile within
    // kTapSeconds. Held longer, the press only shows the tile's waits.
    static constexpr double kTapSeconds = 0.4;
    MahjongTile* pressed_tile_ = nullptr;  // the tile the open press began on, if any
    double pressed_at_ = 0;                // unscaled seconds
    // Points after each round of this match (the first entry: the starting points), and
    // each round's short name ("E1", "E2-1" for one honba) for the chart's x axis.
    std::vector<std::array<int32_t, 4>> round_points_;
    std::vector<std::string> round_labels_;
    // Several winners on one discard are shown one after another: the seat shown, and
    // those still to come (the score button shows the next, and scores after the last).
    int32_t shown_winner_ = kNoSeat;
    std::vector<const PlayerController*> winners_to_show_;
    bool zoom_requested_ = false;  // enableZoomCamera came before the cameras
    // Where the columns start, for resetTextDisplacement (the layout sets them).
    float col_1_start_x_ = 50, col_2_start_x_ = 300, col_start_y_ = -105;
};

}  // namespace riichi
