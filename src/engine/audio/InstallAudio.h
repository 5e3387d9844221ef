#pragma once
// Installs the audio service and the generated clips ("sfx/<name>", see ClipGenerator.h).
#include "engine/runtime/Context.h"

namespace skraal::engine {

enum class AudioBackend {
    Silent,     // headless runs and tests: playback state only
    SdlDevice,  // the sound device (silent when SDL has none, e.g. SDL_AUDIODRIVER=dummy)
};

inline constexpr const char* kGeneratedClipPrefix = "sfx/";

void installAudio(platform::Context& ctx, AudioBackend backend);

}  // namespace skraal::engine
