#include "engine/physics/ReportReceivers.h"

#include <exception>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace skraal::engine {

void ReportReceivers::refresh(const platform::GameObject& object) {
    // Components are only appended while an object lives and removed at the end of a frame, and
    // instance ids are never reused: the same object, count and last component mean the same components.
    const auto& components = object.components();
    const platform::InstanceId last = components.empty() ? 0 : components.back()->instanceId();
    if (&object == object_ && components.size() == count_ && last == lastId_) return;
    object_ = &object;
    count_ = components.size();
    lastId_ = last;
    behaviours_ = object.getComponents<platform::Behaviour>();
}

template <class Arg>
void ReportReceivers::deliver(platform::GameObject& object, Report<Arg> report, Arg& arg) {
    if (!object.activeInHierarchy()) return;
    refresh(object);
    // By index: the list grows when a receiver adds a behaviour.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        platform::Behaviour& b = *behaviours_[i];
        if (!b.enabled() || b.isActiveAndEnabled()) {
            try {
                (b.*report)(arg);
            } catch (const std::exception& e) {
                object.world().log().error("physics report to \"" + object.name() + "\" failed: " + e.what(),
                                           &b);
            }
        }
        refresh(object);
    }
}

template void ReportReceivers::deliver(platform::GameObject&, Report<platform::Collider>,
                                       platform::Collider&);
template void ReportReceivers::deliver(platform::GameObject&, Report<const platform::Collision>,
                                       const platform::Collision&);
template void ReportReceivers::deliver(platform::GameObject&, Report<const platform::ControllerColliderHit>,
                                       const platform::ControllerColliderHit&);

}  // namespace skraal::engine
