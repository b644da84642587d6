/*
 * Moves cameras and an explosion effect forward in chosen time steps and checks the state at the
 * points where it changes. The timed moves are stepped to just before or halfway to their end and
 * then onto it, while the hold and toggle controls are checked after each call. The cameras are
 * plain poses changed in place by the objects under test; only the particle test needs a scene
 * with a frame driver.
 */
#include "presentation/camera_moves.hpp"

#include <gtest/gtest.h>

#include "engine/frame_driver.hpp"
#include "engine/scene.hpp"
#include "presentation/effects.hpp"

namespace riichi {
namespace {

TEST(Translate, ReachesTheTablePoseTwoSecondsAfterTheToggleAndNarrowsTheShadows) {
    Translate tr;
    engine::CameraPose cam;
    tr.start(cam, true);
    EXPECT_EQ(cam.fov, 53);
    EXPECT_EQ(tr.shadow_distance, 60);
    tr.togglePosition(0);
    // update takes the time since the start, not a step. Frame 119 is at about 1.98 seconds, so
    // the move is still running.
    for (int f = 1; f <= 119; ++f) tr.update(cam, f / 60.0);
    EXPECT_TRUE(tr.animating);
    EXPECT_TRUE(tr.ambient_occlusion);
    tr.update(cam, 2.0);
    EXPECT_FALSE(tr.animating);
    EXPECT_FLOAT_EQ(cam.position.y, 26.1f);
    EXPECT_FLOAT_EQ(cam.fov, 35);
    EXPECT_FLOAT_EQ(tr.shadow_distance, 22);
}

TEST(CameraPan, NearViewAtOnceThenOutToTheOrthographicFarView) {
    CameraPan pan;
    pan.transitionTime = 0.5f;
    engine::CameraPose cam;
    pan.initiateTransition(cam);  // not at low: there at once, perspective
    EXPECT_FLOAT_EQ(cam.fov, 101.9f);
    EXPECT_FLOAT_EQ(cam.position.y, 24);
    // Here update takes the length of a step. Forty frames are about 0.67 seconds, longer than the
    // 0.5 second transition.
    for (int i = 0; i < 40; ++i) pan.update(cam, 1 / 60.0f);
    EXPECT_FALSE(pan.moving());
    pan.initiateTransition(cam);  // at low: toward high
    pan.update(cam, 0.25f);
    // Half of the 0.5 seconds gives half of the way: 24 + 59 * 0.5 = 53.5. The view stays in
    // perspective until the move ends.
    EXPECT_NEAR(cam.position.y, 24 + (83 - 24) * 0.5f, 1e-3f);
    EXPECT_EQ(cam.ortho_half_height, 0);
    pan.update(cam, 0.25f);
    EXPECT_FLOAT_EQ(cam.position.y, 83);
    EXPECT_FLOAT_EQ(cam.fov, 60);
    EXPECT_FLOAT_EQ(cam.ortho_half_height, 38.5f);
}

TEST(TouchZoomIn, HoldSwitchesViewAndTheCloseUpCameraDropsTheHand) {
    // Holding gives the view opposite to the default and letting go restores it, so both defaults
    // are tried.
    for (const bool default_ortho : {false, true}) {
        TouchZoomIn z;
        z.default_ortho = default_ortho;
        engine::CameraPose main, second;
        z.pointerDown(main, &second);
        EXPECT_EQ(main.ortho_half_height > 0, !default_ortho);
        // While held, the close-up camera never draws the hand; let go, it always does.
        EXPECT_FALSE(second.drawsLayer(engine::kCurrentHandLayer));
        z.pointerUp(main, &second);
        EXPECT_EQ(main.ortho_half_height > 0, default_ortho);
        EXPECT_TRUE(second.drawsLayer(engine::kCurrentHandLayer));
        EXPECT_TRUE(second.drawsLayer(engine::kDefaultLayer));
    }
}

TEST(PortraitCameraToggle, SwitchesBothCameras) {
    engine::CameraPose a, b;
    PortraitCameraToggle t;
    t.cameras = {&a, &b};
    t.togglePortraitCamera();
    EXPECT_FALSE(a.enabled || b.enabled || t.enabled);
    t.togglePortraitCamera();
    EXPECT_TRUE(a.enabled && b.enabled && t.enabled);
}

TEST(ParticleController, ShownForTheSystemsDurationThenHidden) {
    engine::Scene scene;
    engine::FrameDriver driver(scene);
    engine::Random random(3);
    ParticleController fx;
    // Half a second at 60 frames per second is 30 frames, with two either way allowed below.
    fx.explosion_ps.duration = 0.5f;
    scene.routines().start(fx.play(random));
    EXPECT_TRUE(fx.shown);
    EXPECT_EQ(fx.explosion_ps.particles().size(), 90u);
    int frames = 0;
    // The limit of 100 frames ends the loop if the effect is never hidden.
    while (fx.shown && frames < 100) {
        driver.step(1 / 60.0);
        fx.update(1 / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 2);
    for (const auto& p : fx.explosion_ps.particles()) EXPECT_GE(p.position.y, 0.05f);
}

}  // namespace
}  // namespace riichi
