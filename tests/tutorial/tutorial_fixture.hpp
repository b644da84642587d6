#pragma once
// The tutorial scene without a window: a real table and round screen on a canvas with
// fixed font measures, the camera mover, and the controller; a scripted learner taps the
// widgets through the canvas and the hand's tiles through the round screen's pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_driver.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/ui/input_state.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "presentation/camera_moves.hpp"
#include "presentation/ui_controller.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"
#include "tutorial/tutorial_controller.hpp"

namespace riichi::testing {

class TutorialFixture {
  public:
    explicit TutorialFixture(uint64_t seed = 7, engine::ui::Vec2 screen = {1920, 1080},
                             float pixel_ratio = 1)
        : canvas(screen, font) {
        canvas.setPixelRatio(pixel_ratio);
        ui = std::make_unique<UIController>(canvas.root(), scene.routines());
        settings.ANIMATION_TIME = 0;
        settings.FAST_WALL_BUILD = true;
        settings.ENABLE_TUTOR = true;
        TableSetup setup;
        setup.ui = ui.get();
        setup.pd = &settings;
        setup.seed = seed;
        setup.shuffle_tiles = false;
        setup.first_scene = false;
        tc = std::make_unique<TileController>(scene, setup);
        ui->attachTable(*tc);
        driver = std::make_unique<engine::FrameDriver>(scene);
        tc->attach(*driver);
        ui->attach(*driver);
        translate.journey_time = 0.5f;
        translate.start(camera, true);
        driver->addCallback(engine::FramePhase::SceneLateUpdate,
                            [this] { translate.update(camera, scene.clock().unscaledTime()); });
        TutorialController::Scene s{*tc,
                                    *ui,
                                    canvas.root(),
                                    screen,
                                    &translate,
                                    &camera,
                                    &input,
                                    [this](int level) { loaded_scene = level; },
                                    [this](int lesson) { loaded_lesson = lesson; }};
        tut = std::make_unique<TutorialController>(s);
        tut->start();
        canvas.layout();
    }
    ~TutorialFixture() {
        tut.reset();
        tc.reset();
        ui.reset();
    }

    engine::Scene scene;
    engine::ui::FixedFontMetrics font;
    engine::ui::UiCanvas canvas;
    TableSettings settings;
    std::unique_ptr<UIController> ui;
    std::unique_ptr<TileController> tc;
    std::unique_ptr<engine::FrameDriver> driver;
    engine::CameraPose camera;
    Translate translate;
    std::unique_ptr<TutorialController> tut;
    engine::InputState input;
    int64_t ui_frame = 0;
    int loaded_scene = -1, loaded_lesson = -1;

    PlayerHand& hand(int seat = 0) { return *tc->hands[static_cast<size_t>(seat)]; }
    int step() const { return tut->current_sub_tut; }
    /// The learner's concealed tiles as short names, in the hand's order.
    std::string concealed(int seat = 0) {
        std::string s;
        for (const MahjongTile* t : hand(seat).tiles) {
            if (!s.empty()) s.push_back(' ');
            s.append(t->toData().getShortName());
        }
        return s;
    }

    bool runUntil(const std::function<bool()>& pred, int max_frames = 20000) {
        return driver->runUntil(pred, max_frames);
    }
    /// Frames until the table has nothing left to do before the learner acts.
    void settle(int frames = 30) { driver->runFrames(frames); }

    engine::ui::Vec2 centre(const engine::ui::UiNode& n) {
        canvas.layout();
        return {n.rect().x + n.rect().w / 2, n.rect().y + n.rect().h / 2};
    }
    /// A tap through the canvas, pressed on one frame and released on the next; each half
    /// is followed by a frame of the table, as in the game.
    void tap(const engine::ui::UiNode& n) {
        const engine::ui::Vec2 at = centre(n);
        input.beginFrame();
        input.setPointerPosition(at);
        input.setButton(engine::PointerButton::Primary, true);
        canvas.update(input, ++ui_frame);
        driver->step();
        input.beginFrame();
        input.setButton(engine::PointerButton::Primary, false);
        canvas.update(input, ++ui_frame);
        driver->step();
    }
    bool shown(const engine::ui::UiNode* n) const { return n && n->shownInHierarchy(); }

