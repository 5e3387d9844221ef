#pragma once
// The files of one kind of cache in a directory (generated content kept between runs, or baked by the
// build): each is named by its kind and the content hash of what it was made from, and holds a header
// (the kind's magic, that hash, the size and a checksum of what follows) before its bytes. A file is
// written aside and renamed, so a run cut short never leaves half a file under the real name; a file
// that is damaged, or holds the bytes of other content, is refused with its reason.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace skraal::engine {

struct CacheEntry {
    enum class State { Missing, Found, Refused };
    State state = State::Missing;
    std::string refusal;
    std::uint64_t contentHash = 0;
    std::vector<unsigned char> bytes;
};

class CacheFiles {
  public:
    using Magic = std::array<char, 8>;
    // An empty directory keeps nothing: every read misses and writes are dropped.
    CacheFiles(std::string directory, std::string kind, Magic magic);

    const std::string& directory() const { return directory_; }
    std::string fileFor(std::uint64_t contentHash) const;
    CacheEntry read(std::uint64_t contentHash) const;
    // The checks of a whole file's bytes, header first.
    CacheEntry decode(std::span<const unsigned char> file) const;
    // Why the bytes could not be kept, if they could not.
    std::optional<std::string> write(std::uint64_t contentHash, std::span<const unsigned char> bytes) const;

    // A hash of bytes taken eight at a time: quick enough for the megabytes of a large mesh.
    static std::uint64_t hash(std::span<const unsigned char> bytes, std::uint64_t seed = kHashSeed);
    static constexpr std::uint64_t kHashSeed = 14695981039346656037ull;

  private:
    // The magic, the content hash, the size and a checksum of the bytes after it.
    struct FileHeader;
    // Why a file's bytes after its header cannot be taken, if they cannot.
    std::optional<std::string> check(const FileHeader& header, std::span<const unsigned char> bytes) const;
    std::string directory_;
    std::string kind_;
    Magic magic_;
};

}  // namespace skraal::engine
