/*
 * Checks that the pixels fill the stated size, then has stb write them as a PNG file.
 */
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace skraal::engine {

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              std::string& error) {
    // Widened to size_t before multiplying, so a large picture does not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "no picture to write to " + path;
        return false;
    }
    // The last argument is the bytes per row: four a pixel, without padding.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write the picture " + path;
        return false;
    }
    return true;
}

}  // namespace skraal::engine
