/*
 * Turns the overlaps gathered during a step into enter, stay and exit messages. found() piles up
 * raw pairs; deliver() sorts them, merges them with the active pairs of the last delivery and
 * sends the resulting events from a separate list, while colliderRemoved() can end pairs even from
 * inside a receiver. The active list stays sorted by key, which the merge and findActive() both
 * depend on.
 */
#include "engine/physics/TriggerReports.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace skraal::engine {

// The smaller id fills the upper half, so argument order does not matter: ids 7 and 3 give (3 <<
// 32) | 7 either way.
std::uint64_t TriggerReports::key(const platform::Collider& a, const platform::Collider& b) {
    auto low = static_cast<std::uint32_t>(std::min(a.instanceId(), b.instanceId()));
    auto high = static_cast<std::uint32_t>(std::max(a.instanceId(), b.instanceId()));
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

void TriggerReports::found(platform::Collider& a, platform::Collider& b) {
    if (a.instanceId() < b.instanceId())
        found_.push_back({key(a, b), &a, &b, false, nullptr, nullptr});
    else
        found_.push_back({key(a, b), &b, &a, false, nullptr, nullptr});
}

// The result points into active_, so it holds only until that list changes, which a receiver may
// cause during a send.
TriggerReports::Pair* TriggerReports::findActive(std::uint64_t k) {
    auto it = std::lower_bound(active_.begin(), active_.end(), k,
                               [](const Pair& p, std::uint64_t v) { return p.key < v; });
    return it != active_.end() && it->key == k ? &*it : nullptr;
}

void TriggerReports::send(TriggerPhase phase, const Pair& pair) {
    PhysicsMessages::trigger(phase, *pair.a, *pair.receiversA, *pair.b);
    PhysicsMessages::trigger(phase, *pair.b, *pair.receiversB, *pair.a);
}

void TriggerReports::deliver() {
    auto byKey = [](const Pair& l, const Pair& r) { return l.key < r.key; };
    std::sort(found_.begin(), found_.end(), byKey);
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Pair& l, const Pair& r) { return l.key == r.key; }),
                 found_.end());

    events_.clear();
    next_.clear();
    // Both lists run by ascending key: with 2 and 5 active and 5 and 9 found, 2 exits, 5 stays and
    // 9 enters.
    auto old = active_.begin();
    for (Pair& now : found_) {
        for (; old != active_.end() && old->key < now.key; ++old)
            events_.push_back({TriggerPhase::Exit, *old});
        if (old != active_.end() && old->key == now.key) {
            // The old entry is carried over because it holds the receivers and the entered flag.
            next_.push_back(*old);
            events_.push_back({TriggerPhase::Stay, *old});
            ++old;
        } else {
            now.receiversA = &messages_.of(*now.a);
            now.receiversB = &messages_.of(*now.b);
            next_.push_back(now);
            events_.push_back({TriggerPhase::Enter, now});
        }
    }
    for (; old != active_.end(); ++old) events_.push_back({TriggerPhase::Exit, *old});
    active_.swap(next_);
    found_.clear();

    // Receivers may disable colliders (ending their pairs at once); such pairs are skipped here.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event event = events_[i];
        if (event.phase == TriggerPhase::Exit) {
            send(TriggerPhase::Exit, event.pair);
            continue;
        }
        Pair* live = findActive(event.pair.key);
        if (!live) continue;
        if (event.phase == TriggerPhase::Enter) {
            // Set before sending, so a receiver that removes one of the colliders still gets the
            // pair's exit from colliderRemoved().
            live->entered = true;
            send(TriggerPhase::Enter, event.pair);
        } else if (live->entered) {
            send(TriggerPhase::Stay, event.pair);
        }
    }
}

void TriggerReports::colliderRemoved(const platform::Collider& collider) {
    // Collect first: the exit receivers may remove further colliders.
    std::vector<Pair> ended;
    // A pair whose enter is still queued is dropped without an exit; deliver() then skips that
    // enter, as findActive() no longer finds the pair.
    std::erase_if(active_, [&](const Pair& p) {
        if (p.a != &collider && p.b != &collider) return false;
        if (p.entered) ended.push_back(p);
        return true;
    });
    for (const Pair& p : ended) send(TriggerPhase::Exit, p);
}

}  // namespace skraal::engine
