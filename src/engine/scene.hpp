#pragma once
// The scene graph: named, tagged objects placed in a parent chain, each shown
// or hidden and drawn on a display layer, carrying behaviours that the scene
// updates once per frame. The scene also keeps the frame clock and the
// routine runner, so destroying an object can stop the routines it owns.
//
// Sections: Behaviour, SceneObject, Scene.
//
// Placement follows math3d.hpp: left-handed y-up space, Euler angles in
// degrees applied z, then x, then y. An object's world placement is its
// parent's world matrix times its own translation * rotation * scale.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/frame_clock.hpp"
#include "engine/math3d.hpp"
#include "engine/routine.hpp"

namespace engine {

class Scene;
class SceneObject;

// ---- Behaviour -----------------------------------------------------------------------

/// Per-frame code carried by a scene object, owned by it and destroyed with it. The
/// scene calls update() and later lateUpdate() once per frame while the object is shown
/// in the hierarchy and the behaviour is enabled.
class Behaviour {
  public:
    Behaviour() = default;
    virtual ~Behaviour() = default;
    Behaviour& operator=(const Behaviour&) = delete;

    virtual void update() {}
    virtual void lateUpdate() {}
    /// Whether the frame passes call this behaviour at all. One that only holds data
    /// (a material the renderer reads) answers false, and an object carrying only such
    /// behaviours costs the passes nothing.
    virtual bool stepped() const { return true; }
    /// A behaviour that travels with template copies answers a copy of itself (usually
    /// `std::make_unique<Mine>(*this)`); the default leaves it out of the copy.
    virtual std::unique_ptr<Behaviour> clone() const { return nullptr; }

    /// The object carrying it; set once it is added (not yet inside the constructor).
    SceneObject& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    /// Starts a routine owned by the carrying object: it stops when the object is destroyed.
    RoutineId startRoutine(Routine routine);

  protected:
    /// For clone(): copies the enabled flag; the copy belongs to no object yet.
    Behaviour(const Behaviour& o) : enabled_(o.enabled_) {}

  private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
};

// ---- SceneObject ---------------------------------------------------------------------

/// One node of the scene. Made, copied and destroyed only through its Scene, which owns
/// it; its address stays the same for its whole life.
class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Tags: an unordered set of words ("pd", "tile"); the list keeps adding order.
    bool hasTag(std::string_view tag) const;
    void addTag(std::string tag);
    /// Answers whether the tag was there.
    bool removeTag(std::string_view tag);
    const std::vector<std::string>& tags() const { return tags_; }

    // Hierarchy. Children keep the order they were added in (the drawing order).
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Null when `index` is out of range.
    SceneObject* child(int index) const;
    /// The first child of that name, going down through '/' ("Panel/Label"); null if none.
    SceneObject* findChild(std::string_view path) const;
    /// True when `ancestor` is this object's parent, or its parent's parent, and so on.
    bool isDescendantOf(const SceneObject& ancestor) const;
    /// Moves the object under `parent` (null: to the top level), as its last child. With
    /// `keep_world` the world position, rotation and scale stay as they were; without it
    /// the local values stay and the object moves with its new parent. Refused (logged,
    /// answers false) for a parent in another scene, the object itself or a descendant.
    bool setParent(SceneObject* parent, bool keep_world = true);
    /// Position among its siblings (or among the top-level objects), 0 first.
    int siblingIndex() const;
    /// Moves it among its siblings; an index past either end is clamped.
    void setSiblingIndex(int index);

    // Local placement, relative to the parent.
    const Vec3& localPosition() const { return local_position_; }
    void setLocalPosition(const Vec3& p) { local_position_ = p; }
    const Quat& localRotation() const { return local_rotation_; }
    void setLocalRotation(const Quat& q);
    /// Degrees, as last set; when last set as a rotation, derived from it in [0, 360).
    const Vec3& localEulerAngles() const { return local_euler_; }
    void setLocalEulerAngles(const Vec3& degrees);
    const Vec3& localScale() const { return local_scale_; }
    void setLocalScale(const Vec3& s) { local_scale_ = s; }

