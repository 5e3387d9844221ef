#pragma once
#include "app/CommandLine.h"

namespace skraal::app {

// Plays the game as the command line asks; returns the process exit status (0 clean, 2 bad input).
int run(const CommandLine& line);

}  // namespace skraal::app
