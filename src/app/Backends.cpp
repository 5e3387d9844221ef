#include "app/Backends.h"

#include "engine/navigation/InstallNavigation.h"

namespace skraal::app {

bool installBackends(platform::Context& context, const CommandLine&, std::string&) {
    platform::installNavigation(context);
    return true;
}

bool quitRequested(platform::Context&) {
    return false;
}

}  // namespace skraal::app
