#pragma once
// Position, rotation and scale of a scene object in its parent's space; every scene object has one.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

enum class Space { World, Self };

// A service's note on a transform it keeps a copy of (the physics keeps its bodies' and colliders'):
// the first change to the transform, to a parent or to its object's layer after the service last looked
// puts the note on the service's list, so the service visits only what changed.
struct TransformWatch {
    std::vector<TransformWatch*>* changed = nullptr;
    bool listed = false;
    void note() {
        if (listed) return;
        listed = true;
        changed->push_back(this);
    }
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

    // Bumped by every change to this transform; physics compares it to notice moved colliders.
    unsigned version() const { return version_; }
    // The one watch this transform reports its changes to (null for none).
    TransformWatch* watch() const { return watch_; }
    void setWatch(TransformWatch* watch) { watch_ = watch; }

  private:
    friend class GameObject;
    friend class WorldCore;
    // Lets the frame note the pose a physics step starts from, for drawing between steps.
    void willMove() const;
    // Bumps the version of this transform and its descendants and forgets their world poses.
    void touch();
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned version_ = 0;
    TransformWatch* watch_ = nullptr;
    // The world position and rotation as last worked out; read many times a frame for each time they
    // change, and kept until this transform or a parent moves.
    mutable Vector3 position_{};
    mutable Quaternion rotation_{};
    mutable bool positionKnown_ = false;
    mutable bool rotationKnown_ = false;
};

}  // namespace platform
