// A frame of "GamePlay" drawn in the window build (under Xvfb: Mesa's software rasteriser, as CI and
// the screenshots have it) at the high graphics level, with the moon's shadows and the cameras' image
// effects, against the same frame with both off, in the same run. The ratio is what shadows and effects
// cost; the frames are the monster close up among the pines (tools/shots/monster.input).
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/SideBySide.h"
#include "engine/animation/InstallAnimation.h"
#include "engine/audio/InstallAudio.h"
#include "engine/device/InstallDevice.h"
#include "engine/input/InstallInput.h"
#include "engine/navigation/InstallNavigation.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/prefs/InstallPrefs.h"
#include "engine/render/GlRender.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Window.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/ScriptedInput.h"
#include "engine/tween/InstallTween.h"
#include "engine/ui/InstallUi.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Render.h"

namespace {

constexpr float kFrameTime = 0.02f;
// The shot's script turns towards the monster by frame 310.
constexpr int kWarmFrames = 330;
const char* const kShot = SKRAAL_CONTENT_DIR "/../tools/shots/monster.input";

std::string dataDir() {
    auto path =
        std::filesystem::temp_directory_path() / ("skraal-bench-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
}

// The window's game, played to the shot's frame; null window (and why) without a display.
struct WindowedGame {
    std::string error;
    std::string data = dataDir();
    std::unique_ptr<skraal::engine::Window> window = skraal::engine::Window::open("Skraal", 1280, 720, error);
    std::unique_ptr<platform::Context> context;

    WindowedGame() {
        if (!window) return;
        using namespace skraal::engine;
        platform::ContextOptions options;
        options.dataDir = data;
        context = std::make_unique<platform::Context>(options);
        installPrefs(*context);
        installRender(*context, window.get());
        installUi(*context, window.get());
        installAnimation(*context);
        installTween(*context);
        installNavigation(*context);
        installAudio(*context, AudioBackend::Silent);
        installDevice(*context, DeviceBackend::Headless);
        installInput(*context, nullptr);
        installPhysics(*context);
        context->world().render().quality().setLevel(2);
        context->input().addSource(std::make_shared<platform::ScriptedInput>(
            context->world(), platform::ScriptedInput::parseFile(kShot)));
        context->scenes().loadNow("GamePlay");
        context->runFrames(kWarmFrames, kFrameTime);
        for (platform::GameObject* root : context->world().rootObjects())
            for (auto* e : root->getComponentsInChildren<platform::ImageEffect>())
                effects.emplace_back(e, e->enabled());
    }
    ~WindowedGame() {
        context.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    // Draws the picture once more, to the end of the GPU's work.
    void draw(bool shadowsAndEffects) {
        platform::World& world = context->world();
        world.render().shadows = shadowsAndEffects;
        for (auto [effect, wasOn] : effects) effect->setEnabled(shadowsAndEffects && wasOn);
        auto& gl = static_cast<skraal::engine::GlRender&>(world.render());
        gl.poses().update(world);
        gl.draw(world);
        glFinish();
    }
    // The cameras' image effects, and whether the scene had each on.
    std::vector<std::pair<platform::ImageEffect*, bool>> effects;
};

void BM_RenderFrameShadowsAndEffectsAgainstPlain(benchmark::State& state) {
    static WindowedGame game;
    if (!game.window) {
        state.SkipWithError(("no window (run under xvfb-run): " + game.error).c_str());
        return;
    }
    skraal::bench::SideBySide side(skraal::bench::SideBySide::kNoGoal);
    for (auto _ : state)
        side.lap(
            state, [] { game.draw(true); }, [] { game.draw(false); });
    side.report(state);
}
BENCHMARK(BM_RenderFrameShadowsAndEffectsAgainstPlain)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
