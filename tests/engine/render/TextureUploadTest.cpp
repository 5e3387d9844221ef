// A texture whose width and height change after its pixels were made keeps (and uploads) the size of
// those pixels.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "engine/render/GlTextureCache.h"
#include "engine/render/Window.h"
#include "platform/render/Texture.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using namespace platform;

// A 4 x 2 picture with a red top-right pixel, then told it is 64 x 64.
std::unique_ptr<Texture> resizedAfterMaking() {
    auto t = std::make_unique<Texture>();
    t->width = 4;
    t->height = 2;
    t->background = Color::black();
    t->color = Color::black();
    t->setPixel(3, 1, Color::red());
    t->width = t->height = 64;
    return t;
}

TEST(Texture, PixelsKeepTheSizeTheyWereMadeAt) {
    auto t = resizedAfterMaking();
    EXPECT_EQ(t->pixelWidth(), 4);
    EXPECT_EQ(t->pixelHeight(), 2);
    EXPECT_EQ(t->pixel(3, 1), Color::red());
    EXPECT_EQ(t->pixel(40, 40), Color::red()) << "outside reads clamp to the made pixels";
    t->setPixel(40, 40, Color::green());
    EXPECT_EQ(t->pixels().size(), 8u) << "outside writes are dropped";

    t->resize(3, 5);
    EXPECT_EQ(t->pixelWidth(), 3);
    EXPECT_EQ(t->pixelHeight(), 5);
}

TEST(GlTextureCache, UploadsTheSizeOfThePixels) {
    const auto& display = skraal::test::VirtualDisplay::shared();
    ASSERT_FALSE(display.name().empty()) << display.error();
    std::string error;
    auto window = skraal::engine::Window::open("upload", 64, 64, error);
    ASSERT_TRUE(window) << error;

    auto t = resizedAfterMaking();
    glBindTexture(GL_TEXTURE_2D, window->textures().get(t.get()));
    int w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    std::uint32_t uploaded[8] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded);
    EXPECT_EQ(uploaded[7], 0xff0000ffu) << "the red pixel is the last of the top row";
}

// The cache knows textures by address: a texture freed and another made in its place must show its own
// pixels, not the GPU copy of the one before.
TEST(GlTextureCache, ATextureMadeWhereAFreedOneWasIsUploadedAnew) {
    const auto& display = skraal::test::VirtualDisplay::shared();
    ASSERT_FALSE(display.name().empty()) << display.error();
    std::string error;
    auto window = skraal::engine::Window::open("upload", 64, 64, error);
    ASSERT_TRUE(window) << error;

    alignas(Texture) unsigned char place[sizeof(Texture)];
    auto make = [&](Color c) {
        auto* t = new (place) Texture();
        t->width = t->height = 1;
        t->color = t->background = c;
        return t;
    };
    auto uploaded = [&](Texture* t) {
        glBindTexture(GL_TEXTURE_2D, window->textures().get(t));
        std::uint32_t pixel = 0;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    };
    Texture* red = make(Color::red());
    EXPECT_EQ(uploaded(red), 0xff0000ffu);
    red->~Texture();
    Texture* green = make(Color::green());
    ASSERT_EQ(static_cast<void*>(green), static_cast<void*>(place));
    EXPECT_EQ(uploaded(green), 0xff00ff00u) << "the green texture in the red one's place";
    green->~Texture();
}

}  // namespace
