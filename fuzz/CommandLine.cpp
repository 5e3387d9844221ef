// The command line: any arguments (the input split at its zero bytes) are parsed into a run's options or
// refused with a message; what is taken stays inside the bounds the runner relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    const skraal::app::ParseResult parsed = skraal::app::parseCommandLine(args);
    if (!parsed.line) {
        if (parsed.error.empty()) std::abort();
        return 0;
    }
    const skraal::app::CommandLine& line = *parsed.line;
    if (line.frames < -1 || !(line.dt > 0.0f && line.dt <= 1.0f) || line.quality < -1 || line.quality > 2)
        std::abort();
    return 0;
}
