// The island's heights are worked out once and kept in the data directory (or taken from the build's
// baked ones); a later world takes them and stands on the same ground. A kept grid that is damaged, of
// another size, not numbers, or not the ground the generator makes now is refused with the reason and
// worked out again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/InstallPhysics.h"
#include "engine/render/InstallRender.h"
#include "engine/render/TerrainHeights.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/LogSinks.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Terrain.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

namespace fs = std::filesystem;

// A world that draws nothing, on a data directory (and shipped heights), with a small island of 80 by 80
// cells and a floor in its middle.
class Island {
  public:
    explicit Island(const std::string& dataDir, float hillHeight = 6, const std::string& shipped = "") {
        platform::ContextOptions options;
        options.dataDir = dataDir;
        context_ = std::make_unique<platform::Context>(options);
        context_->log().addSink(log_);
        engine::installRender(*context_, nullptr, shipped);
        engine::installPhysics(*context_);
        platform::GameObject& object = context_->world().createObject("Island");
        object.setActive(false);
        // The ground first: the collider takes its triangles when it starts.
        terrain_ = &object.addComponent<platform::Terrain>();
        object.addComponent<platform::MeshCollider>();
        terrain_->extent = {80, 80};
        terrain_->islandRadii = {30, 30};
        terrain_->hillHeight = hillHeight;
        terrain_->flats = {{{-10, -10, 20, 20}, 0.0f}};
        terrain_->flatMargin = 6;
        object.setActive(true);
    }

    // The drawn ground between the grid's points, across the island.
    std::vector<float> heights() const {
        std::vector<float> out;
        for (float x = -39.5f; x < 40; x += 3.1f)
            for (float z = -39.7f; z < 40; z += 2.9f) out.push_back(terrain_->heightAt(x, z));
        return out;
    }
    platform::MemoryLogSink& log() { return *log_; }

  private:
    std::shared_ptr<platform::MemoryLogSink> log_ = std::make_shared<platform::MemoryLogSink>();
    std::unique_ptr<platform::Context> context_;
    platform::Terrain* terrain_ = nullptr;
};

std::vector<fs::path> keptGrids(const std::string& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("terrain-")) out.push_back(entry.path());
    return out;
}

std::vector<unsigned char> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// "terrain-<16 hex digits>.bin" names the grid's key.
std::uint64_t keyOf(const fs::path& file) {
    return std::stoull(file.filename().string().substr(8, 16), nullptr, 16);
}

TEST(TerrainHeights, AWorkedOutGridIsKeptAndALaterWorldStandsOnTheSameGround) {
    TempDir data;
    std::vector<float> worked;
    {
        Island first(data.path());
        worked = first.heights();
        EXPECT_TRUE(first.log().records().empty()) << first.log().lines().front();
    }
    const std::vector<fs::path> kept = keptGrids(data.path());
    ASSERT_EQ(kept.size(), 1u);
    const auto written = fs::last_write_time(kept.front());
    Island second(data.path());
    EXPECT_EQ(second.heights(), worked);
    EXPECT_TRUE(second.log().records().empty());
    EXPECT_EQ(fs::last_write_time(kept.front()), written)
        << "a kept grid is read, not worked out and written";
}

TEST(TerrainHeights, OtherSettingsKeepAGridOfTheirOwn) {
    TempDir data;
    const std::vector<float> low = Island(data.path(), 6).heights();
    const std::vector<float> high = Island(data.path(), 12).heights();
    EXPECT_NE(low, high);
    EXPECT_EQ(keptGrids(data.path()).size(), 2u);
    EXPECT_EQ(Island(data.path(), 12).heights(), high);
}

TEST(TerrainHeights, ShippedGridsAreTakenFirstAndNotCopied) {
    TempDir shipped, data, fresh;
    const std::vector<float> worked = Island(shipped.path()).heights();
    Island island(data.path(), 6, shipped.path());
    EXPECT_EQ(island.heights(), worked);
    EXPECT_TRUE(island.log().records().empty());
    EXPECT_TRUE(keptGrids(data.path()).empty()) << "a shipped grid is not written again";
    // A shipped grid of other ground is refused like a kept one, and the data directory keeps the right one.
    const fs::path file = keptGrids(shipped.path()).front();
    std::vector<unsigned char> bytes = readBytes(file);
    bytes.back() ^= 0x01;
    writeBytes(file, bytes);
    Island refused(fresh.path(), 6, shipped.path());
    EXPECT_EQ(refused.heights(), worked);
    ASSERT_EQ(refused.log().records().size(), 1u);
    EXPECT_EQ(
        refused.log().records().front().text.rfind("terrain heights " + file.string() + " refused: ", 0), 0u);
    EXPECT_EQ(keptGrids(fresh.path()).size(), 1u);
}

