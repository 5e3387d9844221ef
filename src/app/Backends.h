#pragma once
// Installs the service backends of a run into its context.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/runtime/Context.h"

namespace skraal::engine {
class Window;
}

namespace skraal::app {

// The window of a run that is not headless and can reach a display; null otherwise (error says why
// when a window was needed, as for a screenshot; a run that would have shown one says on stderr why it
// plays headless instead).
std::unique_ptr<engine::Window> openWindow(const CommandLine& line, std::string& error);
void installBackends(platform::Context& context, const CommandLine& line, engine::Window* window);
// A service (the device's quit, a closed window) asked the run to end.
bool quitRequested(platform::Context& context, const engine::Window* window);

}  // namespace skraal::app
