#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/InstallAudio.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/LogSinks.h"
#include "platform/World.h"

namespace skraal::test {
namespace {

// CI has no sound card; SDL's dummy driver takes the sound and plays nothing. The driver choice is put
// back afterwards, so that later tests in this program see the environment they were started with.
class SdlDummyDriver : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* driver = std::getenv(kVariable)) previous_ = driver;
        setenv(kVariable, "dummy", 1);
    }
    void TearDown() override {
        if (previous_)
            setenv(kVariable, previous_->c_str(), 1);
        else
            unsetenv(kVariable);
    }

  private:
    static constexpr const char* kVariable = "SDL_AUDIODRIVER";
    std::optional<std::string> previous_;
};

TEST_F(SdlDummyDriver, OpensWithoutWarnings) {
    platform::Log log;
    auto sink = std::make_shared<platform::MemoryLogSink>();
    log.addSink(sink);
    engine::SdlAudioOutput output(log);
    EXPECT_TRUE(output.isOpen());
    EXPECT_TRUE(sink->records().empty());
}

TEST_F(SdlDummyDriver, DeviceRunStillEndsClips) {
    platform::Context context;
    engine::installAudio(context, engine::AudioBackend::SdlDevice);
    platform::GameObject& object = context.world().createObject("Radio");
    object.addComponent<platform::AudioListener>();
    auto& source = object.addComponent<platform::AudioSource>();
    source.clip = context.world().assets().get<platform::AudioClip>("sfx/button");
    source.play();
    context.runFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(source.isPlaying());
    context.runFrames(3, 1.0f / 60.0f);
    EXPECT_FALSE(source.isPlaying()) << "the 0.06 s click is over";
}

}  // namespace
}  // namespace skraal::test
