// The headless runner's input scripts: any text is parsed into events or refused with a ContentError
// naming the line; the events it gives are then played, each at its frame, into an empty world.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime/ScriptedInput.h"
#include "fuzz/support/FuzzGame.h"
#include "platform/Reflection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::ScriptedInput;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptedInput::Event> events;
    try {
        events = ScriptedInput::parse(text, "fuzz.input");
    } catch (const platform::ContentError&) {
        return 0;
    }
    auto game = skraal::fuzz::headlessGame();
    ScriptedInput script(game->world(), events);
    for (const auto& e : events) script.poll(e.frame, game->input());
    return 0;
}
