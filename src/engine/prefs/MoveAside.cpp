/*
 * Settles on a numbered name before the first rename, then moves the main file and after it
 * whichever companions exist.
 */
#include "engine/prefs/MoveAside.h"

#include <array>
#include <string>

namespace skraal::engine {

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.native() + suffix);
}

// symlink_status does not follow links, so a dangling link also counts as present.
bool present(const fs::path& file) {
    return fs::exists(fs::symlink_status(file));
}

// A leftover companion blocks its number too: with only x.corrupt-1-wal on disk, x becomes
// x.corrupt-2.
bool freeName(const fs::path& target) {
    if (present(target)) return false;
    for (const char* companion : kCompanions)
        if (present(withSuffix(target, companion))) return false;
    return true;
}

}  // namespace

fs::path moveAside(const fs::path& file) {
    fs::path target;
    for (int n = 1; !freeName(target = withSuffix(file, ".corrupt-" + std::to_string(n))); ++n) {
    }
    fs::rename(file, target);
    for (const char* companion : kCompanions)
        if (present(withSuffix(file, companion)))
            fs::rename(withSuffix(file, companion), withSuffix(target, companion));
    return target;
}

}  // namespace skraal::engine
