#include "engine/device/InstallDevice.h"

#include "engine/device/DeviceService.h"
#include "engine/device/HeadlessDeviceHost.h"
#include "engine/device/SdlDeviceHost.h"

namespace skraal::device {

void installDevice(platform::Context& ctx, DeviceBackend backend) {
    std::unique_ptr<DeviceHost> host;
    if (backend == DeviceBackend::Sdl)
        host = std::make_unique<SdlDeviceHost>(ctx.log());
    else
        host = std::make_unique<HeadlessDeviceHost>();
    auto services = ctx.services();
    services.device = &ctx.own(std::make_unique<DeviceService>(ctx.log(), std::move(host)));
    ctx.setServices(services);
}

}  // namespace skraal::device
