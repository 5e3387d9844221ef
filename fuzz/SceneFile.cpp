// Scene files through the loader: any bytes are built into a detached tree or refused with a
// ContentError; nothing else may come out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime/ObjectFileLoader.h"
#include "fuzz/support/FuzzGame.h"
#include "platform/Reflection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skraal::fuzz;
    const std::string file =
        writeScratchFile(std::string("content/scenes/") + kInputName + ".json", data, size);
    auto game = headlessGame();
    try {
        platform::ObjectFileLoader(game->world(), game->assets()).loadScene(file);
    } catch (const platform::ContentError&) {
    }
    return 0;
}
