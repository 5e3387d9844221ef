#pragma once
// content/demos/index.json: the recorded demos and how each one runs headless. One entry per demo:
//   {"input": "content/demos/NAME.input", "scene": "GamePlay", "frames": N, "seed": K,
//    "progress": {"levelComplete": 3}, "expect": ["log text", ...]}
// `progress` holds preference keys and values (whole numbers or texts) stored before the run; `expect`
// the log texts that must appear.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace skraal::test {

struct DemoEntry {
    std::string input;
    std::string scene;
    int frames = 0;
    std::uint64_t seed = 0;
    std::map<std::string, std::variant<int, std::string>> progress;
    std::vector<std::string> expect;
};

struct DemoIndexError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the index text; `root` is the folder the input paths are relative to (an input must exist there).
// Throws DemoIndexError naming `source`, the entry and what is wrong.
std::vector<DemoEntry> parseDemoIndex(const std::string& text, const std::string& source,
                                      const std::string& root);

}  // namespace skraal::test
