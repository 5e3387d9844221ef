#pragma once
// Hands the player's view, look and volume settings to the platform: the main camera's drawn field of
// view, the look speed of the mouse and of the sticks, and each sound source's share of the volumes.
// Called every frame by the pause manager, so a change made in a settings panel shows at once and a
// level starts with the stored choice.
namespace platform {
class World;
}

class ComfortView {
  public:
    static void apply(platform::World& world);
};
