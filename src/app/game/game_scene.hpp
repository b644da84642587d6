#pragma once
// What the shell lends a scene, and what it asks of one. The shell runs one scene at a
// time, by index: 0 the main scene (menus and the table), 1 the tutorial scene.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/game/game_options.hpp"
#include "app/sound_effects.hpp"
#include "engine/ui/input_state.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace engine {
class GlRenderer;
class UiPass;
class Audio;
}  // namespace engine

namespace riichi {

class PersistentData;
class TileController;

struct ScenePlatform {
    engine::GlRenderer& renderer;
    engine::UiPass& ui_pass;
    engine::Audio& audio;
    SoundEffectController& sounds;
    engine::InputState& input;
    PersistentData& pd;
    const GameOptions& options;
    std::string version;
    /// Loads scene `level` (0 or 1) after this frame.
    std::function<void(int level)> load_scene;
    std::function<void()> quit;
    /// Loads the tutorial scene afresh with lesson `lesson` (0 .. 3) started in it.
    std::function<void(int lesson)> load_lesson;
    /// Puts a text on the system's clipboard; false where there is none.
    std::function<bool(const std::string& text)> copy_text;
    /// Hands a file to the player (the page's download on the web); unset where files are
    /// kept in a folder the player can open.
    std::function<bool(const std::string& file_name, const std::string& contents)> download =
        nullptr;
    /// The window's pixels per CSS pixel, set by the shell before each frame.
    float pixel_ratio = 1;
    /// How often the main scene has been made in this run: after the first (back from the
    /// tutorial) it opens at the main menu, not at the start screen.
    int main_scene_loads = 0;
};

class GameScene {
  public:
    virtual ~GameScene() = default;
    /// One frame: the UI takes the input, then the table and the presenters step.
    virtual void frame(double dt, int64_t frame_number, int width, int height) = 0;
    virtual void draw(int width, int height) = 0;
    virtual engine::ui::UiCanvas& canvas() = 0;
    virtual TileController& table() = 0;
    /// The seed the match under way (or the last one) was dealt from; none before one.
    virtual std::optional<uint64_t> matchSeed() const { return std::nullopt; }
    /// The developer overlay's camera buttons.
    virtual void panCamera() {}
    virtual void togglePortraitCameras() {}

    // ---- the test player -------------------------------------------------------------
    /// Where a player would tap next, in window pixels; none while there is nothing to do.
    virtual std::optional<engine::ui::Vec2> autoplayTarget() = 0;
    /// The milestone this frame shows, once each; empty otherwise.
    virtual std::string milestone() = 0;
    /// A key a player would press now ("escape"), or empty.
    virtual std::string autoplayKey() = 0;
    /// What a milestone's picture shows, measured, one "layout: ..." line each: the
    /// widgets and tiles that run past the screen's edges, the narrowest pond tile.
    virtual void printLayout() {}
};

}  // namespace riichi
