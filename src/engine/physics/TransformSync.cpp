#include "engine/physics/TransformSync.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletPhysics.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::engine {

namespace {

// The list of bodies runs by depth, then by joining; the list of colliders by joining.
constexpr int kOrderBits = 40;
std::uint64_t placeOf(const BodySlot& body) {
    return (static_cast<std::uint64_t>(body.depth) << kOrderBits) | body.order;
}

template <class Moved>
bool byPlace(const Moved& a, const Moved& b) {
    return a.place < b.place;
}

// A pass may move every bone of a crowd: the places are sorted a digit at a time (least significant
// first, digits every place shares skipped), so the cost per slot stays the same however many move.
// Places are unique, so the order is the one a comparison sort gives.
template <class Moved>
void sortByPlace(std::vector<Moved>& moved, std::vector<Moved>& spare) {
    constexpr std::size_t kFew = 64;
    if (moved.size() < kFew) {
        std::sort(moved.begin(), moved.end(), byPlace<Moved>);
        return;
    }
    constexpr int kDigitBits = 8;
    constexpr std::uint64_t kDigitMask = (std::uint64_t{1} << kDigitBits) - 1;
    std::uint64_t differing = 0;
    for (const Moved& m : moved) differing |= m.place ^ moved.front().place;
    spare.resize(moved.size());
    std::array<std::size_t, kDigitMask + 1> starts;
    for (int shift = 0; shift < 64; shift += kDigitBits) {
        if (!((differing >> shift) & kDigitMask)) continue;
        starts.fill(0);
        for (const Moved& m : moved) ++starts[(m.place >> shift) & kDigitMask];
        std::size_t at = 0;
        for (std::size_t& start : starts) at += std::exchange(start, at);
        for (const Moved& m : moved) spare[starts[(m.place >> shift) & kDigitMask]++] = m;
        moved.swap(spare);
    }
}

}  // namespace

SyncWatch& TransformSync::watchOf(platform::Transform& transform) {
    if (platform::TransformWatch* known = transform.watch()) return static_cast<SyncWatch&>(*known);
    auto& watch = *watches_.emplace_back(std::make_unique<SyncWatch>());
    watch.index = watches_.size() - 1;
    changed_.watch(transform, watch);
    return watch;
}

void TransformSync::watch(BodySlot& body) {
    SyncWatch& watch = watchOf(*body.transform);
    watch.body = &body;
    body.watch = &watch;
}

void TransformSync::watch(ColliderSlot& collider) {
    SyncWatch& watch = watchOf(collider.collider->transform());
    watch.colliders.push_back(&collider);
    collider.watch = &watch;
}

void TransformSync::unwatch(BodySlot& body) {
    setSimulated(body, false);
    std::erase_if(targets_, [&](const Moved<BodySlot>& m) { return m.slot == &body; });
    SyncWatch& watch = *body.watch;
    body.watch = nullptr;
    watch.body = nullptr;
    release(*body.transform, watch);
}

void TransformSync::unwatch(ColliderSlot& collider) {
    SyncWatch& watch = *collider.watch;
    collider.watch = nullptr;
    std::erase(watch.colliders, &collider);
    if (passing_)
        for (Moved<ColliderSlot>& m : movedColliders_)
            if (m.slot == &collider) m.slot = nullptr;
    release(collider.collider->transform(), watch);
}

void TransformSync::setSimulated(BodySlot& body, bool simulated) {
    const Moved<BodySlot> entry{placeOf(body), &body};
    const auto at = std::lower_bound(simulated_.begin(), simulated_.end(), entry, byPlace<Moved<BodySlot>>);
    const bool listed = at != simulated_.end() && at->slot == &body;
    if (simulated && !listed) simulated_.insert(at, entry);
    if (!simulated && listed) simulated_.erase(at);
}

void TransformSync::targeted(BodySlot& body) {
    if (!body.hasKinematicTarget) targets_.push_back({placeOf(body), &body});
    body.hasKinematicTarget = true;
}

void TransformSync::release(platform::Transform& transform, SyncWatch& watch) {
    if (watch.body || !watch.colliders.empty()) return;
    changed_.unwatch(transform);
    const std::size_t at = watch.index;
    watches_[at].swap(watches_.back());
    watches_[at]->index = at;
    watches_.pop_back();
}

void TransformSync::collectChanged() {
    changed_.takeAll([this](const platform::Transform& t) {
        const auto& watch = static_cast<const SyncWatch&>(*t.watch());
        const unsigned version = t.version();
        if (BodySlot* b = watch.body; b && b->seenVersion != version) {
            b->seenVersion = version;
            movedBodies_.push_back({placeOf(*b), b->body.get(), bodyPoses_.size()});
            bodyPoses_.push_back(b->simulatedPose(bodyPose(*b, &poses_)));
        }
        for (ColliderSlot* c : watch.colliders) {
            // The object is read only when its layer was set: most passes see moves alone.
            const bool sameLayer = !t.layerChangeNoted() || c->gameObject->layer() == c->layer;
            if (c->seenVersion == version && sameLayer) continue;
            // A part on its body's own transform that kept its parent, layer and scale only rides along.
            if (c->inCompound() && &t == c->body->transform && t.parent() == c->seenParent && sameLayer &&
                t.lossyScale() == c->builtScale) {
                c->seenVersion = version;
                continue;
            }
            movedColliders_.push_back({c->order, c});
        }
    });
    sortByPlace(movedBodies_, spareBodies_);
    sortByPlace(movedColliders_, spareColliders_);
}

