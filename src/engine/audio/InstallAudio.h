#pragma once
// Installs the audio service and the generated clips ("sfx/<name>", see ClipGenerator.h).
#include <memory>
#include <string>

#include "engine/audio/SoundDevice.h"
#include "engine/runtime/Context.h"

namespace skraal::engine {

enum class AudioBackend {
    Silent,       // headless runs and tests: playback state only
    SoundDevice,  // 3D sound on the default OpenAL device (silent, with one warning, when none opens)
};

inline constexpr const char* kGeneratedClipPrefix = "sfx/";

// `deviceName` names the output of a SoundDevice backend; empty, the system's default.
void installAudio(platform::Context& ctx, AudioBackend backend, const std::string& deviceName = {});
// Plays on this device (silent when it is null).
void installAudio(platform::Context& ctx, std::unique_ptr<SoundDevice> device);

}  // namespace skraal::engine
