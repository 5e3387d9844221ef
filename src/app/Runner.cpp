#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Backends.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Window.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/LogSinks.h"
#include "engine/runtime/ScriptedInput.h"
#include "platform/Reflection.h"

namespace skraal::app {

namespace {

class CountingSink final : public platform::LogSink {
  public:
    void write(const platform::LogRecord& r) override {
        ++lines;
        if (r.level == platform::LogLevel::Error) ++errors;
    }
    int lines = 0;
    int errors = 0;
};

int fail(const std::string& message, int status = kExitBadInput) {
    std::fprintf(stderr, "skraal: %s\n", message.c_str());
    return status;
}

// Frames in real time until the window closes (or the frame count is reached); a screenshot run plays
// its frames with the fixed frame time so the picture is the same on every run.
int playWindowed(platform::Context& context, const CommandLine& line, engine::Window& window) {
    const bool screenshot = !line.screenshot.empty();
    const int frames = screenshot ? std::max(line.frames, 1) : line.frames;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int i = 0; frames < 0 || i < frames; ++i) {
        window.pumpEvents();
        if (quitRequested(context, &window)) break;
        auto now = Clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        context.world().runFrame(screenshot ? line.dt : real);
        if (screenshot && i == frames - 1) {
            std::string error;
            if (!engine::writePng(line.screenshot, window.drawableWidth(), window.drawableHeight(),
                                  window.readPixels(), error))
                return fail(error);
        }
        window.swap();
    }
    return kExitClean;
}

}  // namespace

int run(const CommandLine& requested) {
    CommandLine line = requested;
    if (line.dataDir.empty()) line.dataDir = defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(line.dataDir, ec);
    if (ec) return fail("cannot create the data directory " + line.dataDir + ": " + ec.message());

    // Opened before the context so that it outlives the GL objects the services keep.
    std::string windowError;
    std::unique_ptr<engine::Window> window = openWindow(line, windowError);
    if (!windowError.empty()) return fail(windowError);

    platform::ContextOptions options;
    if (!line.contentDir.empty()) options.contentDir = line.contentDir;
    options.dataDir = line.dataDir;
    options.seed = line.seed;
    // The build order is read as the context is made, so a bad content folder fails here.
    std::unique_ptr<platform::Context> made;
    try {
        made = std::make_unique<platform::Context>(options);
    } catch (const platform::ContentError& e) {
        return fail(e.what());
    }
    platform::Context& context = *made;

    auto counter = std::make_shared<CountingSink>();
    context.log().addSink(counter);
    context.log().addSink(std::make_shared<platform::ConsoleLogSink>());
    std::shared_ptr<platform::FileLogSink> logFile;
    if (!line.log.empty()) {
        logFile = std::make_shared<platform::FileLogSink>(line.log);
        if (!logFile->ok()) return fail("cannot write the log file " + line.log + ": " + logFile->failure());
        context.log().addSink(logFile);
    }

    installBackends(context, line, window.get());

    try {
        if (!line.input.empty())
            context.input().addSource(std::make_shared<platform::ScriptedInput>(
                context.world(), platform::ScriptedInput::parseFile(line.input)));
        std::string scene = line.scene;
        if (scene.empty()) {
            if (context.scenes().buildOrder().empty())
                return fail("content/build.json lists no scene to start");
            scene = context.scenes().buildOrder().front();
        }
        context.scenes().loadNow(scene);
    } catch (const platform::ContentError& e) {
        return fail(e.what());
    }

    if (window) {
        if (int status = playWindowed(context, line, *window); status != 0) return status;
    } else {
        const int frames = line.frames >= 0 ? line.frames : 600;
        for (int i = 0; i < frames && !quitRequested(context, nullptr); ++i)
            context.world().runFrame(line.dt);
    }

    // Where the player ended, so scripted walks can be checked from outside.
    if (const platform::GameObject* player = context.world().find("Player")) {
        const platform::Vector3 at = player->transform().position();
        std::printf("skraal: \"Player\" ends at (%.2f, %.2f, %.2f)\n", static_cast<double>(at.x),
                    static_cast<double>(at.y), static_cast<double>(at.z));
    }
    // A window run without a screenshot follows the clock; every other run steps the fixed frame time.
    const bool realTime = window && line.screenshot.empty();
    char pace[32] = "real time";
    if (!realTime) std::snprintf(pace, sizeof pace, "%.3f s per frame", static_cast<double>(line.dt));
    std::printf("skraal: played %d frames of \"%s\" (seed %llu, %s): %d log lines, %d errors\n",
                context.time().frameCount(), context.scenes().activeScene().name.c_str(),
                static_cast<unsigned long long>(line.seed), pace, counter->lines, counter->errors);
    std::fflush(stdout);

    // The goodbyes of the closing game are logged too; only then is the log complete.
    made.reset();
    if (logFile && !logFile->close())
        return fail("could not write the log file " + line.log + ": " + logFile->failure(),
                    kExitOutputFailed);
    return kExitClean;
}

}  // namespace skraal::app