    // ---- a learner that taps everything ----------------------------------------------
    /// On: before each thing a step asks for, the learner taps every control on screen
    /// once (but the asked one and the ways out of the lesson) and presses the back key.
    bool meddling = false;
    int meddled = 0;  // the taps it gave
    bool wayOut(const engine::ui::UiNode& n) const {
        return &n == tut->main_menu_button || &n == tut->next_tut_button ||
               n.name() == "leave_match_button" || n.name() == "main_menu_button" ||
               n.name() == "play_again_button";
    }
    void collectControls(engine::ui::UiNode& n, std::vector<engine::ui::Button*>& out) {
        if (!n.shownInHierarchy()) return;
        if (auto* b = dynamic_cast<engine::ui::Button*>(&n))
            if (b->interactableInHierarchy() && !wayOut(*b)) out.push_back(b);
        for (int i = 0; i < n.childCount(); ++i) collectControls(*n.child(i), out);
    }
    void meddle(const engine::ui::UiNode* asked) {
        if (!meddling) return;
        std::vector<const engine::ui::UiNode*> done;
        for (int round = 0; round < 40; ++round) {
            std::vector<engine::ui::Button*> now;
            collectControls(canvas.root(), now);
            engine::ui::Button* pick = nullptr;
            for (engine::ui::Button* b : now)
                if (b != asked && std::find(done.begin(), done.end(), b) == done.end()) {
                    pick = b;
                    break;
                }
            if (!pick) break;
            done.push_back(pick);
            tap(*pick);
            ++meddled;
            driver->runFrames(3);
        }
        // The back key, as the scene hands it to the table (it pauses); then a way back.
        tc->keys.escape = true;
        driver->runFrames(3);
        if (engine::ui::UiNode* resume = canvas.root().find("resume_button"); shown(resume))
            tap(*resume);
        driver->runFrames(3);
    }
    /// Taps what the step asks for (after the meddling, when it is on).
    void ask(const engine::ui::UiNode& n) {
        meddle(&n);
        tap(n);
    }
    bool nextShown() const { return shown(tut->next_button_go); }
    /// Presses Next as the learner would: it has to be there to be pressed.
    void pressNext() {
        ASSERT_TRUE(runUntil([&] {
            return nextShown() && tut->next_button->interactableInHierarchy();
        })) << "Next never came at step "
            << step();
        meddle(tut->next_button);
        ASSERT_TRUE(runUntil([&] {
            return nextShown() && tut->next_button->interactableInHierarchy();
        })) << "Next went away after the taps at step "
            << step();
        tap(*tut->next_button);
    }
    /// A tap on the learner's tile of this kind.
    void tapTile(const std::string& name) {
        MahjongTile* t = hand().mahjongTileDataToMahjongTile(MahjongTileData(name));
        ASSERT_NE(t, nullptr) << name << " not in " << concealed();
        if (meddling) {
            meddle(nullptr);
            t = hand().mahjongTileDataToMahjongTile(MahjongTileData(name));
            ASSERT_NE(t, nullptr) << name << " gone after the taps: " << concealed();
        }
        HumanPointer p;
        p.hovered_tile = t;
        p.position = {-100, -100};
        p.primary_pressed = p.primary_released = true;  // a tap within one frame
        ui->feedPointer(p);
        driver->step();
    }
    /// Waits for the learner's turn to discard.
    bool learnerToDiscard() {
        return runUntil([&] {
            return tc->view().current_turn == 0 &&
                   tc->view().state == TileController::TurnState::discard &&
                   !tc->view().is_animating;
        });
    }
    /// Waits for the step, then lets the table settle.
    void reach(int s) {
        ASSERT_TRUE(runUntil([&] { return step() >= s; }))
            << "stuck at step " << step() << " waiting for " << s << "; hand " << concealed();
        EXPECT_EQ(step(), s);
    }
    void tapButton(engine::ui::UiNode* b, const char* what) {
        ASSERT_TRUE(runUntil([&] { return shown(b) && b->interactableInHierarchy(); }))
            << what << " never offered at step " << step() << "; hand " << concealed();
        if (meddling) {
            meddle(b);
            ASSERT_TRUE(shown(b) && b->interactableInHierarchy())
                << what << " went away after the taps at step " << step();
        }
        tap(*b);
    }
};

}  // namespace riichi::testing
