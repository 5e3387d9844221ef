#pragma once
// Installs the service backends of a run into its context.
#include <string>

#include "app/CommandLine.h"
#include "engine/runtime/Context.h"

namespace skraal::app {

bool installBackends(platform::Context& context, const CommandLine& line, std::string& error);
// A service (the device's quit, a closed window) asked the run to end.
bool quitRequested(platform::Context& context);

}  // namespace skraal::app
