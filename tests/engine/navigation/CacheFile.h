#pragma once
// The bytes of a navigation cache file, for crafting bad ones: the tile's header and elements are
// edited in place and the file's size and checksum are made right again, so only the tile checks
// stand between the edit and Detour.
#include <recastnavigation/DetourNavMesh.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/CacheFiles.h"

namespace skraal::test {

class CacheFile {
  public:
    // Magic, content hash, tile size and tile checksum come before the tile.
    static constexpr std::size_t kHeaderBytes = 32;

    explicit CacheFile(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}
    static CacheFile load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return CacheFile(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    void save(const std::string& path) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes();
    }
    std::string bytes() const { return {bytes_.begin(), bytes_.end()}; }
    std::span<const unsigned char> span() const {
        return {reinterpret_cast<const unsigned char*>(bytes_.data()), bytes_.size()};
    }

    dtMeshHeader tileHeader() const { return get<dtMeshHeader>(0); }
    void setTileHeader(const dtMeshHeader& header) { set(0, header); }

    // Where each kind of element starts in the tile (each section padded to 4 bytes).
    std::size_t verts() const { return align(sizeof(dtMeshHeader)); }
    std::size_t polys() const { return verts() + align(12 * count(&dtMeshHeader::vertCount)); }
    std::size_t links() const { return polys() + align(sizeof(dtPoly) * count(&dtMeshHeader::polyCount)); }
    std::size_t detailMeshes() const {
        return links() + align(sizeof(dtLink) * count(&dtMeshHeader::maxLinkCount));
    }
    std::size_t detailVerts() const {
        return detailMeshes() + align(sizeof(dtPolyDetail) * count(&dtMeshHeader::detailMeshCount));
    }
    std::size_t detailTris() const {
        return detailVerts() + align(12 * count(&dtMeshHeader::detailVertCount));
    }
    std::size_t bvNodes() const { return detailTris() + align(4 * count(&dtMeshHeader::detailTriCount)); }
    std::size_t offMeshCons() const {
        return bvNodes() + align(sizeof(dtBVNode) * count(&dtMeshHeader::bvNodeCount));
    }

    // An element of the tile at a byte offset.
    template <class T>
    T get(std::size_t offset) const {
        T value;
        std::memcpy(&value, at(offset, sizeof value), sizeof value);
        return value;
    }
    template <class T>
    void set(std::size_t offset, const T& value) {
        std::memcpy(at(offset, sizeof value), &value, sizeof value);
        seal();
    }
    void insert(std::size_t offset, std::size_t count) {
        bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(kHeaderBytes + offset), count, '\0');
        seal();
    }
    void erase(std::size_t offset, std::size_t count) {
        const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(kHeaderBytes + offset);
        bytes_.erase(first, first + static_cast<std::ptrdiff_t>(count));
        seal();
    }

  private:
    char* at(std::size_t offset, std::size_t size) {
        if (kHeaderBytes + offset + size > bytes_.size()) throw std::out_of_range("past the cache file");
        return bytes_.data() + kHeaderBytes + offset;
    }
    const char* at(std::size_t offset, std::size_t size) const {
        return const_cast<CacheFile*>(this)->at(offset, size);
    }
    static std::size_t align(std::size_t size) { return (size + 3) & ~std::size_t{3}; }
    std::size_t count(int dtMeshHeader::*field) const {
        return static_cast<std::size_t>(tileHeader().*field);
    }
    void seal() {
        const std::uint64_t size = bytes_.size() - kHeaderBytes;
        const std::uint64_t checksum = engine::CacheFiles::hash(span().subspan(kHeaderBytes));
        std::memcpy(bytes_.data() + 16, &size, sizeof size);
        std::memcpy(bytes_.data() + 24, &checksum, sizeof checksum);
    }

    std::vector<char> bytes_;
};

}  // namespace skraal::test
