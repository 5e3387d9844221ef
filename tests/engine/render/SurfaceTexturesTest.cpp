// The generated surfaces of texture assets: the same pixels for the same seed, the size asked for, edges
// that join when the picture is tiled, normal maps of unit vectors; and texture assets that cannot be
// made are refused with the file and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Noise.h"
#include "platform/Asset.h"
#include "platform/render/Texture.h"
#include "tests/support/TestContext.h"

namespace {

using namespace platform;

constexpr TexturePattern kSurfaces[] = {
    TexturePattern::Planks,     TexturePattern::Plaster, TexturePattern::CorrugatedMetal,
    TexturePattern::RustyPaint, TexturePattern::Sand,    TexturePattern::Grass};

std::unique_ptr<Texture> surface(TexturePattern pattern, int seed, TextureMap map = TextureMap::Color,
                                 int w = 128, int h = 128) {
    auto t = std::make_unique<Texture>();
    t->width = w;
    t->height = h;
    t->pattern = pattern;
    t->seed = seed;
    t->map = map;
    t->color = Color::white();
    t->background = Color::black();
    return t;
}

// How much a picture changes between two neighbouring columns (x and x + 1, wrapping), averaged down
// them; rows likewise.
float columnStep(const Texture& t, int x) {
    float sum = 0;
    for (int y = 0; y < t.pixelHeight(); ++y)
        sum += std::abs(t.pixel(x, y).r - t.pixel((x + 1) % t.pixelWidth(), y).r);
    return sum / static_cast<float>(t.pixelHeight());
}
float rowStep(const Texture& t, int y) {
    float sum = 0;
    for (int x = 0; x < t.pixelWidth(); ++x)
        sum += std::abs(t.pixel(x, y).r - t.pixel(x, (y + 1) % t.pixelHeight()).r);
    return sum / static_cast<float>(t.pixelWidth());
}

TEST(SurfaceTextures, TheSameSeedGivesTheSamePixelsAndAnotherSeedOthers) {
    for (TexturePattern p : kSurfaces) {
        SCOPED_TRACE(std::string(enumName(p)));
        for (TextureMap map : {TextureMap::Color, TextureMap::Normal}) {
            auto a = surface(p, 4, map), b = surface(p, 4, map), other = surface(p, 5, map);
            EXPECT_EQ(a->pixels(), b->pixels());
            EXPECT_NE(a->pixels(), other->pixels());
        }
    }
}

TEST(SurfaceTextures, AreMadeAtTheSizeAskedForAndShowTheirPattern) {
    for (TexturePattern p : kSurfaces) {
        SCOPED_TRACE(std::string(enumName(p)));
        auto t = surface(p, 1, TextureMap::Color, 64, 32);
        EXPECT_EQ(t->pixelWidth(), 64);
        EXPECT_EQ(t->pixelHeight(), 32);
        EXPECT_EQ(t->pixels().size(), 64u * 32u);
        // Between the background and the colour, and not one flat tone.
        float lo = 1, hi = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                lo = std::min(lo, t->pixel(x, y).r);
                hi = std::max(hi, t->pixel(x, y).r);
            }
        EXPECT_GT(hi - lo, 0.15f);
    }
}

TEST(SurfaceTextures, NoiseRepeatsExactlyOverItsPeriod) {
    for (float x : {0.0f, 0.37f, 2.9f})
        for (float y : {0.0f, 1.25f, 3.6f}) {
            const float here = skraal::engine::noise::periodicFractal(x, y, 3, 4, 11u, 4);
            EXPECT_NEAR(skraal::engine::noise::periodicFractal(x + 3, y, 3, 4, 11u, 4), here, 1e-5f);
            EXPECT_NEAR(skraal::engine::noise::periodicFractal(x, y + 4, 3, 4, 11u, 4), here, 1e-5f);
        }
}

// Tiled, a surface's last column meets its first: the change across that seam is no larger than the
// largest change between neighbouring columns inside the picture (a picture that did not tile would jump
// there by far more, its two sides being unrelated); rows likewise.
TEST(SurfaceTextures, TheirEdgesJoinWhenTiled) {
    for (TexturePattern p : kSurfaces) {
        SCOPED_TRACE(std::string(enumName(p)));
        for (TextureMap map : {TextureMap::Color, TextureMap::Normal}) {
            auto t = surface(p, 2, map);
            const int w = t->pixelWidth(), h = t->pixelHeight();
            float columns = 0, rows = 0;
            for (int x = 0; x + 1 < w; ++x) columns = std::max(columns, columnStep(*t, x));
            for (int y = 0; y + 1 < h; ++y) rows = std::max(rows, rowStep(*t, y));
            EXPECT_LE(columnStep(*t, w - 1), columns * 1.25f + 0.005f);
            EXPECT_LE(rowStep(*t, h - 1), rows * 1.25f + 0.005f);
        }
    }
}

TEST(SurfaceTextures, NormalMapsHoldUnitVectorsFacingOutOfTheSurface) {
    for (TexturePattern p : kSurfaces) {
        SCOPED_TRACE(std::string(enumName(p)));
        auto t = surface(p, 3, TextureMap::Normal, 64, 64);
        bool tilted = false;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const Color c = t->pixel(x, y);
                const Vector3 n{c.r * 2 - 1, c.g * 2 - 1, c.b * 2 - 1};
                // Eight bits a channel: about 1/127 of rounding in each.
                ASSERT_NEAR(n.magnitude(), 1.0f, 0.015f) << x << "," << y;
                ASSERT_GT(n.z, 0.0f) << x << "," << y;
                tilted |= n.z < 0.99f;
            }
        EXPECT_TRUE(tilted) << "the surface has bumps";
    }
    auto flat = surface(TexturePattern::Planks, 3, TextureMap::Normal, 16, 16);
    flat->bumpiness = 0;
    EXPECT_EQ(flat->pixel(5, 5), (Color{128.0f / 255, 128.0f / 255, 1, 1})) << "no bumps: straight out";
}

// A texture asset that cannot be made names its file and what is wrong, and nothing of it is served.
TEST(SurfaceTextures, ABadTextureAssetIsRefusedWithItsFileAndReason) {
    struct Case {
        const char* id;
        const char* reason;
    } cases[] = {
        {"NoWidthTexture", "width: expected a size from 1 to 4096 pixels"},
        {"TallTexture", "height: expected a size from 1 to 4096 pixels"},
        {"SunkenTexture", "bumpiness: expected a bumpiness from 0 to 64 pixels"},
        {"UnknownPatternTexture", "pattern: expected one of"},
    };
    skraal::test::TestContext game({std::string(SKRAAL_TEST_DATA) + "/content"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(game.world().assets().get<Texture>(c.id), nullptr);
        const std::string said = std::string("assets/") + c.id + ".json: " + c.reason;
        const auto lines = game.log().lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(said) != std::string::npos;
        })) << said;
    }
}

}  // namespace
