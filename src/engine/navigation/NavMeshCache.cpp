/*
 * Stores navigation tiles as checked files keyed by content hash, and checks each tile again on
 * the way out. Reading and decoding share one conversion, so bytes from either source meet the
 * same rules before they count as Found.
 */
#include "engine/navigation/NavMeshCache.h"

#include "engine/navigation/NavMeshTileCheck.h"

namespace skraal::engine {

namespace {

// Shared by the cache files and decode(), so both accept the same format.
constexpr CacheFiles::Magic kMagic{'S', 'K', 'N', 'A', 'V', 'M', '0', '1'};

// A file the cache's checks passed becomes a tile only if Detour could use it safely.
CachedNavMesh fromEntry(CacheEntry entry) {
    CachedNavMesh out;
    out.contentHash = entry.contentHash;
    out.refusal = std::move(entry.refusal);
    switch (entry.state) {
        case CacheEntry::State::Missing:
            out.state = CachedNavMesh::State::Missing;
            break;
        case CacheEntry::State::Refused:
            out.state = CachedNavMesh::State::Refused;
            break;
        case CacheEntry::State::Found:
            // An intact file can still hold a bad tile. It is reported as Refused with a reason,
            // and its bytes are not passed on.
            if (auto fault = navMeshTileFault(entry.bytes)) {
                out.state = CachedNavMesh::State::Refused;
                out.refusal = "the mesh is unusable: " + *fault;
            } else {
                out.state = CachedNavMesh::State::Found;
                out.tile = std::move(entry.bytes);
            }
            break;
    }
    return out;
}

}  // namespace

NavMeshCache::NavMeshCache(std::string directory) : files_(std::move(directory), "navmesh", kMagic) {}

CachedNavMesh NavMeshCache::read(std::uint64_t contentHash) const {
    return fromEntry(files_.read(contentHash));
}

CachedNavMesh NavMeshCache::decode(std::span<const unsigned char> file) {
    // The bytes come from the caller, so one shared instance serves every call.
    static const CacheFiles anywhere({}, "navmesh", kMagic);
    return fromEntry(anywhere.decode(file));
}

std::optional<std::string> NavMeshCache::write(std::uint64_t contentHash,
                                               const std::vector<unsigned char>& tile) const {
    return files_.write(contentHash, tile);
}

}  // namespace skraal::engine
