// The download settings (<data dir>/downloads.json): any bytes give a content address a name is fetched
// from, or the fetch is refused with a reason naming the file. The cache has no folder here, so an address
// the settings give is never contacted: its fetch ends at once for want of a place to keep it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/download/DownloadService.h"
#include "engine/runtime/Context.h"
#include "fuzz/support/FuzzGame.h"
#include "platform/Downloads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string settings = skraal::fuzz::writeScratchFile("data/downloads.json", data, size);
    auto game = skraal::fuzz::headlessGame();
    skraal::engine::DownloadService downloads(game->world(), game->assets(), "", settings);
    const auto download = downloads.fetch("props.json", 1);
    if (!download->isDone() || download->bundle()) std::abort();
    const std::string& error = download->error();
    const bool refusedSettings = error.find(settings) != std::string::npos;
    const bool nowhereToKeep =
        error.find("there is no data directory to keep downloads in") != std::string::npos;
    if (!refusedSettings && !nowhereToKeep) std::abort();
    return 0;
}
