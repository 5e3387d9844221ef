#include "engine/render/GlTextureCache.h"

#include <epoxy/gl.h>

#include "platform/render/Texture.h"

namespace skraal::engine {

namespace {

// A name of 0 makes a new texture; otherwise the storage is replaced under the same name.
unsigned int upload(unsigned int name, int w, int h, const void* pixels, bool smooth) {
    if (!name) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Only the smooth filter reads smaller levels, and they must be rebuilt whenever level 0 is
    // replaced.
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    return name;
}

}  // namespace

GlTextureCache::GlTextureCache() {
    const unsigned int white = 0xffffffffu;
    white_ = upload(0, 1, 1, &white, false);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &white_);
}

unsigned int GlTextureCache::get(const platform::Texture* texture) {
    if (!texture) return white_;
    Entry& e = entries_[texture];
    if (e.version != texture->version() || !e.name) {
        // The pixels keep the size they were made at, whatever width and height say since.
        const auto& pixels = texture->pixels();
        int w = texture->pixelWidth(), h = texture->pixelHeight();
        // A pixel count that does not match the size gives white and leaves the entry's version
        // alone, so the next call tries again.
        if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return white_;
        // The filter mode is read only at upload.
        e.name = upload(e.name, w, h, pixels.data(), texture->filterMode == platform::FilterMode::Bilinear);
        e.version = texture->version();
    }
    return e.name;
}

}  // namespace skraal::engine
