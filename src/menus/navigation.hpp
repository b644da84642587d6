#pragma once
// The small pieces the menus of both scenes are built from. Each piece is wired to
// controls of a scene (the scene decides which control calls which operation) and
// keeps plain pointers to them: a piece never owns a UI node, and the pieces that
// hook a node's pointer events or start a routine must not outlive that node or
// runner (their destructors unhook and stop).
//
//   MainMenu              shows or hides the main menu's buttons
//   MainMenuMouseover     the highlight bar beside the hovered menu item
//   LoadOnClick           a "loading" picture, then a scene load by index
//   MenuResetter          puts objects back in their first state when a menu opens
//   StartMenuInitializer  writes the version line
//   BootstrapEscBackout   the back key (Escape) presses a back button, once per arming
//   UIObjectToggler       objects shown and hidden together
//   MoveDebugMenu         a debug panel that slides in and out
//   PlayAnimOnKeyUp       an effect started by releasing the space key

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine.hpp"
#include "engine/ui/input_state.hpp"
#include "engine/ui/ui_node.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {
class Random;
}

namespace riichi {

class ParticleSystem;

/// Scene indices the game loads.
inline constexpr int kMainSceneIndex = 0;
inline constexpr int kTutorialSceneIndex = 1;

/// Loads a scene by index; the game supplies it.
using SceneLoader = std::function<void(int level)>;

// ---- MainMenu ------------------------------------------------------------------------

class MainMenu {
  public:
    std::vector<engine::ui::Button*> main_menu_buttons;
    bool main_menu_enabled = true;
    bool debug_menu_enabled = true;

    void enable_main_menu();
    void disable_main_menu();
    void enable_debug_menu() { debug_menu_enabled = true; }
    void disable_debug_menu() { debug_menu_enabled = false; }
};

// ---- MainMenuMouseover ---------------------------------------------------------------

/// Hooked to one menu item: while the pointer is over it, the shared highlight bar is
/// shown level with it.
class MainMenuMouseover {
  public:
    MainMenuMouseover(engine::ui::UiNode& item, engine::ui::UiNode* current_image);
    ~MainMenuMouseover();
    MainMenuMouseover(const MainMenuMouseover&) = delete;
    MainMenuMouseover& operator=(const MainMenuMouseover&) = delete;

    engine::ui::UiNode* current_image;

    void pointerEnter();
    void pointerLeave();

  private:
    engine::ui::UiNode& item_;
    engine::ui::HandlerList<const engine::ui::PointerEvent&>::Id enter_id_ = 0;
    engine::ui::HandlerList<const engine::ui::PointerEvent&>::Id leave_id_ = 0;
};

// ---- LoadOnClick ---------------------------------------------------------------------

/// Hooked to one control that loads a scene: the loading picture follows the pointer onto
/// the control, and a load shows it before handing over to the loader.
class LoadOnClick {
  public:
    LoadOnClick(engine::ui::UiNode& control, engine::ui::UiNode* loading_image, SceneLoader loader);
    ~LoadOnClick();
    LoadOnClick(const LoadOnClick&) = delete;
    LoadOnClick& operator=(const LoadOnClick&) = delete;

    engine::ui::UiNode* loadingImage;

    /// `level` as the loader takes it: kMainSceneIndex or kTutorialSceneIndex.
    void LoadScene(int level);
    void pointerEnter();

  private:
    engine::ui::UiNode& control_;
    SceneLoader loader_;
    engine::ui::HandlerList<const engine::ui::PointerEvent&>::Id enter_id_ = 0;
};

// ---- MenuResetter --------------------------------------------------------------------

class MenuResetter {
  public:
    std::vector<engine::ui::UiNode*> gos;
    std::vector<bool> initial_state;  // per entry of gos: shown

    /// Run each time the menu opens.
    void onEnable();

    /// Optional: the menu node whose opening runs onEnable. update() (once per frame)
    /// runs it on each frame the menu is found shown after it was not (the first update
    /// of a shown menu included).
    engine::ui::UiNode* menu = nullptr;
    void update();

  private:
    bool was_shown_ = false;
};

// ---- StartMenuInitializer ------------------------------------------------------------

class StartMenuInitializer {
  public:
    /// `version` as the application reports it, without the "v".
    StartMenuInitializer(engine::ui::Text* text, std::string version)
        : version_text(text), version_(std::move(version)) {}

    engine::ui::Text* version_text;

    /// Once, when every object of the scene exists.
    void start();

  private:
    std::string version_;
};

// ---- BootstrapEscBackout -------------------------------------------------------------

/// The back key on a menu: once armed, the next Escape press presses `back_button`, and
/// further presses do nothing until it is armed again.
class BootstrapEscBackout {
  public:
    BootstrapEscBackout(engine::ui::Button* back_button, const engine::InputState& input,
                        engine::RoutineRunner& runner);
    /// Stops a wait still running.
    ~BootstrapEscBackout();
    BootstrapEscBackout(const BootstrapEscBackout&) = delete;
    BootstrapEscBackout& operator=(const BootstrapEscBackout&) = delete;

    engine::ui::Button* back_button;

    /// Arms the back key. An Escape pressed on the frame of arming does not count (that
    /// press may be the one that led here), and arming again while armed keeps one wait,
    /// so one press never backs out of two menus.
    void startEscWaitUntil();
    /// Disarms it (its menu closed without the back key).
    void stopEscWait();
    bool waiting() const;

  private:
    engine::Routine escWait();

    const engine::InputState& input_;
    engine::RoutineRunner& runner_;
    engine::RoutineId wait_ = 0;
};

// ---- UIObjectToggler -----------------------------------------------------------------

class UIObjectToggler {
  public:
    std::vector<engine::ui::UiNode*> toggled_objects;
    bool enabled = false;  // the state given to the last object handled

    /// Flips each object on its own: hidden if shown in the hierarchy, else shown.
    void toggleObject();
    void disableObject();
    void enableObject();
};

// ---- MoveDebugMenu -------------------------------------------------------------------

class MoveDebugMenu {
  public:
    engine::ui::UiNode* debug_panel_position = nullptr;
    float pos_y_visible = 13;  // anchored y, pixels up
    float pos_y_hidden = 108;  // anchored y, pixels up
    bool hidden = false;

    void toggleDebugPanel();
};

// ---- PlayAnimOnKeyUp -----------------------------------------------------------------

/// An effect a piece can start and watch.
class ParticleEffect {
  public:
    virtual ~ParticleEffect() = default;
    /// Starts it from the beginning.
    virtual void play() = 0;
    /// Has run its course, or never started.
    virtual bool finished() const = 0;
};

/// The table's spark burst as a ParticleEffect; whoever draws it advances it.
class SparkEffect final : public ParticleEffect {
  public:
    SparkEffect(ParticleSystem& system, engine::Random& random)
        : system_(system), random_(random) {}
    void play() override;
    bool finished() const override;

  private:
    ParticleSystem& system_;
    engine::Random& random_;
};

class PlayAnimOnKeyUp {
  public:
    engine::ui::UiNode* mainProjectile = nullptr;
    ParticleEffect* mainParticleSystem = nullptr;

    /// Once per displayed frame. Releasing space shows the projectile and starts its
    /// effect (the effect plays when its object appears); once the effect has finished
    /// the projectile is hidden.
    void update(const engine::InputState& input);
};

}  // namespace riichi
