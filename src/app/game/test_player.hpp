#pragma once
// The main scene's test player (--autoplay): what a player would tap or press next to
// get through the menus and a match, read off the screens as they stand (shown buttons,
// the hand's tiles), and the milestones the end-to-end tests take pictures of. It only
// reads the scene; the scene tells it of the few things it counts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/game/game_options.hpp"
#include "app/game/main_screens.hpp"
#include "app/game/table_view.hpp"
#include "engine/ui/ui_node.hpp"
#include "presentation/camera_moves.hpp"

namespace riichi {

class ScreenNavigator;
class UIController;
class TileController;
class FirstLaunchController;

class MainTestPlayer {
  public:
    /// What it reads: the scene's members, lent for the scene's lifetime.
    struct View {
        const GameOptions& options;
        const ScreenNavigator& screens;
        UIController& round;
        TileController& table;
        const TableCameras& cameras;
        const Translate& translate;
        engine::ui::UiNode& root;
        const std::unique_ptr<FirstLaunchController>& first_launch;  // built again on a resize
        const int& width;
        const int& height;
    };
    explicit MainTestPlayer(const View& view) : v_(view) {}

    /// Where a player would tap next (a button or a hand tile), in window pixels; none
    /// while there is nothing to do.
    std::optional<engine::ui::Vec2> target();
    /// A key a player would press now ("escape"), or empty.
    std::string key();
    /// The milestone this frame shows, once each; empty otherwise.
    std::string milestone();
    /// The round screen's widgets and tiles that run past the screen's edges, and the
    /// narrowest pond tile, one "layout: ..." line each.
    void printLayout();

    // What the scene tells it.
    void matchStarted() { human_discards_ = 0; }
    void humanTappedDiscard() { ++human_discards_; }
    void replayMoved() { ++replay_moves_; }

  private:
    ScreenId shownScreen() const;
    std::optional<engine::ui::Vec2> project(const engine::SceneObject& o) const;
    static std::optional<engine::ui::Vec2> centreOf(const engine::ui::UiNode* node);
    static bool shown(const engine::ui::UiNode* node);
    /// The visit of the history and the statistics after the match.
    bool recordsTour();

    View v_;
    std::unordered_map<std::string, bool> milestones_seen_;
    int human_discards_ = 0;
    int tour_step_ = 0;  // the tour of the menus: 0 extras, 1 options, 2 play
    bool took_call_ = false;
    bool expanded_row_ = false;
    bool pressed_back_ = false;
    int end_round_frames_ = 0;                  // frames the winner's page has been shown
    bool exported_ = false;                     // a history row's EXPORT was pressed
    int replay_steps_ = 0;                      // the taps on its replay's controls
    int replay_moves_ = 0;                      // the replay's moves seen (its opening the first)
    static constexpr int kReplayMidSteps = 24;  // steps on into the round for its picture
};

}  // namespace riichi
