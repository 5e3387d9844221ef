#include "app/Backends.h"

#include "engine/prefs/InstallPrefs.h"

namespace skraal::app {

bool installBackends(platform::Context& context, const CommandLine&, std::string&) {
    engine::installPrefs(context);
    return true;
}

bool quitRequested(platform::Context&) { return false; }

}  // namespace skraal::app
