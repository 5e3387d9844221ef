// The content downloader of the loading scene against downloads the test finishes by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frontend/LoadAssetBundles.h"
#include "platform/Device.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/frontend/FakeDownloads.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Builds a small loader scene over fake downloads, so a test decides when a file ends and with
// what result. The loader turns a request into a download record in the shared fake; finish()
// fills that record, marks it done and runs one frame, in which the loader spawns objects, shows
// an error or asks for the next file. Requests are addressed by their position in the fake's list,
// which keeps growing unless a test clears it. The last two tests use the loader of the real
// loading scene instead.
class LoadAssetBundlesTest : public ::testing::Test {
  protected:
    LoadAssetBundlesTest() {
        lantern = &game.world().createObject("Lantern");
        lantern->setActive(false);
    }
    platform::GameObject& shown(const std::string& name) {
        auto& object = game.world().createObject(name);
        object.setActive(false);
        return object;
    }
    // The downloader over `files` bundle addresses, each asking for the lantern.
    LoadAssetBundles& downloader(int files) {
        auto& object = game.world().createObject("Loader");
        // The object stays inactive while its fields are filled and is switched on last, so the
        // loader starts with its file list and widgets in place.
        object.setActive(false);
        auto& loader = object.addComponent<LoadAssetBundles>();
        for (int i = 0; i < files; ++i)
            loader.assetBundleData.push_back(
                {"b" + std::to_string(i), "file" + std::to_string(i) + ".json", {"Lantern"}, {}, {}});
        // The error panel and the continue button start hidden while the busy object starts shown,
        // so the end states the tests check are real changes.
        loader.errorDownloadDb = &shown("pnlError");
        loader.continueButtonSplash = &shown("btnContinue");
        loader.loadingObjGameplay = &game.world().createObject("Busy");
        loader.countText = &game.world().createObject("Counter").addComponent<platform::Text>();
        loader.downloadProgress = &game.world().createObject("Fill").addComponent<platform::Image>();
        loader.downloadProgressText = &game.world().createObject("Percent").addComponent<platform::Text>();
        loader.showContinue = true;
        object.setActive(true);
        return loader;
    }
    std::shared_ptr<FakeBundle> bundle() {
        // A new bundle for each call, but with the same inactive lantern as template; the test can
        // tell copies from it because they are active.
        auto b = std::make_shared<FakeBundle>();
        b->templates = {lantern};
        return b;
    }
    void finish(std::size_t request, std::string error = {}, bool withBundle = true) {
        // The assertion leaves only this helper, not the calling test; it keeps a missing request
        // from being read out of range.
        ASSERT_LT(request, downloads.requests.size());
        auto& d = *downloads.requests[request].download;
        d.failure = std::move(error);
        // An error text wins over withBundle, so a failed download carries no bundle. No text and
        // withBundle false gives the third outcome: done, without error and without result.
        if (withBundle && d.failure.empty()) d.result = bundle();
        d.fraction = 1;
        // Set after the result and the error, as the loader acts on a finished download in the
        // frame that follows.
        d.done = true;
        game.frames(1);
    }
    int copiesOfLantern() {
        int n = 0;
        // The comparison adds 0 or 1 per object. The template has the same name but is inactive,
        // so it is left out.
        for (auto* o : game.world().objects()) n += o->name() == "Lantern" && o->activeSelf();
        return n;
    }

    TestContext game;
    // Members are initialised in the order they are declared, so this must stay below game, whose
    // context takes the fake and hands back the reference.
    FakeDownloads& downloads =
        game.context().provide(&platform::Services::downloads, std::make_unique<FakeDownloads>());
    platform::GameObject* lantern = nullptr;
};

