/*
 * Keeps a forest of objects linked by raw pointers and runs their behaviours in creation order.
 * objects_ owns the live objects, while roots_, children_ and acting_ merely point at them, so
 * each change of parent or lifetime has to keep those lists in step. Destruction goes in stages:
 * the subtree is marked, unhooked and its routines stopped, then ownership moves to destroyed_,
 * which is emptied once no pass is running. Passes walk acting_, which stays sorted by serial_ so
 * that they can tell objects made midway from older ones.
 */
#include "engine/scene.hpp"

#include <algorithm>

#include "engine/log.hpp"

namespace engine {

// ---- Behaviour -----------------------------------------------------------------------

RoutineId Behaviour::startRoutine(Routine routine) {
    if (!object_) {
        debugLog("Routine not started: the behaviour is not on an object yet");
        return 0;
    }
    return object_->startRoutine(std::move(routine));
}

// ---- SceneObject: tags and hierarchy -------------------------------------------------

SceneObject::~SceneObject() = default;

bool SceneObject::hasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

// Keeps each tag unique, so removeTag erases one entry at most.
void SceneObject::addTag(std::string tag) {
    if (!hasTag(tag)) tags_.push_back(std::move(tag));
}

bool SceneObject::removeTag(std::string_view tag) {
    return std::erase_if(tags_, [&](const std::string& t) { return t == tag; }) > 0;
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes one path part per turn: "Panel/Label" looks for "Panel" here, then "Label" among that
// object's children. It follows the first match and never backtracks, so a second "Panel" is not
// tried when the first has no "Label". An empty path gives null, and a trailing slash changes
// nothing.
SceneObject* SceneObject::findChild(std::string_view path) const {
    SceneObject* found = nullptr;
    const std::vector<SceneObject*>* level = &children_;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const auto it = std::find_if(level->begin(), level->end(),
                                     [&](const SceneObject* c) { return c->name_ == part; });
        if (it == level->end()) return nullptr;
        found = *it;
        level = &found->children_;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return found;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

// Chooses the list by parent_ at the moment of the call, so callers that change parent_ must mind
// which side of the assignment they call it on.
std::vector<SceneObject*>& SceneObject::siblings() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

bool SceneObject::setParent(SceneObject* parent, bool keep_world) {
    // Already there: the object keeps its place among its siblings and is not moved to the end.
    if (parent == parent_) return true;
    if (parent && parent->scene_ != scene_) {
        debugLog("setParent refused: '", name_, "' and '", parent->name_,
                 "' are in different scenes");
        return false;
    }
    // A cycle would make every walk up parent_ endless.
    if (parent && (parent == this || parent->isDescendantOf(*this))) {
        debugLog("setParent refused: '", name_, "' cannot go under itself or its descendant '",
                 parent->name_, "'");
        return false;
    }
    // A live object hung under a marked parent would be left pointing at freed memory.
    if (destroying_ || (parent && parent->destroying_)) return false;

    // Read before relinking, since all three are computed through the current parent_.
    const Vec3 world_position = worldPosition();
    const Quat world_rotation = worldRotation();
    const Vec3 world_scale = lossyScale();

    // The first siblings() call yields the old list and the second the new one, because parent_
    // changes in between.
    std::erase(siblings(), this);
    parent_ = parent;
    siblings().push_back(this);

    if (keep_world) {
        setWorldPosition(world_position);
        setWorldRotation(world_rotation);
        // Cancels the new parent's scale: a world scale of 2 under a parent scaled by 4 becomes a
        // local 0.5.
        local_scale_ = parent_ ? divideBy(world_scale, parent_->lossyScale()) : world_scale;
    }
    return true;
}

int SceneObject::siblingIndex() const {
    const std::vector<SceneObject*>& list = parent_ ? parent_->children_ : scene_->roots_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// The index counts positions with the object already taken out: in A, B, C, moving A to 1 gives B,
// A, C.
void SceneObject::setSiblingIndex(int index) {
    std::vector<SceneObject*>& list = siblings();
    std::erase(list, this);
    const auto at =
        static_cast<std::ptrdiff_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + at, this);
}

// ---- SceneObject: placement ----------------------------------------------------------

void SceneObject::setLocalRotation(const Quat& q) {
    local_rotation_ = q.normalized();
    local_euler_ = local_rotation_.toEuler();
}

void SceneObject::setLocalEulerAngles(const Vec3& degrees) {
    // Stored as given, so 370 reads back as 370 instead of being derived from the rotation.
    local_euler_ = degrees;
    local_rotation_ = Quat::fromEuler(degrees);
}

// Recomputed up the whole chain on each call; nothing is cached, so a moved ancestor takes effect
// at once.
Mat4 SceneObject::localToWorld() const {
    return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
}

void SceneObject::setWorldPosition(const Vec3& p) {
    local_position_ = parent_ ? parent_->worldToLocal().transformPoint(p) : p;
}

Quat SceneObject::worldRotation() const {
    return parent_ ? parent_->worldRotation() * local_rotation_ : local_rotation_;
}

void SceneObject::setWorldRotation(const Quat& q) {
    // Multiplying by the parent's inverse makes worldRotation() come out as q again. Going through
    // setLocalRotation also replaces the stored Euler angles.
    setLocalRotation(parent_ ? parent_->worldRotation().inverse() * q : q);
}

Vec3 SceneObject::lossyScale() const {
    return parent_ ? scaleBy(parent_->lossyScale(), local_scale_) : local_scale_;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_self_) return false;
    return true;
}

// ---- SceneObject: behaviours and routines --------------------------------------------

void SceneObject::attachBehaviour(std::unique_ptr<Behaviour> b) {
    b->object_ = this;
    // Asked before the move empties `b`. This answer alone decides enlisting; a behaviour that
    // first answers false does not enlist its object by changing its answer later.
    const bool stepped = b->stepped();
    behaviours_.push_back(std::move(b));
    if (stepped && !enlisted_) {
        enlisted_ = true;
        scene_->enlist(this);
    }
}

RoutineId SceneObject::startRoutine(Routine routine) {
    // Frame destructors run by destroy() may call this; a routine started then could outlast its
    // owner.
    if (destroying_) {
        debugLog("Routine not started: '", name_, "' is being destroyed");
        return 0;
    }
    return scene_->routines_.start(std::move(routine), this);
}

int SceneObject::stopRoutines() {
    return scene_->routines_.stopOwnedBy(this);
}

// ---- Scene ---------------------------------------------------------------------------

Scene::Scene() = default;

Scene::~Scene() {
    // Set first, so destructors that call destroy() during the clearing below leave the lists
    // alone.
    tearing_down_ = true;
    routines_.stopAll();
    acting_.clear();
    objects_.clear();
    destroyed_.clear();
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& o = *objects_.back();
    // Serials only grow, which keeps objects_ in serial order.
    o.serial_ = next_serial_++;
    // Listed as a root first because setParent takes the object out of its current list. If
    // setParent refuses, the object simply stays at the top level.
    roots_.push_back(&o);
    if (parent) o.setParent(parent, false);
    return o;
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    // Built at the top level and moved under the parent last, so that copying an object
    // into its own subtree never meets the copy while walking the original.
    SceneObject& copy = copyTree(original, nullptr);
    if (parent) copy.setParent(parent, false);
    return copy;
}

// Creates the object before its children, so a parent's serial is lower than its descendants' and
// it is updated ahead of them.
SceneObject& Scene::copyTree(const SceneObject& original, SceneObject* parent) {
    SceneObject& o = create(original.name_, parent);
    o.tags_ = original.tags_;
    o.local_position_ = original.local_position_;
    o.local_rotation_ = original.local_rotation_;
    o.local_euler_ = original.local_euler_;
    o.local_scale_ = original.local_scale_;
    o.active_self_ = original.active_self_;
    o.layer_ = original.layer_;
    for (const auto& b : original.behaviours_)
        if (std::unique_ptr<Behaviour> c = b->clone()) o.attachBehaviour(std::move(c));
    for (const SceneObject* c : original.children_) copyTree(*c, &o);
    return o;
}

void Scene::destroy(SceneObject& object) {
    if (tearing_down_ || object.destroying_) return;
    if (object.scene_ != this) {
        debugLog("Destroy refused: '", object.name_, "' belongs to another scene");
        return;
    }
    std::vector<SceneObject*> doomed{&object};
    // The list grows while it is walked, reaching every level of the subtree; an index survives
    // the reallocation.
    for (size_t i = 0; i < doomed.size(); ++i)
        for (SceneObject* c : doomed[i]->children_) doomed.push_back(c);
    // All are marked before any outside code runs, so a nested destroy() of one of them returns at
    // once.
    for (SceneObject* o : doomed) o->destroying_ = true;
    // Must precede clearing parent_, which siblings() reads. Links inside the subtree stay as they
    // are.
    std::erase(object.siblings(), &object);
    object.parent_ = nullptr;

    // Routines first: their frames may refer to these objects. A frame's destructors may
    // destroy further objects; each call takes what is marked by then.
    for (SceneObject* o : doomed) routines_.stopOwnedBy(o);

    // Slots are emptied, not erased, so lookups must skip nulls until freeDestroyed compacts the
    // list. A nested call may already have taken this call's objects.
    for (auto& slot : objects_)
        if (slot && slot->destroying_) {
            destroyed_.push_back(std::move(slot));
            has_empty_slots_ = true;
        }
    // During a pass, the behaviour now executing may belong to one of these objects, so freeing
    // waits.
    if (passes_ == 0) freeDestroyed();
}

void Scene::enlist(SceneObject* o) {
    const auto at =
        std::upper_bound(acting_.begin(), acting_.end(), o->serial_,
                         [](uint64_t serial, const SceneObject* a) { return serial < a->serial_; });
    // Taken before the insert, which can invalidate `at`. With a cursor at 2, an insert at 1 moves
    // the current object to 3 and the cursor follows, so it is not visited twice.
    const size_t index = static_cast<size_t>(at - acting_.begin());
    acting_.insert(at, o);
    // A running pass keeps its place: one that already went by this slot moves on by one.
    for (size_t* cursor : pass_cursors_)
        if (index <= *cursor) ++*cursor;
}

void Scene::freeDestroyed() {
    if (has_empty_slots_) {
        std::erase(objects_, nullptr);
        has_empty_slots_ = false;
    }
    // Behaviour destructors may destroy more objects, which land in destroyed_ anew.
    while (!destroyed_.empty()) {
        // Moved out so that nested destroy() calls append to destroyed_ and not to the vector
        // being cleared.
        std::vector<std::unique_ptr<SceneObject>> batch = std::move(destroyed_);
        destroyed_.clear();
        // Has to come before the batch is freed, as the test reads each object.
        std::erase_if(acting_, [](const SceneObject* o) { return o->destroying_; });
        batch.clear();
    }
}

// Compares addresses without reading `object`.
bool Scene::contains(const SceneObject* object) const {
    return object && std::any_of(objects_.begin(), objects_.end(), [&](const auto& o) {
               return o.get() == object && !o->destroying_;
           });
}

SceneObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && !o->destroying_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findAll(std::string_view name) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_)
        if (o && !o->destroying_ && o->name_ == name) found.push_back(o.get());
    return found;
}

