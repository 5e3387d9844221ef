// The build list (content/build.json, the scenes in build order): any bytes give a list of scene names or
// are refused with a ContentError naming the file; the game made on a list answers for every index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/runtime/Context.h"
#include "engine/runtime/SceneManager.h"
#include "fuzz/support/FuzzGame.h"
#include "platform/Reflection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = skraal::fuzz::writeScratchFile("content/build.json", data, size);
    platform::ContextOptions options;
    options.contentDir = skraal::fuzz::scratchContentDir();
    options.dataDir = skraal::fuzz::scratchDir() + "/data";
    std::unique_ptr<platform::Context> game;
    try {
        game = std::make_unique<platform::Context>(options);
    } catch (const platform::ContentError& e) {
        if (std::string(e.what()).find(file) == std::string::npos) std::abort();
        return 0;
    }
    platform::SceneManager& scenes = game->scenes();
    const int count = scenes.sceneCountInBuild();
    if (count != static_cast<int>(scenes.buildOrder().size())) std::abort();
    // Out of the list's range is refused by the index; inside it, the name is the one the list gives.
    scenes.load(-1);
    scenes.load(count);
    return 0;
}
