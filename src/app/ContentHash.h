#pragma once
// The hash that ties a recording to the content it was played with.
#include <string>

namespace skraal::app {

// FNV-1a over the files under `contentDir`, in the order of their relative paths: each path, its size
// and its bytes. 16 hex digits; empty with `error` set when a file cannot be read.
std::string contentHash(const std::string& contentDir, std::string& error);

}  // namespace skraal::app
