// The scene graph: placement through the parent chain, re-parenting, finding,
// showing and hiding, template copies, destruction and the update pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "vec_assert.hpp"

namespace engine {
namespace {

// ---- placement -----------------------------------------------------------------------

TEST(ScenePlacement, ComposesThroughTheParentChain) {
    Scene scene;
    SceneObject& root = scene.create("root");
    root.setLocalPosition({1, 2, 3});
    root.setLocalEulerAngles({0, 90, 0});
    root.setLocalScale({2, 2, 2});
    SceneObject& arm = scene.create("arm", &root);
    arm.setLocalPosition({1, 0, 0});
    arm.setLocalEulerAngles({90, 0, 0});
    SceneObject& hand = scene.create("hand", &arm);
    hand.setLocalPosition({0, 1, 0});

    // arm: (1,0,0) scaled by 2 -> (2,0,0), yawed 90 -> (0,0,-2), plus (1,2,3).
    EXPECT_TRUE(vecNear(arm.worldPosition(), {1, 2, 1}));
    // hand: (0,1,0) scaled by 2 -> (0,2,0); pitched 90 -> (0,0,2); yawed 90 -> (2,0,0).
    EXPECT_TRUE(vecNear(hand.worldPosition(), {3, 2, 1}));
    // The arm's pitch happens inside the root's yaw, which matches fromEuler with both angles:
    // pitch first, then yaw.
    EXPECT_TRUE(rotationNear(hand.worldRotation(), Quat::fromEuler({90, 90, 0})));
    // The root's 2 times 1 for the arm and 1 for the hand.
    EXPECT_TRUE(vecNear(hand.lossyScale(), {2, 2, 2}));
    // Points through the whole chain, and back.
    EXPECT_TRUE(vecNear(hand.transformPoint({0, 0, 1}), {3, 0, 1}));
    // (0,0,1) scaled by 2 is (0,0,2), pitched is (0,-2,0), which the yaw leaves alone; plus
    // (3,2,1) gives (3,0,1). The inverse undoes these steps in reverse order.
    EXPECT_TRUE(vecNear(hand.inverseTransformPoint({3, 0, 1}), {0, 0, 1}));

    // Moving the root carries the subtree; the children's local values stay.
    root.setLocalPosition({0, 0, 0});
    // The old position (3,2,1) less the root's shift of (1,2,3).
    EXPECT_TRUE(vecNear(hand.worldPosition(), {2, 0, -2}));
    EXPECT_TRUE(vecNear(hand.localPosition(), {0, 1, 0}));
}

TEST(ScenePlacement, EulerAnglesReadBackAsSetOrDerived) {
    Scene scene;
    SceneObject& o = scene.create("o");
    o.setLocalEulerAngles({-90, 400, 0});
    EXPECT_EQ(o.localEulerAngles(), (Vec3{-90, 400, 0}));  // unchanged, as set
    // A rotation set as a quaternion has no angles to hand back, so they are worked out from it:
    // -90 returns as 270, and a tolerance is needed.
    o.setLocalRotation(Quat::fromEuler({0, -90, 0}));
    EXPECT_TRUE(vecNear(o.localEulerAngles(), {0, 270, 0}, 1e-3f));
}

TEST(ScenePlacement, WorldSettersGoThroughTheParent) {
    Scene scene;
    SceneObject& parent = scene.create("parent");
    parent.setLocalPosition({5, 0, 0});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    SceneObject& o = scene.create("o", &parent);
    // Less the parent's position this is (0,0,4); undoing the yaw gives (-4,0,0), and dividing by
    // the scale of 2 gives the local (-2,0,0).
    o.setWorldPosition({5, 0, 4});
    EXPECT_TRUE(vecNear(o.localPosition(), {-2, 0, 0}));
    // Equal to the parent's own yaw, so nothing is left for the local rotation.
    o.setWorldRotation(Quat::fromEuler({0, 90, 0}));
    EXPECT_TRUE(rotationNear(o.localRotation(), Quat{}));
    EXPECT_TRUE(vecNear(o.worldEulerAngles(), {0, 90, 0}, 1e-3f));
}

TEST(SceneReparent, KeepWorldHoldsThePlacementAndOtherwiseTheLocalValues) {
    Scene scene;
    SceneObject& table = scene.create("table");
    table.setLocalPosition({1, 1, 1});
    table.setLocalEulerAngles({0, 90, 0});
    table.setLocalScale({2, 2, 2});
    SceneObject& tile = scene.create("tile");
    tile.setLocalPosition({5, 0, 0});
    tile.setLocalEulerAngles({0, 45, 0});

    // To hold the world placement the local values must cancel the table's: scale 1 / 2 = 0.5, and
    // yaw 45 - 90 = -45, read back as 315.
    ASSERT_TRUE(tile.setParent(&table, true));
    EXPECT_EQ(tile.parent(), &table);
    EXPECT_TRUE(vecNear(tile.worldPosition(), {5, 0, 0}));
    EXPECT_TRUE(rotationNear(tile.worldRotation(), Quat::fromEuler({0, 45, 0})));
    EXPECT_TRUE(vecNear(tile.lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(vecNear(tile.localScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(vecNear(tile.localEulerAngles(), {0, 315, 0}, 1e-3f));

    // Back to the top level, keeping the world placement: the original values return.
    ASSERT_TRUE(tile.setParent(nullptr, true));
    EXPECT_TRUE(vecNear(tile.localPosition(), {5, 0, 0}));
    EXPECT_TRUE(vecNear(tile.localScale(), {1, 1, 1}));

    // Without keep_world the local values stay and the tile moves with its parent.
    ASSERT_TRUE(tile.setParent(&table, false));
    EXPECT_TRUE(vecNear(tile.localPosition(), {5, 0, 0}));
    // (5,0,0) scaled by 2 is (10,0,0), yawed 90 is (0,0,-10), plus (1,1,1) gives (1,1,-9).
    EXPECT_TRUE(vecNear(tile.worldPosition(), {1, 1, -9}));
    EXPECT_EQ(table.children(), std::vector<SceneObject*>{&tile});
    // Gaining a parent also takes the tile off the list of roots, so it is not listed twice.
    EXPECT_EQ(scene.roots(), std::vector<SceneObject*>{&table});
}

TEST(SceneReparent, RefusesCyclesAndOtherScenes) {
    Scene scene, other;
    SceneObject& a = scene.create("a");
    SceneObject& b = scene.create("b", &a);
    SceneObject& c = scene.create("c", &b);
    SceneObject& stranger = other.create("stranger");
    LogCapture log;
    // c lies below b, which lies below a, so this would close a loop and cut the three off from
    // the roots. The next two calls try the object itself and an object of another scene.
    EXPECT_FALSE(a.setParent(&c));
    EXPECT_FALSE(a.setParent(&a));
    EXPECT_FALSE(a.setParent(&stranger));
    EXPECT_EQ(log.count("setParent refused"), 3u);
    // A refusal changes nothing: a stays a root and the chain below it is intact.
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    // The test goes up through b, not just to the direct parent.
    EXPECT_TRUE(c.isDescendantOf(a));
    EXPECT_FALSE(a.isDescendantOf(c));
}

TEST(SceneReparent, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    Scene scene;
    SceneObject& row = scene.create("row");
    SceneObject& t0 = scene.create("t0", &row);
    SceneObject& t1 = scene.create("t1", &row);
    SceneObject& t2 = scene.create("t2", &row);
    EXPECT_EQ(row.children(), (std::vector<SceneObject*>{&t0, &t1, &t2}));
    // The others close up behind the moved child and keep their order among themselves.
    t2.setSiblingIndex(0);
    EXPECT_EQ(row.children(), (std::vector<SceneObject*>{&t2, &t0, &t1}));
    // An index past the end means the last place.
    t2.setSiblingIndex(99);
    EXPECT_EQ(row.children(), (std::vector<SceneObject*>{&t0, &t1, &t2}));
    EXPECT_EQ(t1.siblingIndex(), 1);
    EXPECT_EQ(row.child(2), &t2);
    // Reading past the end gives null, unlike setting, which clamps.
    EXPECT_EQ(row.child(3), nullptr);
}

// ---- finding -------------------------------------------------------------------------

TEST(SceneFind, ByNameTagAndPath) {
    Scene scene;
    SceneObject& hand0 = scene.create("hand");
    // Names need not be unique: find answers the object made first and findAll gives both.
    SceneObject& hand1 = scene.create("hand");
    SceneObject& tile = scene.create("tile", &hand1);
    SceneObject& label = scene.create("label", &tile);
    tile.addTag("tile");
    tile.addTag("pd");
    tile.addTag("tile");  // a set: no duplicates
    hand0.addTag("pd");
    hand1.setActive(false);  // hidden objects are found too

    EXPECT_EQ(scene.find("hand"), &hand0);
    EXPECT_EQ(scene.findAll("hand"), (std::vector<SceneObject*>{&hand0, &hand1}));
    EXPECT_EQ(scene.find("nobody"), nullptr);
    EXPECT_EQ(scene.findWithTag("pd"), (std::vector<SceneObject*>{&hand0, &tile}));
    EXPECT_EQ(tile.tags(), (std::vector<std::string>{"tile", "pd"}));
    // The path starts at the children of the object asked, so its own name is left out.
    EXPECT_EQ(hand1.findChild("tile/label"), &label);
    EXPECT_EQ(hand1.findChild("tile/nope"), nullptr);
    // An empty path finds nothing, not the object itself.
    EXPECT_EQ(hand1.findChild(""), nullptr);

    // The result tells whether the tag was there, so a second removal answers false.
    EXPECT_TRUE(tile.removeTag("pd"));
    EXPECT_FALSE(tile.removeTag("pd"));
    EXPECT_EQ(scene.findWithTag("pd"), std::vector<SceneObject*>{&hand0});

    // Both lookups must forget the destroyed object: the name now leads to the second hand, and
    // the tag has no holder left because the tile lost it above.
    scene.destroy(hand0);
    EXPECT_EQ(scene.find("hand"), &hand1);
    EXPECT_TRUE(scene.findWithTag("pd").empty());
}

// ---- shown and hidden ----------------------------------------------------------------

TEST(SceneVisibility, HidingAParentHidesTheSubtree) {
    Scene scene;
    SceneObject& panel = scene.create("panel");
    SceneObject& button = scene.create("button", &panel);
    SceneObject& text = scene.create("text", &button);
    EXPECT_TRUE(text.activeInHierarchy());

    // activeSelf is an object's own switch and is not touched by its parents; activeInHierarchy
    // also needs every ancestor to be switched on.
    panel.setActive(false);
    EXPECT_TRUE(text.activeSelf());
    EXPECT_FALSE(text.activeInHierarchy());
    EXPECT_FALSE(button.activeInHierarchy());

    panel.setActive(true);
    // Hiding in the middle of the chain affects what is below it, not the panel above.
    button.setActive(false);
    EXPECT_TRUE(panel.activeInHierarchy());
    EXPECT_FALSE(text.activeInHierarchy());

    // A shown object moved under a hidden one is hidden by it.
    SceneObject& loose = scene.create("loose");
    loose.setParent(&button);
    EXPECT_TRUE(loose.activeSelf());
    EXPECT_FALSE(loose.activeInHierarchy());
}

// ---- behaviours and the update pass --------------------------------------------------

struct Recorder : Behaviour {
    Recorder(std::vector<std::string>& log_, std::string label_)
        : log(&log_), label(std::move(label_)) {}
    // Both passes write to one shared log, so a test can read the order of calls from it.
    void update() override { log->push_back(label); }
    void lateUpdate() override { log->push_back("late " + label); }
    // Copies the log pointer as well, so a cloned recorder writes to the same log as its original.
    // The template test below counts on that.
    std::unique_ptr<Behaviour> clone() const override { return std::make_unique<Recorder>(*this); }
    std::vector<std::string>* log;
    std::string label;
};

TEST(SceneUpdate, RunsInCreationOrderSkippingHiddenAndDisabled) {
    Scene scene;
    std::vector<std::string> log;
    SceneObject& a = scene.create("a");
    SceneObject& b = scene.create("b");
    SceneObject& c = scene.create("c", &b);
    SceneObject& d = scene.create("d");
    // Behaviours are added out of order on purpose: objects run in the order they were created,
    // and the behaviours of one object in the order they were added.
    c.addBehaviour<Recorder>(log, "c");
    a.addBehaviour<Recorder>(log, "a1");
    a.addBehaviour<Recorder>(log, "a2");
    b.addBehaviour<Recorder>(log, "b");
    Recorder& dr = d.addBehaviour<Recorder>(log, "d");
    EXPECT_EQ(&dr.object(), &d);
    EXPECT_EQ(d.getBehaviour<Recorder>(), &dr);
    a.setParent(&c);  // re-parenting leaves the order alone

    // The two passes are separate: each object finishes update before the first lateUpdate is
    // called.
    scene.update();
    scene.lateUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b", "c", "d", "late a1", "late a2",
                                             "late b", "late c", "late d"}));

    log.clear();
    b.setActive(false);  // hides b, c and a under c
    // d itself stays visible, so this covers a behaviour switched off on a shown object.
    dr.setEnabled(false);
    scene.update();
    EXPECT_TRUE(log.empty());
}

struct Spawner : Behaviour {
    explicit Spawner(std::vector<std::string>& log_) : log(&log_) {}
    void update() override {
        log->push_back("spawner");
        // Creates an object while the scene is walking its objects, so the pass has to cope with
        // its list growing.
        if (!spawned) object().scene().create("spawned").addBehaviour<Recorder>(*log, "new");
        spawned = true;
    }
    std::vector<std::string>* log;
    bool spawned = false;
};

// Destroys the target once, or its own object when the target is null.
struct Destroyer : Behaviour {
    explicit Destroyer(SceneObject* target_) : target(target_) {}
    void update() override {
        if (done) return;
        // Set before the call, since destroying its own object may take this behaviour with it and
        // no member may be used afterwards. It also keeps a later pass from using a target that is
        // gone.
        done = true;
        object().scene().destroy(target ? *target : object());
    }
    SceneObject* target;
    bool done = false;
};

TEST(SceneUpdate, ObjectsMadeOrDestroyedDuringThePass) {
    Scene scene;
    std::vector<std::string> log;
    scene.create("spawner").addBehaviour<Spawner>(log);
    SceneObject& doomed = scene.create("doomed");
    scene.create("killer").addBehaviour<Destroyer>(&doomed);
    SceneObject& self = scene.create("self");
    self.addBehaviour<Destroyer>(nullptr);  // destroys its own object, then returns
    self.addBehaviour<Recorder>(log, "after self");
    doomed.addBehaviour<Recorder>(log, "doomed");  // its slot comes before the killer's

    // Slots run as spawner, doomed, killer, self. The doomed object still logs because its turn
    // comes before the killer's, and "after self" is lost with its object.
    scene.update();
    // The new object joins next frame; the self-destroyed object's later behaviour is skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"spawner", "doomed"}));
    EXPECT_EQ(scene.find("doomed"), nullptr);
    EXPECT_EQ(scene.find("self"), nullptr);
    // Four were created and one was spawned; two were destroyed, which leaves the spawner, the
    // killer and the spawned object.
    EXPECT_EQ(scene.objectCount(), 3);

    log.clear();
    scene.update();
    EXPECT_EQ(log, (std::vector<std::string>{"spawner", "new"}));
}

// During its first update it gives a first behaviour to two objects, one created before its own
// and one after, so that a pass is changed on both sides of its current place.
struct Giver : Behaviour {
    Giver(std::vector<std::string>& log_, SceneObject& early_, SceneObject& late_)
        : log(&log_), early(&early_), late(&late_) {}
    void update() override {
        log->push_back("giver");
        if (given) return;
        given = true;
        early->addBehaviour<Recorder>(*log, "early");
        late->addBehaviour<Recorder>(*log, "late");
    }
    std::vector<std::string>* log;
    SceneObject* early;
    SceneObject* late;
    bool given = false;
};

// Data that the passes leave alone, though it has an update.
struct Unstepped : Recorder {
    using Recorder::Recorder;
    // Answering false keeps both passes away, so "data" must not appear in the log although its
    // object is shown and the behaviour enabled.
    bool stepped() const override { return false; }
};

TEST(SceneUpdate, AnObjectGivenItsFirstBehaviourDuringThePassKeepsItsPlace) {
    Scene scene;
    std::vector<std::string> log;
    SceneObject& early = scene.create("early");
    SceneObject& giver = scene.create("giver");
    SceneObject& late = scene.create("late");
    SceneObject& data = scene.create("data");
    data.addBehaviour<Unstepped>(log, "data");
    giver.addBehaviour<Giver>(log, early, late);

    scene.update();
    // The pass had gone by the earlier object; the later one is stepped at once.
    EXPECT_EQ(log, (std::vector<std::string>{"giver", "late"}));
    log.clear();
    // The early object now runs ahead of the giver: its place comes from when the object was
    // created, not from when it got a behaviour.
    scene.update();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "giver", "late"}));
}

