/*
 * Builds the preferences service and hands its ownership to the context; an empty data directory
 * is not an error, but logs a warning and leaves the path empty.
 */
#include "engine/prefs/InstallPrefs.h"

#include <filesystem>
#include <memory>

#include "engine/prefs/SqlitePrefs.h"

namespace skraal::engine {

void installPrefs(platform::Context& ctx) {
    const std::string& dataDir = ctx.options().dataDir;
    std::filesystem::path file;
    if (dataDir.empty())
        ctx.log().warning("No data directory: preferences last only for this run");
    else
        file = std::filesystem::path(dataDir) / "prefs.sqlite";
    ctx.provide(&platform::Services::prefs, std::make_unique<SqlitePrefs>(file, ctx.log()));
}

}  // namespace skraal::engine
