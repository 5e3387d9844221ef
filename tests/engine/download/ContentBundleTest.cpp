// Content bundles fetched through the game's download service: a good bundle lists its scenes and hands
// out checked templates; a damaged or hostile one is refused whole, says why, and is fetched again next
// time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/download/ContentBundleFile.h"
#include "platform/Audio.h"
#include "platform/Downloads.h"
#include "platform/World.h"
#include "tests/engine/download/LocalServer.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The tests count on what this text holds: template Lantern has one child, Flame, so a copy adds
// two objects. The line breaks matter as well, because the cut-short case expects an error at an
// exact line and column.
const char* const kGoodBundle = R"({
  "bundle": "NightProps",
  "scenes": {"Cellar": {"objects": [{"name": "Lamp", "components": [{"class": "Light", "intensity": 2}]}]}},
  "templates": {
    "Lantern": {"name": "Lantern", "components": [{"class": "AudioSource", "volume": 0.25}],
                "children": [{"name": "Flame", "components": [{"class": "Light", "range": 4}]}]}}
})";

// Members are destroyed in reverse order, so the game and its downloads end while the server is
// still up.
class ContentBundleTest : public ::testing::Test {
  protected:
    platform::Downloads& downloads() { return game.world().downloads(); }
    // Polls up to 2000 times with sleeps of 10 ms, so a fetch gets at least 20 s before the check
    // fails. The check is an EXPECT because an ASSERT needs a function that returns void. The
    // default version 0 is the one that the refusal messages and isCached checks below name.
    std::shared_ptr<platform::Download> fetched(const std::string& name, int version = 0) {
        auto download = downloads().fetch(server.address("/files/" + name), version);
        for (int i = 0; i < 2000 && !download->isDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(download->isDone());
        return download;
    }

    LocalServer server;
    TestContext game;
};

TEST_F(ContentBundleTest, AGoodBundleListsItsScenesAndHandsOutItsTemplates) {
    server.serve("props.json", kGoodBundle);
    auto download = fetched("props.json");
    // Checked before the bundle is used, so that a failed fetch shows its own message.
    ASSERT_EQ(download->error(), "");
    auto bundle = download->bundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "NightProps");
    // Scene "Cellar" of the bundle is listed as a path, with a folder in front and .json behind.
    EXPECT_EQ(bundle->allScenePaths(), std::vector<std::string>{"scenes/Cellar.json"});
    EXPECT_EQ(bundle->loadAsset("Missing"), nullptr);
    platform::GameObject* lantern = bundle->loadAsset("Lantern");
    ASSERT_NE(lantern, nullptr);
    // Counted after loadAsset, so the difference shows only what instantiate adds: Lantern and its
    // child Flame, hence 2.
    const std::size_t before = game.world().objects().size();
    platform::GameObject& copy = game.world().instantiate(*lantern);
    EXPECT_EQ(game.world().objects().size(), before + 2);
    EXPECT_EQ(copy.getComponent<platform::AudioSource>()->volume, 0.25f);
    EXPECT_NE(copy.transform().find("Flame"), nullptr);
    // Unloading ends lookups by name, but objects already instantiated from a template belong to
    // the world and keep their children.
    bundle->unload();
    EXPECT_EQ(bundle->loadAsset("Lantern"), nullptr);
    EXPECT_TRUE(copy.transform().find("Flame")) << "copies stay";
}

// Each bad bundle is refused with a message naming the address and the part, and nothing of it reaches
// the game.
struct BadBundle {
    // Printed with a failed check, to tell which row of the table it was.
    const char* label;
    // A std::string, since some bodies are built at run time.
    std::string body;
    // Only a part of the message; the address and version in front of it are checked separately.
    const char* says;
};