// ---- template copies and destruction -------------------------------------------------

TEST(SceneInstantiate, DeepCopiesATemplateFromAnotherScene) {
    Scene templates;
    std::vector<std::string> log;
    SceneObject& tmpl = templates.create("TileRow");
    tmpl.addTag("row");
    tmpl.setLayer(5);
    tmpl.setLocalPosition({0, 1, 0});
    tmpl.setLocalEulerAngles({0, 0, 180});
    // The hidden state is copied too, so the copy starts hidden and has to be shown before it
    // updates.
    tmpl.setActive(false);
    tmpl.addBehaviour<Recorder>(log, "row");
    tmpl.addBehaviour<Behaviour>();  // does not clone: left out
    SceneObject& slot = templates.create("slot", &tmpl);
    templates.create("label", &slot).setLocalScale({3, 3, 3});
    templates.create("slot2", &tmpl);

    Scene scene;
    SceneObject& hud = scene.create("hud");
    hud.setLocalPosition({10, 0, 0});
    SceneObject& copy = scene.instantiate(tmpl, &hud);

    EXPECT_NE(&copy, &tmpl);
    EXPECT_EQ(&copy.scene(), &scene);
    EXPECT_EQ(copy.parent(), &hud);
    EXPECT_EQ(copy.name(), "TileRow");
    EXPECT_EQ(copy.tags(), std::vector<std::string>{"row"});
    EXPECT_EQ(copy.layer(), 5);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.localEulerAngles(), (Vec3{0, 0, 180}));
    EXPECT_TRUE(vecNear(copy.worldPosition(), {10, 1, 0}));  // local placement, new parent
    // The recorder was cloned; the plain Behaviour was left out.
    ASSERT_EQ(copy.behaviours().size(), 1u);
    // A clone is a copy of the template's behaviour, so its owner has to be set to the new object.
    EXPECT_EQ(&copy.behaviours()[0]->object(), &copy);
    ASSERT_EQ(copy.childCount(), 2);
    EXPECT_EQ(copy.child(0)->name(), "slot");
    EXPECT_EQ(copy.child(1)->name(), "slot2");
    SceneObject* label = copy.findChild("slot/label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->localScale(), (Vec3{3, 3, 3}));
    // The hud plus the four objects of the template: the row, slot, label and slot2.
    EXPECT_EQ(scene.objectCount(), 5);

    // The copy is its own: changing it leaves the template alone.
    label->setName("changed");
    copy.setActive(true);
    EXPECT_NE(tmpl.findChild("slot/label"), nullptr);
    EXPECT_FALSE(tmpl.activeSelf());
    // Shows that the cloned behaviour works in its new scene. A single "row" means the template's
    // own recorder was not stepped along with it.
    scene.update();
    EXPECT_EQ(log, std::vector<std::string>{"row"});
}

