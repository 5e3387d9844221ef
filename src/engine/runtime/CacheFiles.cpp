/*
 * Keeps bytes in files named by content hash and gives them back only when they pass the checks. A
 * header goes in front of the bytes in write; read and decode split the two again and share check,
 * so a file on disk and one already in memory are judged alike. Refusals and failed writes come
 * back as reasons in the result, and a caller can carry on as if nothing had been kept.
 */
#include "engine/runtime/CacheFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace skraal::engine {

namespace fs = std::filesystem;

// Written and read as raw memory: four fields of 8 bytes, 32 in all, numbers in the machine's own
// byte order. Changing a field changes the file format. For 100 bytes of content, size is 100 and
// the file is 132 long.
struct CacheFiles::FileHeader {
    Magic magic;
    std::uint64_t contentHash;
    std::uint64_t size;
    std::uint64_t checksum;
};

namespace {

// Far above anything the game keeps, so that a stray huge file is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

CacheEntry refused(std::string why) {
    CacheEntry out;
    out.state = CacheEntry::State::Refused;
    out.refusal = std::move(why);
    return out;
}

}  // namespace

CacheFiles::CacheFiles(std::string directory, std::string kind, Magic magic)
    : directory_(std::move(directory)), kind_(std::move(kind)), magic_(magic) {}

// For 19 bytes the first loop takes two words and the second the last 3 bytes. Words are read in
// the machine's byte order, so the result depends on it.
std::uint64_t CacheFiles::hash(std::span<const unsigned char> bytes, std::uint64_t seed) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t h = seed;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        // Copied out because the bytes need not be aligned for a 64-bit read.
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        h = (h ^ word) * kPrime;
        // Multiplying carries changes only towards the high bits; the shift brings them back down
        // to the low ones.
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kPrime;
    // The length keeps a run of zero bytes from hashing like a shorter one.
    return (h ^ bytes.size()) * kPrime;
}

// Kind "mesh" and hash 255 give mesh-00000000000000ff.bin. The kind may have at most 42
// characters, or the buffer of 64 cuts off the end of the name.
std::string CacheFiles::fileFor(std::uint64_t contentHash) const {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%016llx.bin", kind_.c_str(),
                  static_cast<unsigned long long>(contentHash));
    return (fs::path(directory_) / name).string();
}

CacheEntry CacheFiles::read(std::uint64_t contentHash) const {
    if (directory_.empty()) return {};
    const std::string file = fileFor(contentHash);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before ec, which may be set for a missing file too; a missing file is a plain miss,
    // not a refusal.
    if (status.type() == fs::file_type::not_found) return {};
    if (ec) return refused(ec.message());
    if (!fs::is_regular_file(status)) return refused("it is not a file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return refused(ec.message());
    if (size > kMaxFileBytes) return refused("it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    // The header first, then the bytes after it straight into their own room: no second copy of a
    // large file.
    FileHeader header;
    // Also keeps the subtraction below from wrapping round to a huge size.
    if (size < sizeof header) return refused("it is shorter than its header");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refused(std::string("it cannot be opened: ") + std::strerror(errno));
    std::vector<unsigned char> bytes(size - sizeof header);
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers both reads, since a stream that failed the first also fails the second.
    if (!in) return refused("reading it failed");
    CacheEntry out;
    if (auto fault = check(header, bytes)) return refused(std::move(*fault));
    // A file can be whole and still belong to other content, for instance after being renamed.
    if (header.contentHash != contentHash) return refused("it holds the " + kind_ + " of other content");
    out.contentHash = header.contentHash;
    out.state = CacheEntry::State::Found;
    out.bytes = std::move(bytes);
    return out;
}

// There is no wanted hash to compare with here, so the caller must look at contentHash in the
// entry.
CacheEntry CacheFiles::decode(std::span<const unsigned char> file) const {
    FileHeader header;
    if (file.size() < sizeof header) return refused("it is shorter than its header");
    std::memcpy(&header, file.data(), sizeof header);
    const std::span<const unsigned char> bytes = file.subspan(sizeof header);
    if (auto fault = check(header, bytes)) return refused(std::move(*fault));
    CacheEntry out;
    out.contentHash = header.contentHash;
    out.state = CacheEntry::State::Found;
    out.bytes.assign(bytes.begin(), bytes.end());
    return out;
}

// The checksum covers only the bytes after the header. It comes last because it has to go through
// all of them.
std::optional<std::string> CacheFiles::check(const FileHeader& header,
                                             std::span<const unsigned char> bytes) const {
    if (header.magic != magic_) return "it is not a " + kind_ + " cache file";
    if (header.size != bytes.size())
        return "it holds " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(header.size);
    if (header.checksum != hash(bytes)) return "its checksum is wrong";
    return std::nullopt;
}

// An empty result means the bytes were kept, or that there is no directory to keep them in.
std::optional<std::string> CacheFiles::write(std::uint64_t contentHash,
                                             std::span<const unsigned char> bytes) const {
    if (directory_.empty()) return {};
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) return "its directory cannot be made: " + ec.message();
    const FileHeader header{magic_, contentHash, bytes.size(), hash(bytes)};
    const std::string file = fileFor(contentHash);
    // In the same directory as the real file, so the rename stays within one file system and
    // replaces an older file in one step.
    const std::string temporary = file + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return std::string("it cannot be created: ") + std::strerror(errno);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes out buffered bytes so that a full disk shows in the test below. The stream closes
        // at the end of this block, before the rename.
        out.flush();
        if (!out) {
            fs::remove(temporary, ec);
            return "writing it failed";
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        // Copied first because remove overwrites ec.
        const std::string why = ec.message();
        fs::remove(temporary, ec);
        return why;
    }
    return {};
}

}  // namespace skraal::engine
