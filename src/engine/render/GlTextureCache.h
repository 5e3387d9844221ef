#pragma once
// The GPU copies of textures, uploaded on first use and again when the texture's version changes: versions
// are unique in the run, so a texture made where a freed one was is uploaded anew, never drawn stale.
#include <cstdint>
#include <unordered_map>

namespace platform {
class Texture;
}

namespace skraal::engine {

class GlTextureCache {
  public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of the texture's copy; a plain white texture for null.
    unsigned int get(const platform::Texture* texture);

  private:
    struct Entry {
        unsigned int name = 0;
        std::uint64_t version = 0;
    };
    std::unordered_map<const platform::Texture*, Entry> entries_;
    unsigned int white_ = 0;
};

}  // namespace skraal::engine
