#pragma once
// The bytes of a store and the files beside it, to show what was kept, moved or left alone.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace skraal::test {

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.native() + suffix);
}

// Everything at `path` and beside it as the write-ahead log: names and bytes, directories walked in order.
inline std::string snapshot(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::string out;
    for (const fs::path& p : {path, withSuffix(path, "-wal")}) {
        if (fs::is_directory(p)) {
            for (const auto& entry : fs::recursive_directory_iterator(p))
                out += entry.path().lexically_relative(p).string() + "=" + readBytes(entry.path()) + ";";
        } else if (fs::exists(p)) {
            out += readBytes(p);
        }
        out += "|";
    }
    return out;
}

}  // namespace skraal::test