TEST_F(LoadAssetBundlesTest, ThreeFilesAreFetchedInTurnWithVersionsZeroFiveTenAndCounted) {
    auto& loader = downloader(3);
    EXPECT_TRUE(game.world().device().keepAwake());
    for (std::size_t i = 0; i < 3; ++i) {
        // Checked before finish(i): at i = 1 there must be two requests, the finished first and
        // the running second, and no third.
        ASSERT_EQ(downloads.requests.size(), i + 1) << "one file at a time";
        EXPECT_EQ(downloads.requests[i].address, "file" + std::to_string(i) + ".json");
        // The version grows by 5 with the position in the list: 0, 5 and 10 for the three files.
        EXPECT_EQ(downloads.requests[i].version, 5 * static_cast<int>(i));
        EXPECT_EQ(loader.countText->text, std::to_string(i + 1) + "/3");
        EXPECT_FALSE(loader.continueButtonSplash->activeSelf());
        finish(i);
        // Copies of earlier bundles stay in the world, so the count goes 1, 2, 3.
        EXPECT_EQ(copiesOfLantern(), static_cast<int>(i) + 1) << "each bundle's lantern is made and shown";
    }
    EXPECT_TRUE(loader.continueButtonSplash->activeSelf());
    EXPECT_FALSE(loader.loadingObjGameplay->activeSelf());
    EXPECT_FALSE(loader.errorDownloadDb->activeSelf());
    // These texts are matched as the loader writes them, spelling and spaces included, so
    // rewording a log line there means changing it here too.
    for (const char* line : {"Dowloading Started", "0 Check ValueOfLoop", "2 Check ValueOfLoop",
                             "PrefebNameLantern", "AssetBundleObj: Lantern", "BundleName: Props", " Spawned"})
        EXPECT_TRUE(game.log().contains(line)) << line;
}

// Once the loader is done with a download only the request holds it: a wait that let go of it
// twice would leave a count off by one and free the download while the request still holds it.
TEST_F(LoadAssetBundlesTest, AFinishedDownloadIsLetGoOfOnce) {
    auto& loader = downloader(3);
    for (std::size_t i = 0; i < 3; ++i) finish(i);
    // Gives the loader time to end its work and drop its hold before the owners are counted.
    game.frames(2);
    ASSERT_TRUE(loader.continueButtonSplash->activeSelf());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(downloads.requests[i].download.use_count(), 1) << "file " << i;
}

TEST_F(LoadAssetBundlesTest, AnEmptyListOffersContinueAtOnce) {
    auto& loader = downloader(0);
    EXPECT_TRUE(downloads.requests.empty());
    EXPECT_TRUE(loader.continueButtonSplash->activeSelf());
    EXPECT_FALSE(loader.loadingObjGameplay->activeSelf());
}

TEST_F(LoadAssetBundlesTest, AFailedSecondFileShowsTheErrorPanelAndTheThirdIsNeverAsked) {
    struct Case {
        const char* label;
        std::string error;
        bool withBundle;
    };
    // A download can fail in two ways: it reports an error, or it ends without one but has no
    // bundle to show.
    for (const Case& c :
         {Case{"error text", "file1.json: the server answered 500", true}, Case{"no bundle", "", false}}) {
        // Both cases share one fake. Without clearing it, finish(0) would touch the request left
        // by the first case instead of the new loader's.
        downloads.requests.clear();
        auto& loader = downloader(3);
        finish(0);
        finish(1, c.error, c.withBundle);
        // A third request would need a frame to appear, so the count of 2 means something only
        // after a few have passed.
        game.frames(5);
        EXPECT_TRUE(loader.errorDownloadDb->activeSelf()) << c.label;
        EXPECT_EQ(downloads.requests.size(), 2u) << c.label;
        EXPECT_FALSE(loader.continueButtonSplash->activeSelf()) << c.label;
        // The second case has no error text, so the log is searched in the first case alone.
        EXPECT_TRUE(c.error.empty() || game.log().contains(c.error)) << "the reason is logged";
        // Removes the loader of this case, and the frame lets the removal take effect before the
        // next one is built.
        game.world().destroy(loader.gameObject());
        game.frames(1);
    }
}

TEST_F(LoadAssetBundlesTest, ABundleWithoutANamedObjectShowsTheErrorPanel) {
    auto& loader = downloader(2);
    // Changed after the loader has started but before its file is finished: the names are looked
    // up when the bundle arrives.
    loader.assetBundleData[0].prefabName = {"Lantern", "Ghost"};
    finish(0);
    EXPECT_TRUE(loader.errorDownloadDb->activeSelf());
    EXPECT_TRUE(game.log().contains("bundle Props has no object named \"Ghost\""));
    // The list has two files, so a single request shows that the missing object stopped the run.
    EXPECT_EQ(downloads.requests.size(), 1u);
}

