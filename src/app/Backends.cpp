#include "app/Backends.h"

#include "engine/animation/InstallAnimation.h"
#include "engine/tween/InstallTween.h"

namespace skraal::app {

bool installBackends(platform::Context& context, const CommandLine&, std::string&) {
    platform::installAnimation(context);
    platform::installTween(context);
    return true;
}

bool quitRequested(platform::Context&) {
    return false;
}

}  // namespace skraal::app
