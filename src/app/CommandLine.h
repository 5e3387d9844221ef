#pragma once
// skraal [--headless] [--scene NAME] [--frames N] [--dt SECONDS] [--seed N]
//        [--input FILE] [--log FILE] [--data-dir DIR] [--screenshot FILE] [--content DIR] [--record FILE]
//        [--touch] [--quality LEVEL] [--help]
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
    // Whether --seed was given (a replay takes the recorded seed otherwise).
    bool seedGiven = false;
    std::string input;
    std::string log;
    std::string dataDir;
    std::string screenshot;
    std::string contentDir;
    // Where the session is recorded as an input script that replays it.
    std::string record;
    // Not an option: a replay in the window plays the recording alone, without the live devices.
    bool liveDevices = true;
    // The on-screen touch controls from the start, touched or not.
    bool touch = false;
    // The graphics quality level to start at (0 Low, 1 Medium, 2 High); -1 keeps the default.
    int quality = -1;
    // Only the help text is wanted: nothing is played.
    bool help = false;
};

// The parsed line, or the message that explains what is wrong with it.
struct ParseResult {
    std::optional<CommandLine> line;
    std::string error;
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
// Why the run's files do not fit together (an output that is the input or another output), or "".
std::string fileClash(const CommandLine& line);
std::string usage();
// The usage line with what each option does.
std::string help();
// $XDG_DATA_HOME/skraal, else ~/.local/share/skraal.
std::string defaultDataDir();

}  // namespace skraal::app
