#pragma once
// The five class-wide flags that say the player is busy with something other than the hand items:
// examining an object, reading a note, watching a security monitor, the pause menu, the inventory.
struct BusyFlags {
    bool examining = false;
    bool reading = false;
    bool securityCam = false;
    bool paused = false;
    bool inventoryOpen = false;

    static BusyFlags now();
    bool any() const { return examining || reading || securityCam || paused || inventoryOpen; }
    // The inventory being open does not stop the player's walk from showing on the weapon holder.
    bool forcesIdle() const { return examining || reading || securityCam || paused; }
};
