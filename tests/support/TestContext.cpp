/*
 * Builds a context on its own temporary data directory, with an in-memory log, silent audio and a
 * headless device. The directory member is made before the constructor body runs, so its path is
 * ready for the options. On teardown the context goes first and the directory last, by reverse
 * member order.
 */
#include "tests/support/TestContext.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/animation/InstallAnimation.h"
#include "engine/audio/InstallAudio.h"
#include "engine/device/InstallDevice.h"
#include "engine/download/InstallDownloads.h"
#include "engine/navigation/InstallNavigation.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/prefs/InstallPrefs.h"
#include "engine/render/InstallRender.h"
#include "engine/tween/InstallTween.h"
#include "engine/ui/InstallUi.h"

namespace skraal::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skraal-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
    // path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Given an error_code, remove_all reports a failed removal there instead of throwing out of
    // the destructor.
    std::filesystem::remove_all(path_, ec);
}

TestContext::TestContext(TestContextOptions options) : log_(std::make_shared<platform::MemoryLogSink>()) {
    platform::ContextOptions o;
    o.contentDir = options.contentDir;
    o.dataDir = data_.path();
    o.seed = options.seed;
    context_ = std::make_unique<platform::Context>(o);
    // Added before the installs so that whatever they log is caught too.
    context_->log().addSink(log_);
    engine::installPrefs(*context_);
    engine::installRender(*context_);
    engine::installUi(*context_);
    engine::installAnimation(*context_);
    engine::installTween(*context_);
    engine::installNavigation(*context_);
    engine::installAudio(*context_, engine::AudioBackend::Silent);
    engine::installDevice(*context_, engine::DeviceBackend::Headless);
    engine::installDownloads(*context_);
    engine::installPhysics(*context_);
}

}  // namespace skraal::test