    // World placement, through the parent chain.
    Mat4 localMatrix() const { return Mat4::trs(local_position_, local_rotation_, local_scale_); }
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 worldPosition() const { return localToWorld().translationPart(); }
    void setWorldPosition(const Vec3& p);
    Quat worldRotation() const;
    void setWorldRotation(const Quat& q);
    Vec3 worldEulerAngles() const { return worldRotation().toEuler(); }
    /// The product of the scales up the chain; exact unless a parent with an uneven
    /// scale is rotated against its child.
    Vec3 lossyScale() const;
    Vec3 transformPoint(const Vec3& local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(const Vec3& world) const {
        return worldToLocal().transformPoint(world);
    }

    // Shown or hidden. A hidden object hides its whole subtree; its behaviours stop updating.
    bool activeSelf() const { return active_self_; }
    void setActive(bool active) { active_self_ = active; }
    /// Shown itself and every ancestor shown.
    bool activeInHierarchy() const;

    /// Display layer: which camera or UI pass draws it. Not inherited.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Behaviours, updated in the order they were added.
    template <class T, class... Args>
    T& addBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "a behaviour derives from Behaviour");
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *b;
        attachBehaviour(std::move(b));
        return added;
    }
    /// The first behaviour of type T (or derived from it); null if none.
    template <class T>
    T* getBehaviour() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    /// Starts a routine owned by this object: destroying the object stops it.
    RoutineId startRoutine(Routine routine);
    /// Stops the routines this object owns; answers how many.
    int stopRoutines();

  private:
    friend class Scene;
    SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
    void attachBehaviour(std::unique_ptr<Behaviour> b);
    std::vector<SceneObject*>& siblings();

    Scene* scene_;
    std::string name_;
    std::vector<std::string> tags_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_euler_;  // degrees; kept beside the rotation so set angles read back unchanged
    Vec3 local_scale_{1, 1, 1};
    bool active_self_ = true;
    bool destroying_ = false;  // being destroyed: out of the hierarchy, no longer found
    int layer_ = 0;
    uint64_t serial_ = 0;    // creation order within the scene
    bool enlisted_ = false;  // in the scene's acting_: some behaviour of it is stepped
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

// ---- Scene ---------------------------------------------------------------------------

class Scene {
  public:
    Scene();
    /// Stops every routine first (their frames may refer to objects), then frees the objects.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new empty object, shown, at the origin of `parent` (null: top level).
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    /// A deep copy of `original` (which may live in another scene, such as a scene of
    /// templates): name, tags, local placement, shown flag, layer, behaviours that clone
    /// themselves, and all children likewise. Placed under `parent` with the original's
    /// local placement.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    /// Destroys the object and its subtree, stopping the routines they own. Pointers to
    /// them go stale. During the scene's update pass the memory is freed when the pass
    /// ends, so a behaviour may destroy its own object and return.
    void destroy(SceneObject& object);
    /// Whether the object is alive in this scene (linear: for checks, not for loops).
    bool contains(const SceneObject* object) const;

    /// The first object of that name, in creation order, shown or hidden; null if none.
    SceneObject* find(std::string_view name) const;
    std::vector<SceneObject*> findAll(std::string_view name) const;
    /// Every object carrying the tag, in creation order, shown or hidden.
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;
    /// Calls `visit(SceneObject&)` for every live object with the tag, in creation order;
    /// nothing is allocated (the renderer walks the tiles this way every frame).
    template <class Visit>
    void forEachWithTag(std::string_view tag, Visit&& visit) const {
        for (const auto& o : objects_)
            if (o && !o->destroying_ && o->hasTag(tag)) visit(*o);
    }
    /// Top-level objects, in order.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    int objectCount() const;

    /// Calls update() on every enabled behaviour of every object shown in the hierarchy:
    /// objects in creation order, each object's behaviours in adding order. Objects made
    /// during the pass join on the next frame.
    void update();
    /// The same order, lateUpdate().
    void lateUpdate();

    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    RoutineRunner& routines() { return routines_; }

  private:
    friend class SceneObject;
    template <class Call>
    void runPass(Call call);
    SceneObject& copyTree(const SceneObject& original, SceneObject* parent);
    void freeDestroyed();

    FrameClock clock_;
    RoutineRunner routines_{clock_};
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<SceneObject*> roots_;
    std::vector<std::unique_ptr<SceneObject>> destroyed_;  // freed when no pass is running
    // The objects that carry stepped behaviours, in creation order: the passes walk
    // these alone, as most objects carry none or only data (materials).
    std::vector<SceneObject*> acting_;
    std::vector<size_t*> pass_cursors_;  // each running pass's place in acting_
    uint64_t next_serial_ = 0;
    int passes_ = 0;                // update passes in progress
    bool has_empty_slots_ = false;  // objects_ holds slots of destroyed objects
    bool tearing_down_ = false;
    /// Adds an object that got its first stepped behaviour to acting_, in creation order.
    void enlist(SceneObject* o);
};

}  // namespace engine
