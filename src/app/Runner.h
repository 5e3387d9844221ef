#pragma once
#include "app/CommandLine.h"

namespace skraal::app {

// Exit statuses of a run.
constexpr int kExitClean = 0;
constexpr int kExitBadInput = 2;      // bad arguments or content, said on stderr
constexpr int kExitOutputFailed = 3;  // the run played, but its log file could not be written, said on stderr

// Plays the game as the command line asks; returns the process exit status.
int run(const CommandLine& line);

}  // namespace skraal::app
