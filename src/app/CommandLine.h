#pragma once
// skraal [--headless] [--scene NAME] [--frames N] [--dt SECONDS] [--seed N]
//        [--input FILE] [--log FILE] [--data-dir DIR] [--screenshot FILE] [--content DIR] [--touch]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skraal::app {

struct CommandLine {
    bool headless = false;
    std::string scene;
    int frames = -1;
    float dt = 1.0f / 60.0f;
    std::uint64_t seed = 0;
    std::string input;
    std::string log;
    std::string dataDir;
    std::string screenshot;
    std::string contentDir;
    // The on-screen touch controls from the start, touched or not.
    bool touch = false;
};

// The parsed line, or the message that explains what is wrong with it.
struct ParseResult {
    std::optional<CommandLine> line;
    std::string error;
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();
// $XDG_DATA_HOME/skraal, else ~/.local/share/skraal.
std::string defaultDataDir();

}  // namespace skraal::app
