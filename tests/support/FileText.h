#pragma once
// A whole file as text, for tests that compare what a run wrote (logs, recordings, cache files).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace skraal::test {

// Empty when the file cannot be read: the comparison that follows says what was missing.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace skraal::test
