#include "engine/navigation/NavMeshCache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Fnv1a.h"

namespace skraal::engine {

namespace {

constexpr std::array<char, 8> kMagic{'S', 'K', 'N', 'A', 'V', 'M', '0', '1'};

// Magic, content hash, data size and data checksum, then the data.
struct FileHeader {
    std::array<char, 8> magic;
    std::uint64_t contentHash;
    std::uint64_t size;
    std::uint64_t checksum;
};

}  // namespace

std::string NavMeshCache::fileFor(std::uint64_t contentHash) const {
    char name[32];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(contentHash));
    return (std::filesystem::path(directory_) / name).string();
}

bool NavMeshCache::exists(std::uint64_t contentHash) const {
    return !directory_.empty() && std::filesystem::exists(fileFor(contentHash));
}

std::optional<std::vector<unsigned char>> NavMeshCache::read(std::uint64_t contentHash) const {
    if (directory_.empty()) return std::nullopt;
    std::ifstream in(fileFor(contentHash), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FileHeader header;
    if (bytes.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    std::vector<unsigned char> data(bytes.begin() + sizeof header, bytes.end());
    if (header.magic != kMagic || header.contentHash != contentHash || header.size != data.size() ||
        header.checksum != platform::fnv1a(data.data(), data.size()))
        return std::nullopt;
    return data;
}

bool NavMeshCache::write(std::uint64_t contentHash, const std::vector<unsigned char>& data) const {
    if (directory_.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    FileHeader header{kMagic, contentHash, data.size(), platform::fnv1a(data.data(), data.size())};
    // Written aside and renamed, so a run cut short never leaves half a file under the real name.
    const std::string file = fileFor(contentHash);
    const std::string temporary = file + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out) return false;
    }
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

}  // namespace skraal::engine
