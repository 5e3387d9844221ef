// Content bundles as the download service reads them: any bytes give a checked bundle or are refused
// with a ContentError; nothing else may come out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/download/ContentBundleFile.h"
#include "fuzz/support/FuzzGame.h"
#include "platform/Reflection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skraal::fuzz;
    auto game = headlessGame();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        skraal::engine::ContentBundleFile::read(text, kInputName, game->world(), game->assets(),
                                                scratchDir() + "/bundle-check");
    } catch (const platform::ContentError&) {
    }
    return 0;
}
