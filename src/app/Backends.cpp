/*
 * Opens the window a run may need, installs the services into the context and tells whether the
 * run was asked to end. The window comes first, because its pointer, which may be null, is handed
 * to the render, UI, device and input installers. The frame loops then ask quitRequested before
 * each frame.
 */
#include "app/Backends.h"

#include <cstdio>

#include "platform/render/Render.h"

#include "engine/ads/InstallAds.h"
#include "engine/animation/InstallAnimation.h"
#include "engine/audio/InstallAudio.h"
#include "engine/device/InstallDevice.h"
#include "engine/download/InstallDownloads.h"
#include "engine/input/InstallInput.h"
#include "engine/input/SdlDevices.h"
#include "engine/navigation/InstallNavigation.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/prefs/InstallPrefs.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Window.h"
#include "engine/tween/InstallTween.h"
#include "engine/ui/InstallUi.h"
#include "platform/Device.h"
#include "platform/render/Render.h"

namespace skraal::app {

// A screenshot outranks --headless: with both given, a window is still opened. A null result with
// an empty error means the run goes on without a window; a filled error means it must stop.
std::unique_ptr<engine::Window> openWindow(const CommandLine& line, std::string& error) {
    bool needed = !line.screenshot.empty();
    if (line.headless && !needed) return nullptr;
    std::string why;
    auto window = engine::Window::open("Skraal", 1280, 720, why);
    if (!window && needed) error = "a screenshot needs a window: " + why;
    if (!window && !needed)
        std::fprintf(
            stderr,
            "skraal: warning: cannot show the game: %s. It plays headless instead, without picture or "
            "sound (600 frames unless --frames or a recording says otherwise). To play, start it in a "
            "desktop session (or over ssh -X); --headless plays without a window and without this "
            "warning.\n",
            why.c_str());
    return window;
}

void installBackends(platform::Context& context, const CommandLine& line, engine::Window* window) {
    engine::installPrefs(context);
    engine::installRender(context, window, SKRAAL_BAKED_DIR);
    // The level is set through the render service, so installRender has to run first. The default
    // of -1 leaves the level as it is.
    if (line.quality >= 0) context.world().render().quality().setLevel(line.quality);
    engine::installUi(context, window);
    engine::installAnimation(context);
    engine::installTween(context);
    engine::installNavigation(context, SKRAAL_BAKED_DIR);
    engine::installAudio(context,
                         line.headless ? engine::AudioBackend::Silent : engine::AudioBackend::SoundDevice);
    engine::installDevice(
        context, line.headless ? engine::DeviceBackend::Headless : engine::DeviceBackend::Sdl, window);
    engine::installDownloads(context);
    engine::installAds(context);
    // A replay clears liveDevices, so no live input is installed beside the recorded events, and
    // --touch then has no effect either.
    if (line.liveDevices)
        if (engine::SdlDevices* devices = engine::installInput(context, window); devices && line.touch)
            devices->showTouchControls();
    engine::installPhysics(context, SKRAAL_BAKED_DIR);
}

// Both sources are optional: the headless loop passes a null window, and the device service is
// checked for null before it is asked.
bool quitRequested(platform::Context& context, const engine::Window* window) {
    const platform::Device* device = context.services().device;
    return (window && window->closeRequested()) || (device && device->quitRequested());
}

}  // namespace skraal::app