TEST(SceneInstantiate, CopyingIntoItsOwnSubtreeCopiesTheOriginalOnly) {
    Scene scene;
    SceneObject& a = scene.create("a");
    scene.create("b", &a);
    // The copy becomes a child of the object being copied. If the children were read after it was
    // attached, the copy would find itself among them and copying would not end.
    SceneObject& copy = scene.instantiate(a, &a);
    EXPECT_EQ(copy.parent(), &a);
    EXPECT_EQ(copy.childCount(), 1);
    // The original child and the copy; with the child inside the copy, that makes four objects in
    // the scene.
    EXPECT_EQ(a.childCount(), 2);
    EXPECT_EQ(scene.objectCount(), 4);
}

struct DestructionFlag : Behaviour {
    explicit DestructionFlag(int& count_) : count(&count_) {}
    // Shows that a behaviour is really freed along with its object, not just unlinked. The counter
    // must outlive the behaviour.
    ~DestructionFlag() override { ++*count; }
    int* count;
};

TEST(SceneDestroy, TakesTheSubtreeAndLeavesTheRest) {
    Scene scene;
    int destroyed = 0;
    SceneObject& table = scene.create("table");
    SceneObject& hand = scene.create("hand", &table);
    SceneObject& tile = scene.create("tile", &hand);
    SceneObject& other = scene.create("other", &table);
    hand.addBehaviour<DestructionFlag>(destroyed);
    tile.addBehaviour<DestructionFlag>(destroyed);

    scene.destroy(hand);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(table.children(), std::vector<SceneObject*>{&other});
    // The tile no longer exists, so the answer must come from comparing the pointer and not from
    // reading the object.
    EXPECT_FALSE(scene.contains(&tile));
    EXPECT_TRUE(scene.contains(&other));
    EXPECT_EQ(scene.objectCount(), 2);

    // The remaining child goes with the table, which empties the scene.
    scene.destroy(table);
    EXPECT_TRUE(scene.roots().empty());
    EXPECT_EQ(scene.objectCount(), 0);

    Scene elsewhere;
    SceneObject& stranger = elsewhere.create("stranger");
    LogCapture log;
    // A scene destroys just its own objects; one from elsewhere is refused with a log line and
    // stays alive in its own scene.
    scene.destroy(stranger);
    EXPECT_TRUE(log.contains("Destroy refused"));
    EXPECT_TRUE(elsewhere.contains(&stranger));
}

}  // namespace
}  // namespace engine
