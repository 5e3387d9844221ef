#pragma once
// Shows the on-screen sticks and buttons over the game once the screen has been touched.
namespace skraal::engine {

class SdlDevices;
class ImGuiUi;

void showTouchControls(ImGuiUi& ui, const SdlDevices& devices);

}  // namespace skraal::engine
