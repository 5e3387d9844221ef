#pragma once
// A running game for tests: a context with a memory log, a temporary data directory and, on request,
// fixture content of the test's own folder.
#include <memory>
#include <string>

#include "engine/runtime/Context.h"
#include "engine/runtime/LogSinks.h"

namespace skraal::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

struct TestContextOptions {
    std::string contentDir = SKRAAL_CONTENT_DIR;
    std::uint64_t seed = 0;
};

class TestContext {
  public:
    explicit TestContext(TestContextOptions options = {});
    platform::Context& context() { return *context_; }
    platform::World& world() { return context_->world(); }
    platform::MemoryLogSink& log() { return *log_; }
    const std::string& dataDir() const { return data_.path(); }
    // Runs frames of the given real duration (a 60 Hz frame by default).
    void frames(int count, float deltaSeconds = 1.0f / 60.0f) { context_->runFrames(count, deltaSeconds); }

  private:
    TempDir data_;
    std::shared_ptr<platform::MemoryLogSink> log_;
    std::unique_ptr<platform::Context> context_;
};

}  // namespace skraal::test