// Each row is served under the same name and version, so a refused bundle left in the cache would
// be handed to the next row. The isCached check at the end of each round rules that out.
TEST_F(ContentBundleTest, DamagedOrHostileBundlesAreRefusedWhole) {
    const BadBundle bad[] = {
        {"cut short", std::string(kGoodBundle).substr(0, 80),
         "not a content bundle (not valid JSON at line 3, column 53 (the end of the text): "},
        {"not an object", "[1, 2]", "expected an object with \"bundle\""},
        {"deep", std::string(100, '[') + std::string(100, ']'), "levels of nesting"},
        {"executable part", R"({"bundle": "X", "code": "rm -rf /"})",
         "code: expected one of bundle, scenes, templates"},
        {"no name", R"({"templates": {}})", "bundle: expected the bundle's name"},
        {"path in a name", R"({"bundle": "X", "templates": {"../../evil": {"name": "a"}}})",
         "\"../../evil\": expected a name"},
        {"unknown class",
         R"({"bundle": "X", "templates": {"T": {"name": "T", "components": [{"class": "Shell"}]}}})",
         "template \"T\": components[0].class: expected a component type"},
        {"wrong kind",
         R"({"bundle": "X", "scenes": {"S": {"objects": [{"name": "L", "components": [{"class": "Light", "range": "far"}]}]}}})",
         "scene \"S\": objects[0].components[0].range: expected a number"},
        {"missing asset",
         R"({"bundle": "X", "templates": {"T": {"name": "T", "components": [{"class": "AudioSource", "clip": "nowhere/none"}]}}})",
         "template \"T\""},
    };
    for (const BadBundle& b : bad) {
        server.serve("bad.json", b.body);
        const std::size_t before = game.world().objects().size();
        auto download = fetched("bad.json");
        const std::string address = server.address("/files/bad.json");
        EXPECT_EQ(download->bundle(), nullptr) << b.label;
        // rfind with position 0 can match only at the start, so this asks whether the error begins
        // with the address and version.
        EXPECT_EQ(download->error().rfind(address + " (version 0): ", 0), 0u)
            << b.label << ": " << download->error();
        EXPECT_NE(download->error().find(b.says), std::string::npos) << b.label << ": " << download->error();
        // Parts of a bundle are checked through scratch files; their path must not show up in a
        // message meant for whoever wrote the bundle.
        EXPECT_EQ(download->error().find("part-check"), std::string::npos)
            << "names the bundle, not a scratch file";
        // Several rows fail late, inside a template or scene, yet no object made on the way may
        // remain in the world.
        EXPECT_EQ(game.world().objects().size(), before) << b.label;
        EXPECT_FALSE(downloads().isCached(address, 0)) << b.label << ": dropped, so a retry fetches it again";
    }
}

TEST_F(ContentBundleTest, ARetryAfterACorruptBundleFetchesItAgain) {
    // Ends inside a string, so the download itself succeeds and the reading of it fails.
    server.serve("props.json", "{\"bundle\": \"Night");
    EXPECT_NE(fetched("props.json")->error(), "");
    server.serve("props.json", kGoodBundle);
    auto retry = fetched("props.json");
    EXPECT_EQ(retry->error(), "");
    // One request for the damaged body and one for the retry; a count of 1 would mean the damaged
    // file had come from the cache.
    EXPECT_EQ(server.requests("props.json"), 2);
    // The third fetch finds the good copy, so the count below stays at 2.
    EXPECT_TRUE(fetched("props.json")->bundle()) << "served from the cache now";
    EXPECT_EQ(server.requests("props.json"), 2);
}

