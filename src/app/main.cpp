// The game's entry point: reads the command line, builds the running game and plays it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    // The program name in argv[0] is left out, so the parser sees just what the user typed after
    // it.
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = skraal::app::parseCommandLine(args);
    if (!parsed.line) {
        // A bad command line reports to stderr with the usage text, while requested help goes to
        // stdout and counts as a clean exit.
        std::fprintf(stderr, "skraal: %s\n%s", parsed.error.c_str(), skraal::app::usage().c_str());
        return skraal::app::kExitBadInput;
    }
    if (parsed.line->help) {
        std::fputs(skraal::app::help().c_str(), stdout);
        return skraal::app::kExitClean;
    }
    // Checked before run, so clashing files end the program before play starts.
    if (std::string clash = skraal::app::fileClash(*parsed.line); !clash.empty()) {
        std::fprintf(stderr, "skraal: %s\n", clash.c_str());
        return skraal::app::kExitBadInput;
    }
    return skraal::app::run(*parsed.line);
}
