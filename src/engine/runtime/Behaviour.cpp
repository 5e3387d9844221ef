/*
 * Passes a behaviour's enabled state and its routines on to the world's core, which does the work.
 * A routine started by name is looked up in the class registry and then started like one passed in
 * directly.
 */
#include "platform/Behaviour.h"

#include <string>

#include "engine/runtime/WorldCore.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace platform {

// The flag is stored before refresh is called, so the core finds the new value.
void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().core().refresh(*this);
}

RoutineHandle Behaviour::startRoutine(Routine routine, std::string_view name) {
    return world().core().sequences().start(*this, std::move(routine), std::string(name));
}

// An unregistered class and an unknown name end alike: an error in the log and an empty handle.
RoutineHandle Behaviour::startRoutine(std::string_view name) {
    const ClassInfo* info = Registry::instance().of(*this);
    auto found = info ? info->findRoutine(name) : std::nullopt;
    if (!found) {
        world().log().error("\"" + this->name() + "\" has no sequence named \"" + std::string(name) + "\"",
                            this);
        return {};
    }
    auto [declaring, routine] = *found;
    return startRoutine(routine->start(declaring->self(this)), name);
}

void Behaviour::stopRoutine(RoutineHandle handle) {
    world().core().sequences().stop(handle);
}
void Behaviour::stopRoutine(std::string_view name) {
    world().core().sequences().stop(*this, name);
}
void Behaviour::stopAllRoutines() {
    world().core().sequences().stopAll(*this);
}

SKRAAL_CLASS(Behaviour) {
    c.property("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
}

}  // namespace platform
