/*
 * Lets a test play the network's part in code that downloads content bundles. A fetch returns at
 * once with an unfinished download and keeps the same shared object in the request list. The test
 * then fills in a bundle or an error there and sets done, and the code under test sees the change
 * the next time it asks.
 */
#pragma once
// A download service whose fetches the test finishes by hand: it records each request (address and
// cache version) and hands out downloads whose progress, error and bundle the test sets.
#include <memory>
#include <string>
#include <vector>

#include "platform/Downloads.h"
#include "platform/GameObject.h"

namespace skraal::test {

class FakeBundle final : public platform::ContentBundle {
  public:
    std::string bundleName = "Props";
    std::vector<std::string> scenes;
    // Plain pointers to objects owned elsewhere; they must stay alive for as long as assets are
    // loaded from the bundle.
    std::vector<platform::GameObject*> templates;

    const std::string& name() const override { return bundleName; }
    std::vector<std::string> allScenePaths() const override { return scenes; }
    platform::GameObject* loadAsset(std::string_view wanted) const override {
        // After unload() every name gives null, even though the templates are still listed, so a
        // use after unloading shows up in a test.
        if (unloaded) return nullptr;
        for (platform::GameObject* t : templates)
            if (t->name() == wanted) return t;
        return nullptr;
    }
    void unload() override { unloaded = true; }
    bool unloaded = false;
};

class FakeDownload final : public platform::Download {
  public:
    bool done = false;
    float fraction = 0;
    std::string failure;
    std::shared_ptr<platform::ContentBundle> result;

    bool isDone() const override { return done; }
    float progress() const override { return fraction; }
    const std::string& error() const override { return failure; }
    // The result stays hidden until done is set, so a test can prepare the bundle at any time
    // before finishing the download.
    std::shared_ptr<platform::ContentBundle> bundle() const override { return done ? result : nullptr; }
};

class FakeDownloads final : public platform::Downloads {
  public:
    struct Request {
        std::string address;
        int version;
        std::shared_ptr<FakeDownload> download;
    };
    std::vector<Request> requests;

    std::shared_ptr<platform::Download> fetch(std::string_view address, int version) override {
        auto download = std::make_shared<FakeDownload>();
        // The address is copied into a string because the view may not outlive the call.
        requests.push_back({std::string(address), version, download});
        return download;
    }
    // Reports nothing as cached, whatever has been fetched before.
    bool isCached(std::string_view, int) const override { return false; }
    void clearCache() override {}
};

}  // namespace skraal::test
