/*
 * Plays one whole session, from a parsed command line to an exit status. The order matters: the
 * input script is read first because a recording decides the seed and the scene, then the window
 * and the context are made, then log sinks, services, input sources and the recorder are attached,
 * and only then is the scene loaded. Frames run either in the window loop or in the headless one,
 * both preferring recorded frame times. At the end the context is destroyed before the log and the
 * recording are closed, so their contents are complete.
 */
#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/Backends.h"
#include "app/ContentHash.h"
#include "app/StoredProgress.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Window.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/InputRecorder.h"
#include "engine/runtime/LogSinks.h"
#include "engine/runtime/ScriptedInput.h"
#include "engine/ui/ImGuiUi.h"
#include "platform/Device.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace skraal::app {

namespace {

// Keeps the totals for the closing line: lines counts every level, errors only the Error records
// among them.
class CountingSink final : public platform::LogSink {
  public:
    void write(const platform::LogRecord& r) override {
        ++lines;
        if (r.level == platform::LogLevel::Error) ++errors;
    }
    int lines = 0;
    int errors = 0;
};

// Returns the status it is given, so a caller can report and leave in one statement. The default
// suits bad input; output that fails at the end passes its own status.
int fail(const std::string& message, int status = kExitBadInput) {
    std::fprintf(stderr, "skraal: %s\n", message.c_str());
    return status;
}

using Script = platform::ScriptedInput::Script;

void warn(const std::string& message) {
    std::fprintf(stderr, "skraal: warning: %s\n", message.c_str());
}

// A replay plays as many frames as were recorded, each with the frame time it had.
int framesToPlay(const CommandLine& line, const Script& script, int otherwise) {
    // An explicit --frames wins even over a recording, and 0 is a valid request. Without it a
    // recording with a start plays one frame per recorded time, and other runs take the caller's
    // default.
    if (line.frames >= 0) return line.frames;
    return script.start ? static_cast<int>(script.frameTimes.size()) : otherwise;
}
std::optional<float> recordedFrameTime(const Script& script, int frame) {
    // A replay asked for more frames than were recorded runs out of times: with 300 recorded,
    // frame 300 gets nullopt and the caller falls back to its own frame time.
    if (static_cast<std::size_t>(frame) < script.frameTimes.size()) return script.frameTimes[frame];
    return std::nullopt;
}

// Frames in real time until the window closes (or the frame count is reached); a screenshot run plays
// its frames with the fixed frame time so the picture is the same on every run.
int playWindowed(platform::Context& context, const CommandLine& line, const Script& script,
                 engine::Window& window) {
    const bool screenshot = !line.screenshot.empty();
    // A screenshot run needs at least one frame to have a picture, so both the unset -1 and an
    // explicit 0 become 1. Otherwise -1 means no limit, which the loop tests as frames < 0.
    const int frames = screenshot ? std::max(line.frames, 1) : framesToPlay(line, script, -1);
    using Clock = std::chrono::steady_clock;
    // Taken right before the loop, so the time spent loading the scene does not count towards the
    // first frame.
    auto last = Clock::now();
    for (int i = 0; frames < 0 || i < frames; ++i) {
        window.pumpEvents();
        if (quitRequested(context, &window)) break;
        auto now = Clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        // A recorded time comes first, then the fixed dt for a screenshot, and the measured time
        // only for live play.
        context.world().runFrame(recordedFrameTime(script, i).value_or(screenshot ? line.dt : real));
        // The pixels are read before the swap, since the back buffer's contents are undefined
        // after it.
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

// A recording replays only against the content it was played with, from its seed and scene; it starts
// from the recorded progress when the data folder has none yet.
std::string prepareReplay(CommandLine& line, const platform::RecordingStart& start, const std::string& hash) {
    // The three refusals come before anything is changed, so a rejected replay leaves the data
    // folder's progress alone. Repeating the recorded seed or scene on the command line is
    // accepted.
    if (start.content != hash)
        return line.input + " was recorded with other content (content hash " + start.content +
               ", this content has " + hash + "): it would not replay the same";
    if (line.seedGiven && line.seed != start.seed)
        return line.input + " was recorded with --seed " + std::to_string(start.seed) + ", not " +
               std::to_string(line.seed);
    if (!line.scene.empty() && line.scene != start.scene)
        return line.input + " was recorded in scene \"" + start.scene + "\", not \"" + line.scene + "\"";
    // From here the line describes the recorded session, and the rest of the run reads its seed
    // and scene as if they had been given as options.
    line.seed = start.seed;
    line.scene = start.scene;
    line.liveDevices = false;
    std::string error;
    // Existing progress is not overwritten, because it may be the player's own: a difference only
    // brings a warning, and the replay goes on with what is stored.
    if (!hasProgress(line.dataDir)) {
        if (!writeProgress(line.dataDir, start.progress, error)) return error;
    } else if (const Progress stored = readProgress(line.dataDir, error); !error.empty()) {
        warn(error + ", so the replay may differ (an empty --data-dir starts from the recorded progress)");
    } else if (stored != start.progress) {
        warn("the progress stored in " + line.dataDir + " is not the one " + line.input +
             " started from, so the replay may differ (an empty --data-dir starts from the recorded one)");
    }
    return "";
}

}  // namespace

int run(const CommandLine& requested) {
    CommandLine line = requested;
    // Filled in before anything else, as the replay and progress steps below use line.dataDir
    // directly and know no default.
    if (line.dataDir.empty()) line.dataDir = defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(line.dataDir, ec);
    if (ec) return fail("cannot create the data directory " + line.dataDir + ": " + ec.message());

    // The script is read first: a recorded session says how the run starts.
    Script script;
    // Without --input the script stays empty: it has no start and no frame times, and the run goes
    // on as an ordinary one.
    try {
        if (!line.input.empty()) script = platform::ScriptedInput::readScript(line.input);
    } catch (const platform::ContentError& e) {
        return fail(e.what());
    }
    if (!script.warning.empty()) warn(script.warning);
    std::string hash;
    // Hashing reads every content file in full, so it is done only when a recording is replayed or
    // made.
    if (script.start || !line.record.empty()) {
        std::string error;
        hash = contentHash(line.contentDir.empty() ? platform::ContextOptions{}.contentDir : line.contentDir,
                           error);
        if (!error.empty()) return fail(error);
    }
    if (script.start)
        if (std::string refused = prepareReplay(line, *script.start, hash); !refused.empty())
            return fail(refused);
    // Built after prepareReplay, so recording a replay stores the replayed seed and the progress
    // just put in place. The scene and the clock are filled in further down, before the recorder
    // is made.
    platform::RecordingStart recorded{line.seed, "", hash, {}, std::nullopt};
    if (!line.record.empty()) {
        std::string error;
        recorded.progress = readProgress(line.dataDir, error);
        if (!error.empty()) warn(error);
    }

    // Opened before the context so that it outlives the GL objects the services keep.
    std::string windowError;
    // Locals are destroyed in reverse order, so declaring the window ahead of the context also
    // keeps it alive longer on the early returns below.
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

    // The sinks are attached before the services are installed, so lines logged during the
    // installation are counted and written as well. The shared pointer kept here lets the totals
    // be read at the end.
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
    // A replay's wall clock starts where the recorded session's did and runs with the replayed frames.
    if (script.start && script.start->clock) {
        const platform::Time& time = context.time();
        // The time follows the played frames, not the machine: after two frames of 0.5 s the clock
        // reads start plus one second. The unscaled time is used, so slowing or pausing the game
        // does not hold it back.
        context.world().device().setClock([&time, start = *script.start->clock] {
            return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(time.unscaledTimeAsDouble()));
        });
    }

    std::shared_ptr<platform::ScriptedInput> scripted;
    if (!line.input.empty()) {
        // Only the events are moved out; script.start and script.frameTimes are still needed by
        // the frame loops and the closing line.
        scripted = std::make_shared<platform::ScriptedInput>(context.world(), std::move(script.events));
        context.input().addSource(scripted);
    }
    std::string scene = line.scene;
    if (scene.empty()) {
        if (context.scenes().buildOrder().empty()) {
            // The message tells a missing build list from an empty one. Either matters only
            // without --scene, as a named scene does not need the list.
            const std::string buildList = context.options().contentDir + "/build.json";
            std::error_code missing;
            return fail(buildList +
                        (std::filesystem::exists(buildList, missing) ? " lists no scene to start"
                                                                     : " is missing: no scene to start") +
                        " (name one with --scene NAME)");
        }
        scene = context.scenes().buildOrder().front();
    }
    std::shared_ptr<platform::InputRecorder> recorder;
    if (!line.record.empty()) {
        recorded.scene = scene;
        // Read after a replay's clock has been set above, so recording a replay asks that clock
        // for the start time.
        recorded.clock = context.world().device().now();
        recorder = std::make_shared<platform::InputRecorder>(context.world(), line.record, recorded);
        if (!recorder->ok())
            return fail("cannot write the recording " + line.record + ": " + recorder->failure());
        context.input().addSource(recorder);
        // UI use reaches the recorder by two ways: from the script that is being played and from
        // the UI itself. The dynamic_cast gives null for another kind of UI or none, and that
        // second way is then left out.
        if (scripted) scripted->observeUiUse([&rec = *recorder](const auto& e) { rec.recordScripted(e); });
        if (auto* ui = dynamic_cast<engine::ImGuiUi*>(context.services().ui))
            ui->observeUse([&rec = *recorder](const platform::GameObject& control, float value) {
                rec.recordUiUse(control, value);
            });
    }
    try {
        // Loaded once sinks, services and input sources are in place, so what the scene logs while
        // loading reaches the log.
        context.scenes().loadNow(scene);
    } catch (const platform::ContentError& e) {
        return fail(e.what());
    }

    if (window) {
        if (int status = playWindowed(context, line, script, *window); status != 0) return status;
    } else {
        // The default of 600 frames is 10 seconds of game time at 1/60 s. The loop does not wait
        // between frames, so it runs as fast as the machine allows.
        const int frames = framesToPlay(line, script, 600);
        for (int i = 0; i < frames && !quitRequested(context, nullptr); ++i)
            context.world().runFrame(recordedFrameTime(script, i).value_or(line.dt));
    }

    // Where the player ended, so scripted walks can be checked from outside.
    if (const platform::GameObject* player = context.world().find("Player")) {
        const platform::Vector3 at = player->transform().position();
        std::printf("skraal: \"Player\" ends at (%.2f, %.2f, %.2f)\n", static_cast<double>(at.x),
                    static_cast<double>(at.y), static_cast<double>(at.z));
    }
    // A window run without a screenshot follows the clock; every other run steps the fixed frame time.
    const bool realTime = window && line.screenshot.empty();
    // The recording is tested first, because its frame times take precedence over both the clock
    // and --dt.
    char pace[32] = "real time";
    if (script.start)
        std::snprintf(pace, sizeof pace, "recorded frame times");
    else if (!realTime)
        std::snprintf(pace, sizeof pace, "%.3f s per frame", static_cast<double>(line.dt));
    std::printf("skraal: played %d frames of \"%s\" (seed %llu, %s): %d log lines, %d errors\n",
                context.time().frameCount(), context.scenes().activeScene().name.c_str(),
                static_cast<unsigned long long>(line.seed), pace, counter->lines, counter->errors);
    std::fflush(stdout);

    // The goodbyes of the closing game are logged too; only then is the log complete.
    made.reset();
    // The context is gone by now, so the reference to it must not be used from here on. The log
    // file and the recorder live on through the pointers held here, and each reports whether all
    // of its output was written.
    if (logFile && !logFile->close())
        return fail("could not write the log file " + line.log + ": " + logFile->failure(),
                    kExitOutputFailed);
    if (recorder && !recorder->flush())
        return fail("could not write the recording " + line.record + ": " + recorder->failure(),
                    kExitOutputFailed);
    return kExitClean;
}

}  // namespace skraal::app
