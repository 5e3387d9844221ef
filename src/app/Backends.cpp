#include "app/Backends.h"

#include "engine/physics/InstallPhysics.h"

namespace skraal::app {

bool installBackends(platform::Context& context, const CommandLine&, std::string&) {
    physics::installPhysics(context);
    return true;
}

bool quitRequested(platform::Context&) {
    return false;
}

}  // namespace skraal::app
