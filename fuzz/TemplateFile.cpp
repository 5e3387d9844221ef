// Template files as the game reads them, by name through the asset store: a bad one is logged and
// gives no template; nothing else may come out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skraal::fuzz;
    writeScratchFile(std::string("content/templates/") + kInputName + ".json", data, size);
    auto game = headlessGame();
    game->assets().prototype(kInputName);
    return 0;
}
