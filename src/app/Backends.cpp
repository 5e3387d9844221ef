#include "app/Backends.h"

#include "engine/render/InstallRender.h"
#include "engine/ui/InstallUi.h"

namespace skraal::app {

bool installBackends(platform::Context& context, const CommandLine&, std::string&) {
    engine::installRender(context);
    engine::installUi(context);
    return true;
}

bool quitRequested(platform::Context&) {
    return false;
}

}  // namespace skraal::app
