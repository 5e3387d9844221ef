/*
 * Turns the dispatcher's contact manifolds into trigger and collision messages. deliver() first
 * reads all manifolds, gathering trigger overlaps in triggers_ and new collisions in a local list,
 * and only then sends anything, because receivers may remove colliders while messages go out.
 * touching_ carries the touching pairs from one step to the next, which is how a new contact is
 * told from a lasting one.
 */
#include "engine/physics/ContactReports.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/SimulationSlots.h"
#include "platform/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::engine {

using platform::Collider;
using platform::Vector3;

namespace {

// Bodies give the velocity saved before the step, since the current one already contains the
// solver's response to the contact. A collider with neither a body nor a character controller
// counts as still.
Vector3 velocityOf(const ColliderSlot& s) {
    if (s.body) return s.body->velocityBeforeStep;
    if (auto* mover = dynamic_cast<const platform::CharacterController*>(s.collider))
        return mover->velocity();
    return {};
}

platform::Collision describe(ColliderSlot& other, Vector3 relativeVelocity) {
    platform::Collision c;
    c.collider = other.collider;
    c.rigidbody = other.body ? other.body->rigidbody : nullptr;
    c.gameObject = &other.collider->gameObject();
    c.transform = c.rigidbody ? &c.rigidbody->transform() : &other.collider->transform();
    c.relativeVelocity = relativeVelocity;
    return c;
}

}  // namespace

void ContactReports::deliver() {
    struct Started {
        platform::Collision forA;
        platform::Collision forB;
        Collider* a;
        Collider* b;
    };
    messages_.dropForgotten();
    std::vector<Started> started;
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        const int contacts = m->getNumContacts();
        if (contacts == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        const btManifoldPoint& first = m->getContactPoint(0);
        // The contact point's index is passed along with the object to find the collider. Only the
        // first point is asked, so the whole manifold is credited to that one pair.
        ColliderSlot* a = slotOf(*oa, first.m_index0);
        ColliderSlot* b = slotOf(*ob, first.m_index1);
        if (!a || !b) continue;
        if ((oa->getUserIndex() | ob->getUserIndex()) & kTriggerBit) {
            // Bullet keeps contact points for shapes that are near but still apart, with a
            // positive distance. One point with a negative distance is enough to count as an
            // overlap.
            for (int j = 0; j < contacts; ++j)
                if (m->getContactPoint(j).getDistance() < 0) {
                    triggers_.found(*a->collider, *b->collider);
                    break;
                }
            continue;
        }
        const std::uint64_t key = TriggerReports::key(*a->collider, *b->collider);
        // Noted before the check below, so that a lasting contact stays in the list for the next
        // step.
        touchingFound_.push_back(key);
        if (std::binary_search(touching_.begin(), touching_.end(), key)) continue;
        const Vector3 va = velocityOf(*a), vb = velocityOf(*b);
        // Each side gets the other's velocity relative to its own: with a at 3 and b at -1 along
        // x, a is told -4 and b is told 4.
        Started s{describe(*b, vb - va), describe(*a, va - vb), a->collider, b->collider};
        for (int j = 0; j < contacts; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            const Vector3 point = fromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            const Vector3 towardsA = fromBullet(p.m_normalWorldOnB);
            s.forA.contacts.push_back({point, towardsA, a->collider, b->collider, p.getDistance()});
            s.forB.contacts.push_back({point, -towardsA, b->collider, a->collider, p.getDistance()});
        }
        started.push_back(std::move(s));
    }
    // Sorted because the next step looks pairs up by binary search. The swap comes before any
    // message is sent, so a colliderRemoved() call from a receiver erases from the list that the
    // next step will read.
    std::sort(touchingFound_.begin(), touchingFound_.end());
    touchingFound_.erase(std::unique(touchingFound_.begin(), touchingFound_.end()), touchingFound_.end());
    touching_.swap(touchingFound_);
    touchingFound_.clear();

    triggers_.deliver();
    for (const Started& s : started) {
        // A receiver may have taken either collider out of the simulation.
        if (!BulletPhysics::simulates(*s.a) || !BulletPhysics::simulates(*s.b)) continue;
        messages_.collision(*s.a, s.forA);
        // Checked again, because the receivers of the message just sent may have removed b.
        if (BulletPhysics::simulates(*s.b)) messages_.collision(*s.b, s.forB);
    }
}

void ContactReports::colliderRemoved(const Collider& collider) {
    triggers_.colliderRemoved(collider);
    messages_.forget(collider);
    const platform::InstanceId id = collider.instanceId();
    // A key packs two ids of 32 bits, and the removed collider may be in either half. Erasing
    // keeps the order that the binary search relies on.
    std::erase_if(touching_, [id](std::uint64_t key) {
        return static_cast<platform::InstanceId>(key >> 32) == id ||
               static_cast<platform::InstanceId>(key & 0xffffffffu) == id;
    });
}

}  // namespace skraal::engine
