#include "app/Backends.h"

#include "engine/audio/InstallAudio.h"
#include "engine/device/InstallDevice.h"
#include "platform/Device.h"

namespace skraal::app {

bool installBackends(platform::Context& context, const CommandLine& line, std::string&) {
    audio::installAudio(context,
                        line.headless ? audio::AudioBackend::Silent : audio::AudioBackend::SdlDevice);
    device::installDevice(context,
                          line.headless ? device::DeviceBackend::Headless : device::DeviceBackend::Sdl);
    return true;
}

bool quitRequested(platform::Context& context) {
    const platform::Device* device = context.services().device;
    return device && device->quitRequested();
}

}  // namespace skraal::app
