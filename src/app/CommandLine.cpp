/*
 * Turns the program's arguments into a CommandLine, supplies the help texts and checks that the
 * run's files do not overwrite each other. Parsing stops at the first bad argument and returns a
 * message in place of a line. It checks only the form and range of values; whether files clash is
 * a separate question for fileClash, asked of a parsed line. An option that was not given keeps
 * its default, such as an empty string or -1, and later code relies on that to tell it from a
 * given one.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <utility>

namespace skraal::app {

namespace {
// The whole text must be the number: "12" passes, while "12x" stops at the x and fails, as do an
// empty text, a leading space or plus sign, and a value too large for T.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

std::string usage() {
    return "usage: skraal [--headless] [--scene NAME] [--frames N] [--dt SECONDS] [--seed N]\n"
           "              [--input FILE] [--log FILE] [--data-dir DIR] [--screenshot FILE] [--content DIR]\n"
           "              [--record FILE] [--touch] [--quality LEVEL] [--help]\n";
}

// The limits and defaults in this text are written by hand. They have to follow the checks in
// parseCommandLine and the frame counts chosen in the runner when those change.
std::string help() {
    return usage() +
           "\n"
           "  --headless         play without a window (also when no display exists)\n"
           "  --scene NAME       start in this scene of content/build.json (default: the first)\n"
           "  --frames N         play N frames, then quit (default: 600 headless, 1 for a screenshot, a\n"
           "                     recording's own count; a window plays until it is closed)\n"
           "  --dt SECONDS       the fixed frame time of headless and screenshot runs (default: 1/60)\n"
           "  --seed N           the seed of the game's random draws (default: 0)\n"
           "  --input FILE       an input script or recording (JSON lines) played into the game\n"
           "  --log FILE         write every log line (frame, level, text) to FILE\n"
           "  --data-dir DIR     where the preferences store and caches are kept\n"
           "  --screenshot FILE  write the last frame to FILE (PNG); needs a display\n"
           "  --content DIR      read the scenes, templates and assets from DIR\n"
           "  --record FILE      record the session as an input script that replays it\n"
           "  --touch            show the on-screen touch controls from the start\n"
           "  --quality LEVEL    graphics quality: 0 Low, 1 Medium, 2 High\n"
           "  --help             show this text\n"
           "\n"
           "Exit status: 0 clean run, 2 bad arguments or content, 3 a log or recording could not be "
           "written.\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it starts with and moves i past it, so the loop does
        // not read it again as an option. In "--frames -5" the -5 therefore reaches the range
        // check instead of being reported as unknown.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so "--help --bogus" still reports the unknown
            // argument.
            line.help = true;
        } else if (a == "--headless") {
            line.headless = true;
        } else if (a == "--touch") {
            line.touch = true;
        } else if (a == "--scene" || a == "--input" || a == "--log" || a == "--data-dir" ||
                   a == "--screenshot" || a == "--content" || a == "--record") {
            // An explicit empty value is refused too, because an empty string in CommandLine means
            // the option was not given. When an option is repeated, the last value wins.
            if (!value(v) || v.empty()) return {std::nullopt, a + " needs a value"};
            if (a == "--scene") line.scene = v;
            if (a == "--input") line.input = v;
            if (a == "--log") line.log = v;
            if (a == "--data-dir") line.dataDir = v;
            if (a == "--screenshot") line.screenshot = v;
            if (a == "--content") line.contentDir = v;
            if (a == "--record") line.record = v;
        } else if (a == "--frames") {
            // Negative counts are refused because -1 stands for "not given"; 0 is a valid count.
            if (!value(v) || !parseNumber(v, line.frames) || line.frames < 0)
                return {std::nullopt, "--frames needs a whole number from 0 to " +
                                          std::to_string(std::numeric_limits<int>::max())};
        } else if (a == "--dt") {
            // Written as !(dt > 0) rather than dt <= 0 so that "nan", which from_chars accepts, is
            // refused as well: every comparison with it is false.
            if (!value(v) || !parseNumber(v, line.dt) || !(line.dt > 0.0f) || line.dt > 1.0f)
                return {std::nullopt, "--dt needs a number of seconds above 0 and at most 1"};
        } else if (a == "--quality") {
            if (!value(v) || !parseNumber(v, line.quality) || line.quality < 0 || line.quality > 2)
                return {std::nullopt, "--quality needs 0 (Low), 1 (Medium) or 2 (High)"};
        } else if (a == "--seed") {
            // The seed is unsigned, so from_chars itself rejects a minus sign and no range check
            // is needed.
            if (!value(v) || !parseNumber(v, line.seed))
                return {std::nullopt, "--seed needs a whole number from 0 to " +
                                          std::to_string(std::numeric_limits<std::uint64_t>::max())};
            // The seed 0 can be asked for explicitly, so the value alone cannot show whether the
            // option was there.
            line.seedGiven = true;
        } else {
            return {std::nullopt, "unknown argument \"" + a + "\""};
        }
    }
    return {line, ""};
}

namespace {
// One file under two names; devices (/dev/null, /dev/full) take any number of writers.
bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A path that exists but is no regular file never counts as a clash, so --log and --record may
    // both go to /dev/null.
    if (fs::exists(a, ec) && !fs::is_regular_file(a, ec)) return false;
    // This sees through links: two different names of one existing file are equal here.
    if (fs::equivalent(a, b, ec)) return true;
    // Outputs often do not exist yet, so the paths themselves are compared as well: "out.txt" and
    // "./out.txt" come out the same. A path that cannot be resolved counts as different.
    const fs::path first = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path second = fs::weakly_canonical(b, ec);
    return !ec && first == second;
}
}  // namespace

// The store's path is worked out with the same default folder as in the run, so the check also
// holds when --data-dir was not given.
std::string fileClash(const CommandLine& line) {
    const std::string store =
        (std::filesystem::path(line.dataDir.empty() ? defaultDataDir() : line.dataDir) / "prefs.sqlite")
            .string();
    const std::pair<const char*, const std::string*> files[] = {{"the preferences store", &store},
                                                                {"--input", &line.input},
                                                                {"--log", &line.log},
                                                                {"--record", &line.record},
                                                                {"--screenshot", &line.screenshot}};
    // The store and the input are read (the store written too); from the log on, each is written over.
    constexpr std::size_t kFirstOutput = 2;
    // Each output is compared with every entry before it, so each pair is tested once: --log
    // against the store and --input, --record against those two and --log. The store and --input
    // are not compared with each other.
    for (std::size_t j = kFirstOutput; j < std::size(files); ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (!files[i].second->empty() && !files[j].second->empty() &&
                sameFile(*files[i].second, *files[j].second))
                return std::string(files[j].first) + " " + *files[j].second + " is the file of " +
                       files[i].first + " " + *files[i].second + ": it would be overwritten";
    return "";
}

std::string defaultDataDir() {
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
    // /data/skraal; with neither variable the folder is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/skraal";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/skraal";
    return ".skraal";
}

}  // namespace skraal::app
