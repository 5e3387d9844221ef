// A scene name whose entry in scenes/ is no file (a folder, a link that leads nowhere or to a device) is
// refused with what stands there, not as a scene that does not exist.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/Reflection.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

namespace fs = std::filesystem;

TEST(SceneEntries, WhatStandsWhereASceneFileShouldBeIsNamed) {
    TempDir content;
    const fs::path scenes = fs::path(content.path()) / "scenes";
    fs::create_directories(scenes / "Folder.json");
    fs::create_symlink(scenes / "Gone.json.target", scenes / "Nowhere.json");
    fs::create_symlink(scenes / "Loop.json", scenes / "Loop.json");
    fs::create_symlink("/dev/zero", scenes / "Device.json");
    ASSERT_EQ(mkfifo((scenes / "Pipe.json").c_str(), 0600), 0);
    const struct {
        const char* scene;
        std::string says;
    } cases[] = {
        {"Absent", "expected a scene file (there is no scene named \"Absent\")"},
        {"Folder", "expected a scene file (it is a folder)"},
        {"Nowhere", "expected a scene file (it is a link that leads nowhere"},
        {"Loop",
         "expected a scene file (it is a link that leads nowhere (Too many levels of symbolic links))"},
        {"Device", "expected a scene file (it is a device, socket or pipe)"},
        {"Pipe", "expected a scene file (it is a device, socket or pipe)"},
    };
    TestContext game{{content.path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        try {
            game.context().scenes().loadNow(c.scene);
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind((scenes / c.scene).string() + ".json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace skraal::test
