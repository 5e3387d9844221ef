#include "engine/navigation/NavMeshCache.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/navigation/NavMeshTileCheck.h"
#include "platform/Fnv1a.h"

namespace skraal::engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 8> kMagic{'S', 'K', 'N', 'A', 'V', 'M', '0', '1'};

// Magic, content hash, data size and data checksum, then the data.
struct FileHeader {
    std::array<char, 8> magic;
    std::uint64_t contentHash;
    std::uint64_t size;
    std::uint64_t checksum;
};

// Far above any mesh the bake makes (its polygons have 16-bit vertex indices), so that a stray
// huge file is refused before it is read into memory.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

CachedNavMesh refused(std::string why) {
    CachedNavMesh out;
    out.state = CachedNavMesh::State::Refused;
    out.refusal = std::move(why);
    return out;
}

}  // namespace

std::string NavMeshCache::fileFor(std::uint64_t contentHash) const {
    char name[32];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(contentHash));
    return (fs::path(directory_) / name).string();
}

CachedNavMesh NavMeshCache::read(std::uint64_t contentHash) const {
    if (directory_.empty()) return {};
    const std::string file = fileFor(contentHash);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return {};
    if (ec) return refused(ec.message());
    if (!fs::is_regular_file(status)) return refused("it is not a file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return refused(ec.message());
    if (size > kMaxFileBytes) return refused("it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::vector<unsigned char> bytes(size);
    std::ifstream in(file, std::ios::binary);
    if (!in) return refused(std::string("it cannot be opened: ") + std::strerror(errno));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in) return refused("reading it failed");
    CachedNavMesh out = decode(bytes);
    if (out.state == CachedNavMesh::State::Found && out.contentHash != contentHash)
        return refused("it holds the mesh of other geometry");
    return out;
}

CachedNavMesh NavMeshCache::decode(std::span<const unsigned char> file) {
    FileHeader header;
    if (file.size() < sizeof header) return refused("it is shorter than its header");
    std::memcpy(&header, file.data(), sizeof header);
    const std::span<const unsigned char> tile = file.subspan(sizeof header);
    if (header.magic != kMagic) return refused("it is not a navigation cache file");
    if (header.size != tile.size())
        return refused("it holds " + std::to_string(tile.size()) + " bytes of mesh, not " +
                       std::to_string(header.size));
    if (header.checksum != platform::fnv1a(tile.data(), tile.size())) return refused("its checksum is wrong");
    if (auto fault = navMeshTileFault(tile)) return refused("the mesh is unusable: " + *fault);
    CachedNavMesh out;
    out.state = CachedNavMesh::State::Found;
    out.contentHash = header.contentHash;
    out.tile.assign(tile.begin(), tile.end());
    return out;
}

std::optional<std::string> NavMeshCache::write(std::uint64_t contentHash,
                                               const std::vector<unsigned char>& tile) const {
    if (directory_.empty()) return {};
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) return "its directory cannot be made: " + ec.message();
    const FileHeader header{kMagic, contentHash, tile.size(), platform::fnv1a(tile.data(), tile.size())};
    // Written aside and renamed, so a run cut short never leaves half a file under the real name.
    const std::string file = fileFor(contentHash);
    const std::string temporary = file + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return std::string("it cannot be created: ") + std::strerror(errno);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(tile.data()), static_cast<std::streamsize>(tile.size()));
        out.flush();
        if (!out) {
            fs::remove(temporary, ec);
            return "writing it failed";
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(temporary, ec);
        return why;
    }
    return {};
}

}  // namespace skraal::engine
