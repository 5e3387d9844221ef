#include "engine/device/InstallDevice.h"

#include "engine/device/DeviceService.h"
#include "engine/device/HeadlessDeviceHost.h"
#include "engine/device/SdlDeviceHost.h"

namespace skraal::engine {

void installDevice(platform::Context& ctx, DeviceBackend backend) {
    std::unique_ptr<DeviceHost> host;
    if (backend == DeviceBackend::Sdl)
        host = std::make_unique<SdlDeviceHost>(ctx.log());
    else
        host = std::make_unique<HeadlessDeviceHost>();
    ctx.provide(&platform::Services::device, std::make_unique<DeviceService>(ctx.log(), std::move(host)));
}

}  // namespace skraal::engine
