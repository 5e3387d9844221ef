/*
 * Builds the host the backend asks for, hands it to a DeviceService provided through the context
 * and, given a window, adds a frame hook that passes the window's focus to the device.
 */
#include "engine/device/InstallDevice.h"

#include "engine/device/DeviceService.h"
#include "engine/device/HeadlessDeviceHost.h"
#include "engine/device/SdlDeviceHost.h"
#include "engine/render/Window.h"

namespace skraal::engine {

void installDevice(platform::Context& ctx, DeviceBackend backend, const Window* window) {
    std::unique_ptr<DeviceHost> host;
    if (backend == DeviceBackend::Sdl)
        host = std::make_unique<SdlDeviceHost>(ctx.log());
    else
        host = std::make_unique<HeadlessDeviceHost>(ctx.time());
    DeviceService& device =
        ctx.provide(&platform::Services::device, std::make_unique<DeviceService>(ctx.log(), std::move(host)));
    if (!window) return;
    platform::World& world = ctx.world();
    // The hook keeps the raw window pointer, so the window must outlive the hook's last call.
    world.addFrameHook(platform::FrameSlot::AfterUpdate,
                       [&device, &world, window](float) { device.setFocus(window->focused(), world); });
}

}  // namespace skraal::engine