struct Damage {
    const char* name;
    // The whole file (cache header included), or with `sealed` only the grid's image after the header,
    // which is then written with a right header so that it reaches the grid's own checks.
    std::function<void(std::vector<unsigned char>& bytes)> apply;
    bool sealed;
    const char* reason;
};

// A kept file: the cache's header (32 bytes), then the grid's columns and rows, then its heights (of the
// island's 81 by 81 points).
constexpr std::size_t kFileHeader = 32, kGridHeader = 8, kPoints = 81 * 81;

float heightAt(const std::vector<unsigned char>& image, std::size_t i) {
    float h;
    std::memcpy(&h, image.data() + kGridHeader + i * sizeof h, sizeof h);
    return h;
}
void setHeight(std::vector<unsigned char>& image, std::size_t i, float h) {
    std::memcpy(image.data() + kGridHeader + i * sizeof h, &h, sizeof h);
}

TEST(TerrainHeights, ADamagedOrStaleGridIsRefusedWithItsReasonAndWorkedOutAgain) {
    const std::vector<Damage> damages = {
        {"TooShort", [](auto& f) { f.resize(12); }, false, "shorter than its header"},
        {"OtherMagic", [](auto& f) { f[0] = 'X'; }, false, "is not a terrain cache file"},
        {"FlippedByte", [](auto& f) { f[f.size() / 2] ^= 0x20; }, false, "its checksum is wrong"},
        {"CutShort", [](auto& f) { f.resize(f.size() - 9); }, false, "bytes, not"},
        {"NoGridHeader", [](auto& f) { f.resize(5); }, true, "shorter than a grid's header"},
        {"AnotherGridSize", [](auto& f) { f[4] = 79; }, true,
         "it holds a grid of 80 x 79 cells, not 80 x 80"},
        {"HeightsMissing", [](auto& f) { f.resize(f.size() - 4); }, true, "bytes of heights, not the"},
        {"HeightsOver", [](auto& f) { f.resize(f.size() + 4); }, true, "bytes of heights, not the"},
        {"NotANumber", [](auto& f) { setHeight(f, kPoints / 3, std::numeric_limits<float>::quiet_NaN()); },
         true, "is not a number"},
        {"Endless", [](auto& f) { setHeight(f, 17, std::numeric_limits<float>::infinity()); }, true,
         "is not a number"},
        {"OtherGround",
         [](auto& f) {
             for (std::size_t i = 0; i < kPoints; ++i) setHeight(f, i, heightAt(f, i) + 0.25f);
         },
         true, "where the ground is now"},
    };
    TempDir data;
    std::vector<float> worked;
    {
        Island first(data.path());
        worked = first.heights();
    }
    const fs::path file = keptGrids(data.path()).front();
    const std::vector<unsigned char> good = readBytes(file);
    platform::Log log;
    const engine::TerrainHeights kept(log, data.path());
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        if (d.sealed) {
            std::vector<unsigned char> image(good.begin() + kFileHeader, good.end());
            d.apply(image);
            ASSERT_FALSE(kept.cache().write(keyOf(file), image));
        } else {
            std::vector<unsigned char> bytes = good;
            d.apply(bytes);
            writeBytes(file, bytes);
        }
        Island again(data.path());
        EXPECT_EQ(again.heights(), worked);
        ASSERT_EQ(again.log().records().size(), 1u);
        const std::string warning = again.log().records().front().text;
        EXPECT_EQ(warning.rfind("terrain heights " + file.string() + " refused: ", 0), 0u) << warning;
        EXPECT_NE(warning.find(d.reason), std::string::npos) << warning;
        EXPECT_EQ(readBytes(file), good) << "the grid worked out again is kept in its place";
    }
}

// A grid kept for other settings, put under this island's name, is not this island's ground.
TEST(TerrainHeights, AGridOfOtherSettingsUnderThisNameIsRefused) {
    TempDir low, high;
    const std::vector<float> lowGround = Island(low.path(), 6).heights();
    Island(high.path(), 12);
    const fs::path lowFile = keptGrids(low.path()).front();
    fs::copy_file(keptGrids(high.path()).front(), lowFile, fs::copy_options::overwrite_existing);
    Island again(low.path(), 6);
    EXPECT_EQ(again.heights(), lowGround);
    ASSERT_EQ(again.log().records().size(), 1u);
    EXPECT_NE(again.log().records().front().text.find("it holds the terrain of other content"),
              std::string::npos)
        << again.log().records().front().text;
}

}  // namespace
}  // namespace skraal::test
