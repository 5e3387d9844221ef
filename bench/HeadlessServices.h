#pragma once
// The services a headless run of the game seats before input and physics, in the runner's order, for
// benchmarks that play shipped scenes.
#include "engine/animation/InstallAnimation.h"
#include "engine/audio/InstallAudio.h"
#include "engine/device/InstallDevice.h"
#include "engine/navigation/InstallNavigation.h"
#include "engine/prefs/InstallPrefs.h"
#include "engine/render/InstallRender.h"
#include "engine/runtime/Context.h"
#include "engine/tween/InstallTween.h"
#include "engine/ui/InstallUi.h"

namespace skraal::bench {

inline void installHeadlessServices(platform::Context& context) {
    using namespace skraal::engine;
    installPrefs(context);
    installRender(context);
    installUi(context);
    installAnimation(context);
    installTween(context);
    installNavigation(context);
    installAudio(context, AudioBackend::Silent);
    installDevice(context, DeviceBackend::Headless);
}

}  // namespace skraal::bench