TEST_F(LoadAssetBundlesTest, ProgressShowsTruncatedPercentWhileTheBarIsShown) {
    auto& loader = downloader(1);
    for (auto [fraction, text] :
         {std::pair{0.0f, "0%"}, std::pair{0.425f, "42%"}, std::pair{0.999f, "99%"}}) {
        // The download is not marked done, so the loader keeps showing its progress. 0.425 is 42.5
        // percent and reads "42%"; 0.999 reads "99%" where rounding would give 100. The bar itself
        // takes the exact fraction.
        downloads.requests[0].download->fraction = fraction;
        game.frames(1);
        EXPECT_EQ(loader.downloadProgressText->text, text);
        EXPECT_FLOAT_EQ(loader.downloadProgress->fillAmount(), fraction);
    }
    loader.downloadProgress->gameObject().setActive(false);
    // Half done would read "50%" if the text were still updated.
    downloads.requests[0].download->fraction = 0.5f;
    game.frames(1);
    EXPECT_EQ(loader.downloadProgressText->text, "99%") << "a hidden bar is left alone";
}

TEST_F(LoadAssetBundlesTest, SceneBundlesAreOnlyListed) {
    auto& loader = downloader(1);
    loader.canLoadScene = true;
    // This bundle also carries the lantern template, so zero copies below shows that spawning was
    // skipped, not that there was nothing to spawn.
    auto b = bundle();
    b->scenes = {"scenes/Cellar.json", "scenes/Attic.json"};
    // Filled by hand because finish() would put in a fresh bundle without scenes.
    downloads.requests[0].download->result = b;
    downloads.requests[0].download->done = true;
    game.frames(1);
    EXPECT_EQ(copiesOfLantern(), 0);
    std::vector<std::string> texts;
    for (const auto& record : game.log().records()) texts.push_back(record.text);
    // The record that is exactly "2" is the number of scenes; the paths follow it directly and in
    // bundle order.
    auto at = std::find(texts.begin(), texts.end(), "2");
    ASSERT_NE(at, texts.end());
    EXPECT_EQ(*(at + 1), "scenes/Cellar.json");
    EXPECT_EQ(*(at + 2), "scenes/Attic.json");
}

TEST_F(LoadAssetBundlesTest, RetryReloadsTheSceneAndContinueLoadsTheNamedOne) {
    game.context().scenes().loadNow("Loading");
    auto* loader = game.world().findObjectOfType<LoadAssetBundles>();
    ASSERT_NE(loader, nullptr);
    game.frames(1);
    // The first download is still unfinished here, so the retry has to work without waiting for
    // it.
    loader->ResumeDownLoad();
    game.frames(1);
    EXPECT_EQ(game.context().scenes().activeScene().name, "Loading");
    // The fake outlives the scene: one request from the first load plus one from the reload makes
    // 2.
    EXPECT_EQ(downloads.requests.size(), 2u) << "the downloads start again from the first file";
    EXPECT_EQ(downloads.requests[1].version, 0);
    // The reload replaced the scene's objects, so the loader is looked up again; the earlier
    // pointer belongs to the scene that is gone.
    game.world().findObjectOfType<LoadAssetBundles>()->BtnContinue("GamePlay");
    game.frames(1);
    EXPECT_EQ(game.context().scenes().activeScene().name, "GamePlay");
}

TEST_F(LoadAssetBundlesTest, TheContinueButtonLoadsByBuildIndexToo) {
    game.context().scenes().loadNow("Sample");
    // Read from the loaded scene instead of written as a number, so reordering the scene list does
    // not break the test.
    const int sample = game.context().scenes().activeScene().buildIndex;
    ASSERT_GE(sample, 0);
    game.context().scenes().loadNow("Loading");
    game.frames(1);
    auto* loader = game.world().findObjectOfType<LoadAssetBundles>();
    ASSERT_NE(loader, nullptr);
    // Sent by name with an integer, where the test above passes a scene name to the same handler.
    EXPECT_TRUE(loader->gameObject().sendMessage("BtnContinue", sample));
    game.frames(1);
    EXPECT_EQ(game.context().scenes().activeScene().name, "Sample");
}

}  // namespace
}  // namespace skraal::test
