/*
 * Keeps a local pose relative to the parent and derives world values from it on demand. Position
 * and rotation are cached until touch() drops them for the whole subtree, while lossyScale() and
 * the matrix are worked out at each call. Setters for position and rotation call willMove() before
 * the change, so StepPoses can note the old pose, and touch() after it. Reparenting also tells the
 * world core when the object's active state changes.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <string>

#include "engine/runtime/WorldCore.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace platform {

void Transform::willMove() const {
    gameObject().world().core().stepPoses().willMove(*this);
}

// An unseen transform has only unseen descendants, so a second change before any read can stop
// here without walking the subtree again. Setting a position ten times in a row costs one walk.
void Transform::touch() {
    if (unseen_) return;
    unseen_ = true;
    ++version_;
    positionKnown_ = rotationKnown_ = false;
    noteChange();
    for (Transform* c : children_) c->touch();
}

// Clears the flag up the chain so that the next change of an ancestor travels down to this
// transform again. It can stop at the first ancestor already seen, because those above that one
// are seen too.
void Transform::seen() const {
    for (const Transform* t = this; t && t->unseen_; t = t->parent_) t->unseen_ = false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    const bool wasActive = gameObject().activeInHierarchy();
    // The world pose has to be read while the old parent is still linked. Reading it also clears
    // unseen_, so the touch() below is sure to reach the children.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->gameObject().hierarchyChanged();
    }
    // A pose recorded under the old parent cannot be interpolated with one under the new parent.
    gameObject().world().core().stepPoses().forget(*this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Quaternion parentRot = parent_ ? parent_->rotation() : Quaternion::identity();
        localRotation_ = Quaternion::inverse(parentRot) * worldRot;
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 the
        // world value 6 is kept, which avoids an infinite scale.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
    }
    touch();
    GameObject& object = gameObject();
    object.hierarchyChanged();
    // Moving between active and inactive parents has to wake, enable or disable the behaviours of
    // the whole subtree.
    if (object.activeInHierarchy() != wasActive) object.world().core().refreshTree(object);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Follows the first child with a matching name at each level and does not back up to try a
// namesake. Inactive children count as well. An empty path gives this transform itself, a missing
// part gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setLocalPosition(Vector3 p) {
    willMove();
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quaternion r) {
    willMove();
    localRotation_ = r.normalized();
    touch();
}
// No willMove() here, since StepPoses records position and rotation but not scale.
void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    if (!positionKnown_) {
        position_ = parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
        positionKnown_ = true;
        seen();
    }
    return position_;
}

void Transform::setPosition(Vector3 p) {
    willMove();
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touch();
}

Quaternion Transform::rotation() const {
    if (!rotationKnown_) {
        rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationKnown_ = true;
        seen();
    }
    return rotation_;
}

void Transform::setRotation(Quaternion r) {
    willMove();
    localRotation_ = (parent_ ? Quaternion::inverse(parent_->rotation()) * r : r).normalized();
    touch();
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion r) {
    setPosition(p);
    setRotation(r);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::scale(s, t->localScale_);
    return s;
}

void Transform::translate(Vector3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

// The offset from the point is turned and the object turns along with it: around (2,0,0), half a
// turn about the up axis takes (3,0,0) to (1,0,0).
void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

}  // namespace platform
