// The window mode's screenshot of a small night scene, drawn by Mesa under a virtual X server.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TestContext.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    float luma(int x, int y) const {
        const unsigned char* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
        return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    }
};

Picture load(const std::string& path) {
    Picture pic;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 4);
    if (!data) return pic;
    pic.rgba.assign(data, data + static_cast<std::size_t>(pic.width * pic.height * 4));
    stbi_image_free(data);
    return pic;
}

int runGame(const std::string& arguments) {
    std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(SKRAAL_BINARY_DIR) +
                          "/skraal " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(Screenshot, ShowsTheLitObjectsOfTheScene) {
    skraal::test::TempDir dir;
    std::string png = dir.path() + "/night.png";
    std::string content = std::string(SKRAAL_TEST_DATA) + "/content";
    ASSERT_EQ(runGame("--screenshot " + png + " --frames 3 --scene Night --content " + content +
                      " --data-dir " + dir.path()),
              0);
    Picture pic = load(png);
    ASSERT_GT(pic.width, 0) << "no picture at " << png;

    // Sky and dim ground are dark; the lamp and the lit crate are bright: the picture is far from uniform.
    float darkest = 255, brightest = 0, sum = 0;
    for (int y = 0; y < pic.height; y += 4)
        for (int x = 0; x < pic.width; x += 4) {
            float l = pic.luma(x, y);
            darkest = std::min(darkest, l);
            brightest = std::max(brightest, l);
            sum += l;
        }
    EXPECT_LT(darkest, 30.0f);
    EXPECT_GT(brightest, 150.0f);
    float mean = sum / static_cast<float>((pic.width / 4) * (pic.height / 4));
    EXPECT_GT(mean, 15.0f) << "the scene is almost black";
    EXPECT_LT(mean, 120.0f) << "the night is not dark";

    // The health bar of the HUD canvas is filled to 60% of its 300 units from the top-left corner.
    auto red = [&](int x, int y) {
        const unsigned char* p = &pic.rgba[static_cast<std::size_t>((y * pic.width + x) * 4)];
        return p[0] > 150 && p[1] < 60;
    };
    EXPECT_TRUE(red(100, 52));
    EXPECT_FALSE(red(260, 52));

    // The crate stands in front of the camera: the middle of the picture is lit, the sky above is not.
    EXPECT_GT(pic.luma(pic.width / 2, pic.height * 55 / 100),
              pic.luma(pic.width / 2, pic.height / 20) + 10.0f);
}

TEST(Screenshot, FailsWhenThePictureCannotBeWritten) {
    skraal::test::TempDir dir;
    std::string content = std::string(SKRAAL_TEST_DATA) + "/content";
    EXPECT_NE(runGame("--screenshot " + dir.path() + "/missing/dir/x.png --scene Night --content " + content +
                      " --data-dir " + dir.path()),
              0);
}

}  // namespace
