#include "app/Backends.h"

namespace skraal::app {

bool installBackends(platform::Context&, const CommandLine&, std::string&) { return true; }

bool quitRequested(platform::Context&) { return false; }

}  // namespace skraal::app
