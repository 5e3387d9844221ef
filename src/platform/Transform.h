#pragma once
// Position, rotation and scale of a scene object in its parent's space; every scene object has one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

enum class Space { World, Self };

class Transform;

// A service's record of a transform it keeps a copy of (the physics' bodies and colliders).
struct TransformWatch {};

// The transforms a service watches that changed since it last looked: a watched transform joins the
// list at its first change (a move of it or a parent, a new parent or scale, a new layer of its object)
// and stays until the service takes it off, so the service visits only what changed. The transform
// holds the list itself, so noting a change reads nothing but the transform. A transform watched or
// taken off is seen, so the next move above it walks down to it and lists it.
class ChangedTransforms {
  public:
    void watch(Transform& transform, TransformWatch& record);
    // The transform is watched no more; if listed, its place on the list turns null.
    void unwatch(Transform& transform);
    // In the order of their first change.
    const std::vector<Transform*>& listed() const { return listed_; }
    bool empty() const { return listed_.empty(); }
    // Takes every listed transform off the list and hands it to `visit`, which must not watch or unwatch.
    template <class Visit>
    void takeAll(Visit visit);
    // Takes off the listed transforms that `keep` turns down.
    template <class Keep>
    void keepOnly(Keep keep);

  private:
    friend class Transform;
    static constexpr std::uint32_t kUnlisted = ~std::uint32_t{0};
    void note(Transform& transform);
    std::vector<Transform*> listed_;
    std::vector<Transform*> taken_;
};

class Transform final : public Component {
  public:
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when worldPositionStays (as far as the new parent allows).
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by relative path of names ("Arms/Camera").
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion r);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion r);
    void setPositionAndRotation(Vector3 p, Quaternion r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::lookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 transformPoint(Vector3 p) const { return localToWorldMatrix().multiplyPoint(p); }
    Vector3 inverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().multiplyPoint(p); }
    // Rotation only, unaffected by scale.
    Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(Vector3 d) const { return Quaternion::inverse(rotation()) * d; }
    // Rotation and scale.
    Vector3 transformVector(Vector3 v) const { return localToWorldMatrix().multiplyVector(v); }

    void translate(Vector3 delta, Space space = Space::Self);
    void rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void rotateAround(Vector3 point, Vector3 axis, float degrees);
    void lookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
    void lookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        lookAt(target.position(), worldUp);
    }

    // Bumped by every change to this transform or a parent; physics compares it to notice moved colliders.
    unsigned version() const {
        if (unseen_) seen();
        return version_;
    }
    // The record of the service watching this transform (one at most; null for none).
    TransformWatch* watch() const { return watch_; }
    // Whether its object's layer was set since the watcher last took it off the list.
    bool layerChangeNoted() const { return layerChanged_; }

  private:
    friend class ChangedTransforms;
    friend class GameObject;
    // Puts the transform on its watcher's list of changed ones.
    void noteChange() {
        if (watchList_ && listedAt_ == ChangedTransforms::kUnlisted) watchList_->note(*this);
    }
    void noteLayerChange() {
        if (!watchList_) return;
        layerChanged_ = true;
        noteChange();
    }
    friend class WorldCore;
    // Lets the frame note the pose a physics step starts from, for drawing between steps.
    void willMove() const;
    // Bumps the version of this transform and its descendants and forgets their world poses.
    void touch();
    // Someone looked at this transform's version or world pose: it and its parents are seen again.
    void seen() const;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned version_ = 0;
    std::uint32_t listedAt_ = ChangedTransforms::kUnlisted;
    bool layerChanged_ = false;
    ChangedTransforms* watchList_ = nullptr;
    TransformWatch* watch_ = nullptr;
    // The world position and rotation as last worked out; read many times a frame for each time they
    // change, and kept until this transform or a parent moves.
    mutable Vector3 position_{};
    mutable Quaternion rotation_{};
    mutable bool positionKnown_ = false;
    mutable bool rotationKnown_ = false;
    // Moved since anyone last read its version or world pose, and so is everything below it. Moving
    // it again changes nothing anyone could tell, so the walk down stops here: a rig moved several
    // times a frame walks its whole tree once.
    mutable bool unseen_ = false;
};

inline void ChangedTransforms::watch(Transform& transform, TransformWatch& record) {
    transform.watchList_ = this;
    transform.watch_ = &record;
    transform.seen();
}

inline void ChangedTransforms::unwatch(Transform& transform) {
    if (transform.listedAt_ != kUnlisted) listed_[transform.listedAt_] = nullptr;
    transform.listedAt_ = kUnlisted;
    transform.layerChanged_ = false;
    transform.watchList_ = nullptr;
    transform.watch_ = nullptr;
}

inline void ChangedTransforms::note(Transform& transform) {
    transform.listedAt_ = static_cast<std::uint32_t>(listed_.size());
    listed_.push_back(&transform);
}

template <class Visit>
void ChangedTransforms::takeAll(Visit visit) {
    taken_.swap(listed_);
    for (Transform* t : taken_) {
        if (!t) continue;
        t->listedAt_ = kUnlisted;
        t->seen();
        visit(*t);
        t->layerChanged_ = false;
    }
    taken_.clear();
}

template <class Keep>
void ChangedTransforms::keepOnly(Keep keep) {
    std::size_t kept = 0;
    for (Transform* t : listed_) {
        if (!t) continue;
        // A layer set meanwhile keeps the transform listed whatever `keep` says.
        if (keep(*t) || t->layerChanged_) {
            t->listedAt_ = static_cast<std::uint32_t>(kept);
            listed_[kept++] = t;
        } else {
            t->listedAt_ = kUnlisted;
            t->seen();
        }
    }
    listed_.resize(kept);
}

}  // namespace platform
