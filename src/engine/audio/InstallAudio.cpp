/*
 * Registers the audio service and a provider of generated clips; both overloads end in provide(),
 * so a run without a device has the same service and clips, only with a null output.
 */
#include "engine/audio/InstallAudio.h"

#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/ClipGenerator.h"
#include "engine/audio/DeviceOutput.h"
#include "engine/audio/OpenAlDevice.h"

namespace skraal::engine {

namespace {

void provide(platform::Context& ctx, std::unique_ptr<AudioOutput> output) {
    ctx.provide(&platform::Services::audio, std::make_unique<AudioService>(ctx.world(), std::move(output)));
    const std::string prefix = kGeneratedClipPrefix;
    // The prefix is cut off before the lookup: "sfx/shot" asks the generator for "shot", and a
    // name without a recipe gives null.
    ctx.assets().addProvider(prefix, [prefix](std::string_view id) -> std::unique_ptr<platform::Asset> {
        return ClipGenerator::generate(id.substr(prefix.size()));
    });
}

}  // namespace

void installAudio(platform::Context& ctx, AudioBackend backend, const std::string& deviceName) {
    std::unique_ptr<SoundDevice> device;
    if (backend == AudioBackend::SoundDevice) {
        std::string why;
        device = OpenAlDevice::open(deviceName, why);
        // Not fatal: the null device is passed on and means silence.
        if (!device) ctx.log().warning("no sound device, playing silently: " + why);
    }
    installAudio(ctx, std::move(device));
}

void installAudio(platform::Context& ctx, std::unique_ptr<SoundDevice> device) {
    provide(ctx, device ? std::make_unique<DeviceOutput>(std::move(device), ctx.log()) : nullptr);
}

}  // namespace skraal::engine