std::vector<SceneObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_)
        if (o && !o->destroying_ && o->hasTag(tag)) found.push_back(o.get());
    return found;
}

// Counts instead of using size(), since slots may be empty during a pass.
int Scene::objectCount() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(),
                                          [](const auto& o) { return o && !o->destroying_; }));
}

template <class Call>
void Scene::runPass(Call call) {
    ++passes_;
    // By index, re-reading each slot: behaviours may create objects or give an object
    // its first behaviour (acting_ grows and may move; enlist keeps `i` in place) or
    // destroy them (they stay in acting_, marked, until the pass ends). Objects made
    // during the pass wait for the next one.
    const uint64_t made_before = next_serial_;
    size_t i = 0;
    pass_cursors_.push_back(&i);
    for (; i < acting_.size(); ++i) {
        SceneObject* o = acting_[i];
        // acting_ is sorted by serial, so the first new object means the rest are new too.
        if (o->serial_ >= made_before) break;
        for (size_t j = 0;; ++j) {
            // Checked again before each behaviour, because the previous one may have destroyed or
            // hidden the object or added another behaviour, which then runs in this same pass.
            if (o->destroying_ || j >= o->behaviours_.size() || !o->activeInHierarchy()) break;
            Behaviour& b = *o->behaviours_[j];
            if (b.enabled() && b.stepped()) call(b);
        }
    }
    pass_cursors_.pop_back();
    // Passes can nest; the outermost one frees.
    if (--passes_ == 0) freeDestroyed();
}

void Scene::update() {
    runPass([](Behaviour& b) { b.update(); });
}

// A separate pass with its own serial limit, so objects made during update() already take part.
void Scene::lateUpdate() {
    runPass([](Behaviour& b) { b.lateUpdate(); });
}

}  // namespace engine
