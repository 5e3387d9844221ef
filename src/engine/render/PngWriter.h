#pragma once
// Writes pictures as PNG files (screenshots).
#include <string>
#include <vector>

namespace skraal::engine {

// RGBA rows from the top; false with the reason in error when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              std::string& error);

}  // namespace skraal::engine
