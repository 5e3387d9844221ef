// Checks every scene the game ships (content/scenes/*.json) for content that loads but cannot work.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/ProgressBar.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Each name is a file stem, the form loadNow takes. The directory is read without its subfolders
// and in no fixed order, so nothing may depend on which scene comes first.
std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SKRAAL_CONTENT_DIR "/scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

// Walks up from the object to its root and puts each name in front, so a Bar under Panel gives
// "/Panel/Bar".
std::string pathOf(const platform::GameObject& object) {
    std::string path;
    for (const platform::Transform* t = &object.transform(); t; t = t->parent())
        path = "/" + t->gameObject().name() + path;
    return path;
}

// What keeps a tap-to-fill bar from finishing its task once: it must drain, and completing must close
// the panel that holds it (else a full bar completes again every frame).
std::vector<std::string> barFaults(const Skraal::ProgressBar& bar) {
    std::vector<std::string> faults;
    const std::string where = "ProgressBar on " + pathOf(bar.gameObject());
    // Written as a negated comparison so that a NaN offset is reported too; offset <= 0 would let
    // it pass.
    if (!(bar.offset > 0)) faults.push_back(where + ": offset must be above 0, or a full bar never drains");
    if (!bar.rootObj)
        faults.push_back(where + ": no rootObj, so completion closes nothing and repeats every frame");
    else if (!bar.transform().isChildOf(bar.rootObj->transform()))
        faults.push_back(where + ": rootObj " + pathOf(*bar.rootObj) +
                         " does not hold the bar, so closing it does not stop the bar");
    if (!bar.filler) faults.push_back(where + ": no filler");
    return faults;
}

TEST(ShippedScenes, EveryProgressBarDrainsAndClosesItsOwnPanel) {
    const auto scenes = shippedScenes();
    // With no scenes the loop below would check nothing and still pass.
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        // A context per scene keeps the bars of one scene out of the search in the next.
        TestContext game;
        game.context().scenes().loadNow(scene);
        for (const auto* bar : game.world().findObjectsOfType<Skraal::ProgressBar>(true))
            for (const std::string& fault : barFaults(*bar)) ADD_FAILURE() << scene << ": " << fault;
    }
}

// The checks themselves, on bars built to fail each one.
TEST(ShippedScenes, TheBarCheckNamesEachFault) {
    TestContext game;
    auto& panel = game.world().createObject("Panel");
    auto& other = game.world().createObject("Other");
    auto& holder = game.world().createObject("Bar");
    // The parent gives the bar its expected path /Panel/Bar and makes Panel a valid rootObj, so
    // the first case fails on its offset and not on its root.
    holder.transform().setParent(&panel.transform());
    auto& bar = holder.addComponent<Skraal::ProgressBar>();
    const struct {
        float offset;
        platform::GameObject* root;
        const char* fault;
    } cases[] = {
        {0, &panel, "offset must be above 0"},
        {0.2f, nullptr, "no rootObj"},
        {0.2f, &other, "rootObj /Other does not hold the bar"},
    };
    for (const auto& c : cases) {
        bar.offset = c.offset;
        bar.rootObj = c.root;
        // No filler is assigned here, and barFaults looks at the filler last. The fault under test
        // therefore comes first, and the count is checked only as a minimum.
        const auto faults = barFaults(bar);
        ASSERT_GE(faults.size(), 1u) << c.fault;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find("/Panel/Bar"), std::string::npos) << faults[0];
    }
}

}  // namespace
}  // namespace skraal::test
