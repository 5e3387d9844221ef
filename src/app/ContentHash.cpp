/*
 * Reduces a content folder to one hash, so that two folders can be compared by a short text. It
 * first collects the relative paths of the regular files, sorts them, and then feeds each file
 * into one running FNV-1a value. A failure at either stage sets the error and returns an empty
 * string.
 */
#include "app/ContentHash.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Fnv1a.h"

namespace skraal::app {

std::string contentHash(const std::string& contentDir, std::string& error) {
    namespace fs = std::filesystem;
    // Paths are kept relative and with forward slashes, so moving the folder does not change the
    // hash.
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            files.push_back(it->path().lexically_relative(contentDir).generic_string());
    if (ec) {
        error = "cannot read the content folder " + contentDir + ": " + ec.message();
        return "";
    }
    // Directory iteration has no fixed order; without the sort the same content could hash
    // differently on another machine.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = platform::kFnv1aSeed<std::uint64_t>;
    for (const std::string& file : files) {
        std::ifstream in(fs::path(contentDir) / file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || !in.is_open()) {
            error = "cannot read the content file " + (fs::path(contentDir) / file).string();
            return "";
        }
        // The path's end and the size keep two layouts of the same bytes apart.
        hash = platform::fnv1a<std::uint64_t>(file + '\0' + std::to_string(bytes.size()) + '\0', hash);
        hash = platform::fnv1a<std::uint64_t>(bytes, hash);
    }
    // Sixteen hex digits and the terminating zero. Leading zeros are kept, so the text always has
    // the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

}  // namespace skraal::app
