// Animation clip files as the game reads them, by id ("animations/<name>") through the asset store: a
// bad one is logged and gives no clip; nothing else may come out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzGame.h"
#include "platform/Asset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skraal::fuzz;
    writeScratchFile(std::string("content/animations/") + kInputName + ".json", data, size);
    auto game = headlessGame();
    game->assets().find(std::string("animations/") + kInputName, typeid(platform::Asset));
    return 0;
}
