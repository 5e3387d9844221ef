#pragma once
// A run of the courtyard fixture scene on a data directory shared between runs, with the log it wrote.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/navigation/DetourNavigation.h"
#include "engine/navigation/InstallNavigation.h"
#include "engine/runtime/LogSinks.h"
#include "platform/Navigation.h"
#include "platform/World.h"

namespace skraal::test {

struct CourtyardRun {
    // shippedMeshes: the meshes shipped with the game, looked up before the data directory's cache.
    explicit CourtyardRun(const std::string& dataDir, const std::string& shippedMeshes = {})
        : context(platform::ContextOptions{SKRAAL_TEST_DATA, dataDir, 0}),
          log(std::make_shared<platform::MemoryLogSink>()) {
        context.log().addSink(log);
        engine::installNavigation(context, shippedMeshes);
        context.scenes().loadNow("Courtyard");
    }
    engine::DetourNavigation& navigation() {
        return static_cast<engine::DetourNavigation&>(context.world().navigation());
    }
    // The cache file the run read or wrote (empty when there is none).
    std::string cacheFile() {
        std::string file;
        for (const auto& entry : std::filesystem::directory_iterator(context.options().dataDir))
            if (entry.path().extension() == ".bin") file = entry.path().string();
        return file;
    }
    platform::NavMeshPath pathRoundTheWall() {
        platform::NavMeshPath path;
        navigation().calculatePath({0, 0, -5}, {0, 0, 5}, path);
        return path;
    }

    platform::Context context;
    std::shared_ptr<platform::MemoryLogSink> log;
};

// The first text of the log that starts with the given words, or empty.
inline std::string loggedStartingWith(const platform::MemoryLogSink& log, const std::string& start) {
    for (const auto& record : log.records())
        if (record.text.starts_with(start)) return record.text;
    return {};
}

inline bool sameCorners(const platform::NavMeshPath& a, const platform::NavMeshPath& b) {
    if (a.status != b.status || a.corners.size() != b.corners.size()) return false;
    for (std::size_t i = 0; i < a.corners.size(); ++i)
        if (!(a.corners[i] == b.corners[i])) return false;
    return true;
}

}  // namespace skraal::test
