// A player's bindings file (<data dir>/input.json): any bytes replace bindings or are refused with a
// reason, leaving the table as it was; the table is then applied with every bound input held.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/InputBindings.h"
#include "fuzz/support/FuzzGame.h"
#include "platform/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skraal::engine;
    const std::string file = skraal::fuzz::writeScratchFile("data/input.json", data, size);
    InputBindings bindings = InputBindings::defaults();
    std::string error;
    bindings.overrideFromFile(file, error);
    DeviceState state;
    for (const InputBinding& b : bindings.entries()) {
        state.held.insert(b.input);
        state.values[b.input] = 1.0f;
    }
    platform::Input input;
    BoundValues last;
    bindings.apply(state, input, last);
    input.beginFrame(1);
    return 0;
}
