#pragma once
// A depth picture seen from a light, sampled with comparison so the surface shader can ask how much of a
// point is lit.
namespace skraal::engine {

class GlShadowMap {
  public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Makes the map this many texels square (again only when the size changes) and draws into it.
    void begin(int size);
    unsigned int texture() const { return texture_; }

  private:
    unsigned int fbo_ = 0, texture_ = 0;
    int size_ = 0;
};

}  // namespace skraal::engine