TEST_F(ContentBundleTest, ANameIsFetchedFromTheContentAddressOfTheSettings) {
    server.serve("props.json", kGoodBundle);
    const std::string settings = game.dataDir() + "/downloads.json";
    // Fetches a bare name, without scheme or host, so the address must come from the settings
    // file. It doesn't check that the job finished; the callers look at the error instead.
    auto fetchName = [&] {
        auto download = downloads().fetch("props.json", 5);
        for (int i = 0; i < 2000 && !download->isDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return download;
    };
    // No settings file has been written at this point, which gives a different message from a file
    // with a bad address.
    EXPECT_NE(fetchName()->error().find("no content address is set (\"address\" in " + settings + ")"),
              std::string::npos);
    // Each refusal names the file and what is wrong with it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The same downloads object serves each round, so the settings must be read anew for each
    // fetch for the messages to follow the file. The last row nests 100000 brackets, which must
    // end in a refusal, not in an exhausted stack.
    for (const auto& [bad, says] : std::initializer_list<std::pair<std::string, std::string>>{
             {"{", "not valid JSON"},
             {R"({"address": 5})", "expected an http or https \"address\""},
             {R"({"address": "file:///tmp"})", "expected an http or https \"address\""},
             {deep, "nested at most"}}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the fetch reads it.
        std::ofstream(settings) << bad;
        const std::string error = fetchName()->error();
        EXPECT_NE(error.find("the content address is not set right (" + settings + ": "), std::string::npos)
            << error;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
    // A settings file that cannot even be looked at (a link to itself) is refused the same way.
    std::filesystem::remove(settings);
    // A relative target is resolved from the link's own folder, so this link leads back to itself
    // and opening it fails.
    std::filesystem::create_symlink("downloads.json", settings);
    EXPECT_NE(fetchName()->error().find(settings + ": cannot be read (Too many levels of symbolic links)"),
              std::string::npos)
        << fetchName()->error();
    // Removes the link itself, which must go first: opening a stream on it would follow the loop
    // and fail.
    std::filesystem::remove(settings);
    std::ofstream(settings) << nlohmann::json{{"address", server.address("/files")}}.dump();
    auto download = fetchName();
    EXPECT_EQ(download->error(), "");
    // The entry is kept under the full address, the set address plus "/" and the name, not under
    // the bare name.
    EXPECT_TRUE(downloads().isCached(server.address("/files/props.json"), 5));
}

// Damaged copies of a good bundle (bytes changed, cut or repeated) are read or refused, never more.
TEST_F(ContentBundleTest, DamagedCopiesAreReadOrRefusedWithAContentError) {
    const std::string good = kGoodBundle;
    // Mostly characters that carry meaning in JSON: brackets, quotes, number parts, the backslash
    // and the letters of true, false and null. The last two are a control character and a byte
    // that never occurs in UTF-8.
    const std::string marks = "{}[]\":,0-9.eE\\ntrufals\x01\xff";
    // With a fixed seed and plain remainders instead of a distribution, the edits are the same on
    // each run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::size_t before = game.world().objects().size();
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // The size can't reach zero: at most 4 edits erase at most 7 characters each, 28 in
            // all, from a text of several hundred.
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = marks[random() % marks.size()];
                    break;
                case 1:
                    // Takes out 0 to 7 characters, fewer near the end of the text.
                    text.erase(at, random() % 8);
                    break;
                default:
                    // Repeats 0 to 15 characters in place. A length of 0 changes nothing, so some
                    // rounds may stay readable.
                    text.insert(at, text.substr(at, random() % 16));
                    break;
            }
        }
        try {
            // Calls the reader directly, without server or cache. Only ContentError is caught, so
            // an exception of another type fails the test.
            engine::ContentBundleFile::read(text, "damaged", game.world(), game.context().assets(),
                                            game.dataDir() + "/scratch");
        } catch (const platform::ContentError& e) {
            ++refused;
            EXPECT_EQ(std::string(e.what()).rfind("damaged: ", 0), 0u) << e.what();
        }
    }
    // Guards the test itself: a reader that accepted nearly everything would otherwise pass all
    // the checks in the loop.
    EXPECT_GT(refused, 100);
    EXPECT_EQ(game.world().objects().size(), before) << "nothing reaches the game";
    // The scratch folder has to be gone whether the last text was read or refused.
    EXPECT_FALSE(std::filesystem::exists(game.dataDir() + "/scratch"));
}

}  // namespace
}  // namespace skraal::test
