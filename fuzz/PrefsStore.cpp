// The preferences store (<data dir>/prefs.sqlite): any bytes open as a store, are moved aside with every
// byte kept for a fresh store, or leave play going from memory; reads and writes never throw, the game
// always reads back what it wrote, and each refusal is one log line naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/prefs/SqlitePrefs.h"
#include "engine/runtime/LogSinks.h"
#include "fuzz/support/FuzzGame.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = fs::path(skraal::fuzz::scratchDir()) / "prefs";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string given(reinterpret_cast<const char*>(data), size);
    const std::string file = skraal::fuzz::writeScratchFile("prefs/prefs.sqlite", data, size);

    platform::Log log;
    auto lines = std::make_shared<platform::MemoryLogSink>();
    log.addSink(lines);
    {
        skraal::engine::SqlitePrefs prefs(file, log);
        prefs.getInt("levelComplete", 0);
        prefs.getString("PICKABLE", "");
        prefs.hasKey("currenLevel");
        prefs.setInt("levelComplete", 3);
        prefs.setString("PICKABLE", "FUEL");
        if (prefs.getInt("levelComplete", 0) != 3 || prefs.getString("PICKABLE", "") != "FUEL") std::abort();
        prefs.deleteKey("PICKABLE");
        if (prefs.hasKey("PICKABLE")) std::abort();
    }
    for (const platform::LogRecord& r : lines->records())
        if (r.text.find(file) == std::string::npos) std::abort();
    // A file that was refused is kept whole beside the fresh store.
    const fs::path aside = file + ".corrupt-1";
    if (fs::exists(aside) && bytesOf(aside) != given) std::abort();
    return 0;
}
