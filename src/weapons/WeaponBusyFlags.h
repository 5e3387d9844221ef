#pragma once
// The player is busy with something else (examining an object, reading a note, watching a monitor, the
// pause panel or the inventory): the hand items take no orders meanwhile.
struct WeaponBusyFlags {
    bool examining = false;
    bool reading = false;
    bool securityCam = false;
    bool paused = false;
    bool inventoryOpen = false;

    // The flags as they are now.
    static WeaponBusyFlags now();
    bool any() const { return examining || reading || securityCam || paused || inventoryOpen; }
    // The inventory being open does not stop the player's walk from showing on the weapon holder.
    bool forcesIdle() const { return examining || reading || securityCam || paused; }
};
