#include "app/Backends.h"

#include "engine/animation/InstallAnimation.h"
#include "engine/prefs/InstallPrefs.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Window.h"
#include "engine/tween/InstallTween.h"
#include "engine/ui/InstallUi.h"
#include "engine/navigation/InstallNavigation.h"

namespace skraal::app {

std::unique_ptr<engine::Window> openWindow(const CommandLine& line, std::string& error) {
    bool needed = !line.screenshot.empty();
    if (line.headless && !needed) return nullptr;
    std::string why;
    auto window = engine::Window::open("Skraal", 1280, 720, why);
    if (!window && needed) error = "a screenshot needs a window: " + why;
    return window;
}

bool installBackends(platform::Context& context, const CommandLine&, engine::Window* window, std::string&) {
    engine::installPrefs(context);
    engine::installRender(context, window);
    engine::installUi(context, window);
    platform::installAnimation(context);
    platform::installTween(context);
    platform::installNavigation(context);
    return true;
}

bool quitRequested(platform::Context&, const engine::Window* window) {
    return window && window->closeRequested();
}

}  // namespace skraal::app