void TransformSync::toSimulation() {
    if (changed_.empty()) return;
    poses_.clear();
    collectChanged();
    bodiesToSimulation();
    collidersToSimulation();
}

void TransformSync::bodiesToSimulation() {
    for (const MovedBody& m : movedBodies_) {
        const btTransform& pose = bodyPoses_[m.pose];
        btRigidBody& body = *m.body;
        body.setWorldTransform(pose);
        // A kinematic body travels to its new pose during the step; a dynamic one is placed there.
        if (!body.isKinematicObject()) {
            body.setInterpolationWorldTransform(pose);
            body.updateInertiaTensor();
            body.activate(true);
        }
        world_.updateSingleAabb(&body);
    }
    movedBodies_.clear();
    bodyPoses_.clear();
}

void TransformSync::collidersToSimulation() {
    // Rebuilding a collider may report exits, whose receivers may remove other colliders of the pass.
    passing_ = true;
    for (std::size_t i = 0; i < movedColliders_.size(); ++i) {
        if (!movedColliders_[i].slot) continue;
        ColliderSlot& s = *movedColliders_[i].slot;
        const platform::Transform& t = *s.transform;
        if (t.parent() != s.seenParent) {
            physics_.rehome(s);
            continue;
        }
        if (t.lossyScale() != s.builtScale || s.gameObject->layer() != s.layer) {
            physics_.rebuildCollider(*s.collider);
            continue;
        }
        s.seenVersion = t.version();
        if (s.object) {
            const btTransform pose = colliderPose(s, &poses_);
            s.object->setWorldTransform(pose);
            s.object->setInterpolationWorldTransform(pose);
            world_.updateSingleAabb(s.object.get());
        } else if (s.body && &t != s.body->transform) {
            // A part below its body moved relative to it.
            const btTransform local =
                s.body->simulatedPose(bodyPose(*s.body, &poses_)).inverse() * colliderPose(s, &poses_);
            s.body->compound->updateChildTransform(s.childIndex, local, true);
        }
    }
    passing_ = false;
    movedColliders_.clear();
}

void TransformSync::writeBack(BodySlot& b) {
    b.hasKinematicTarget = false;
    const btTransform pose = b.objectPose();
    platform::Transform& t = *b.transform;
    // Most moving bodies do not turn: a turn unchanged since the last write, on a transform nothing
    // touched since, would convert to the very rotation the transform already holds.
    if (b.rotationWritten && t.version() == b.writtenVersion && pose.getBasis() == b.writtenBasis) {
        t.setPosition(fromBullet(pose.getOrigin()));
    } else {
        t.setPositionAndRotation(fromBullet(pose.getOrigin()), fromBullet(pose.getRotation()));
        b.writtenBasis = pose.getBasis();
        b.rotationWritten = true;
    }
    b.writtenVersion = t.version();
}

void TransformSync::fromSimulation() {
    const std::vector<Moved<BodySlot>>* writers = &simulated_;
    if (!targets_.empty()) {
        sortByPlace(targets_, writers_);
        writers_.clear();
        std::merge(simulated_.begin(), simulated_.end(), targets_.begin(), targets_.end(),
                   std::back_inserter(writers_), byPlace<Moved<BodySlot>>);
        writers_.erase(
            std::unique(writers_.begin(), writers_.end(),
                        [](const Moved<BodySlot>& a, const Moved<BodySlot>& b) { return a.slot == b.slot; }),
            writers_.end());
        targets_.clear();
        writers = &writers_;
    }
    for (const Moved<BodySlot>& m : *writers) {
        BodySlot& b = *m.slot;
        if (b.hasKinematicTarget || b.body->isActive()) writeBack(b);
    }
    // After all writes: a parent's write also moves its children, so bodies and the parts of their
    // shapes are where their transforms are now. What the writes moved is what is listed; a collider
    // with a collision object of its own (a trigger on a body) still has to follow at the next pass.
    changed_.keepOnly([](const platform::Transform& t) {
        const auto& watch = static_cast<const SyncWatch&>(*t.watch());
        const unsigned version = t.version();
        if (watch.body) watch.body->seenVersion = version;
        bool follows = false;
        for (ColliderSlot* c : watch.colliders) {
            if (c->inCompound())
                c->seenVersion = version;
            else
                follows = follows || c->seenVersion != version;
        }
        return follows;
    });
}

}  // namespace skraal::engine
