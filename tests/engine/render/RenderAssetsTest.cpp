// Generated textures, sprites, materials and the quality levels.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {

using namespace platform;

// A white-on-black picture of the pattern.
std::unique_ptr<Texture> pattern(TexturePattern p, int size = 16) {
    auto t = std::make_unique<Texture>();
    t->width = t->height = size;
    t->pattern = p;
    // Cells of 4 pixels cut the 16-pixel picture into a 4 by 4 grid, so x = 0 and x = 4 fall in
    // neighbouring cells. The checker and noise tests pick their sample points by this.
    t->cellSize = 4;
    t->color = Color::white();
    t->background = Color::black();
    return t;
}

TEST(Texture, PatternsPutTheColourWhereTheirShapeIs) {
    struct Case {
        TexturePattern pattern;
        int x, y;
        bool lit;
    };
    // Each shape is probed at points that tell it from a plain fill. Circle and Ring differ at the
    // centre (8, 8), which only the circle fills, and Frame is lit on its border at (0, 8) but not
    // inside.
    for (Case c : {Case{TexturePattern::Solid, 0, 0, true}, Case{TexturePattern::Checker, 0, 0, true},
                   Case{TexturePattern::Checker, 4, 0, false}, Case{TexturePattern::Circle, 8, 8, true},
                   Case{TexturePattern::Circle, 0, 0, false}, Case{TexturePattern::Frame, 0, 8, true},
                   Case{TexturePattern::Frame, 8, 8, false}, Case{TexturePattern::Ring, 8, 8, false},
                   Case{TexturePattern::Cross, 8, 8, false}, Case{TexturePattern::Cross, 2, 2, true}}) {
        auto t = pattern(c.pattern);
        // The colours are pure white and black, so the red channel alone decides whether a pixel
        // is lit.
        EXPECT_EQ(t->pixel(c.x, c.y).r > 0.5f, c.lit) << enumName(c.pattern) << " at " << c.x << "," << c.y;
    }
}

TEST(Texture, GradientRisesAndNoiseVariesButRepeats) {
    auto g = pattern(TexturePattern::Gradient);
    EXPECT_LT(g->pixel(0, 0).r, g->pixel(0, 15).r);
    // Two separate textures with equal fields must agree pixel for pixel, so the noise may not
    // depend on the object or on earlier calls.
    auto a = pattern(TexturePattern::Noise), b = pattern(TexturePattern::Noise);
    EXPECT_EQ(a->pixels(), b->pixels());
    bool varies = false;
    // Steps of one cell reach the other three cells of the top row, at x = 4, 8 and 12. One that
    // differs from the first is enough.
    for (int x = 4; x < 16; x += 4) varies |= a->pixel(x, 0) != a->pixel(0, 0);
    EXPECT_TRUE(varies);
}

TEST(Texture, WritesBumpTheVersionAndIgnoreOutsidePixels) {
    auto t = pattern(TexturePattern::Solid, 4);
    auto v = t->version();
    t->setPixel(1, 2, Color::red());
    EXPECT_EQ(t->pixel(1, 2), Color::red());
    EXPECT_GT(t->version(), v);
    // (9, 9) lies outside the 4 by 4 picture, so this write must simply be dropped.
    t->setPixel(9, 9, Color::green());
    t->resize(2, 3);
    EXPECT_EQ(t->pixels().size(), 6u);
    // The pattern is Solid white, so black here shows that resizing fills with the background and
    // does not draw the pattern again.
    EXPECT_EQ(t->pixel(1, 1), Color::black()) << "a resized texture starts as its background";
}

TEST(Sprite, RectDefaultsToTheWholeTexture) {
    auto t = pattern(TexturePattern::Solid, 32);
    Sprite s;
    EXPECT_EQ(s.textureRect(), Rect{}) << "no texture, nothing to show";
    s.texture = t.get();
    EXPECT_EQ(s.textureRect(), (Rect{0, 0, 32, 32}));
    s.rect = {8, 8, 4, 4};
    EXPECT_EQ(s.textureRect(), (Rect{8, 8, 4, 4}));
}

TEST(Material, CloneIsAnEqualButSeparateLook) {
    Texture t;
    Material m;
    m.color = Color::red();
    // Textures are compared by address below: a clone points at the same textures and does not
    // copy them.
    m.mainTexture = &t;
    m.mainTextureOffset = {0.5f, 0};
    m.emissionColor = Color::white();
    Texture bumps;
    m.normalMap = &bumps;
    m.normalStrength = 0.4f;
    auto copy = m.clone();
    EXPECT_NE(copy.get(), &m);
    EXPECT_EQ(copy->color, m.color);
    EXPECT_EQ(copy->mainTexture, &t);
    EXPECT_EQ(copy->mainTextureOffset, m.mainTextureOffset);
    EXPECT_EQ(copy->emissionColor, m.emissionColor);
    EXPECT_EQ(copy->normalMap, &bumps);
    EXPECT_EQ(copy->normalStrength, 0.4f);
    // Changing the clone must leave the original's offset at 0.5, which shows that the two share
    // no fields.
    copy->mainTextureOffset = {0, 0};
    EXPECT_EQ(m.mainTextureOffset, (Vector2{0.5f, 0}));
}

TEST(QualitySettings, LevelsSetTheirOptionsAndUnknownLevelsChangeNothing) {
    struct Case {
        int level;
        int antiAliasing;
        int shadowCascades;
        AnisotropicFiltering aniso;
    };
    QualitySettings q;
    EXPECT_EQ(q.level(), 0);
    // The levels run downwards because a new object already reports level 0. Starting with 2 makes
    // each call a real change.
    for (Case c :
         {Case{2, 4, 4, AnisotropicFiltering::ForceEnable}, Case{1, 2, 2, AnisotropicFiltering::Enable},
          Case{0, 0, 0, AnisotropicFiltering::Disable}}) {
        q.setLevel(c.level);
        EXPECT_EQ(q.level(), c.level);
        EXPECT_EQ(q.antiAliasing, c.antiAliasing);
        EXPECT_EQ(q.shadowCascades, c.shadowCascades);
        EXPECT_EQ(q.anisotropicFiltering, c.aniso);
    }
    q.setLevel(1);
    // No level sets 8, so a refused call that applied level 1 again would show up as 2.
    q.antiAliasing = 8;
    // These are the nearest values on either side of the valid range 0 to 2.
    for (int bad : {-1, 3}) {
        q.setLevel(bad);
        EXPECT_EQ(q.level(), 1);
        EXPECT_EQ(q.antiAliasing, 8);
    }
    EXPECT_EQ(QualitySettings::levelNames(), (std::vector<std::string>{"Low", "Medium", "High"}));
}

}  // namespace
