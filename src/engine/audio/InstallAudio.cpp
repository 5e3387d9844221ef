#include "engine/audio/InstallAudio.h"

#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/ClipGenerator.h"
#include "engine/audio/SdlAudioOutput.h"

namespace skraal::engine {

void installAudio(platform::Context& ctx, AudioBackend backend) {
    std::unique_ptr<AudioOutput> output;
    if (backend == AudioBackend::SdlDevice) output = std::make_unique<SdlAudioOutput>(ctx.log());
    ctx.provide(&platform::Services::audio, std::make_unique<AudioService>(ctx.world(), std::move(output)));

    const std::string prefix = kGeneratedClipPrefix;
    ctx.assets().addProvider(prefix, [prefix](std::string_view id) -> std::unique_ptr<platform::Asset> {
        return ClipGenerator::generate(id.substr(prefix.size()));
    });
}

}  // namespace skraal::engine
