#pragma once
// What the player's full-screen panels (the pause menu, the inventory) do to the player: while one is
// open the player is frozen, and its button first closes whatever the hand has up before the eyes.
namespace platform {
class GameObject;
class World;
}  // namespace platform

// Frozen: the view blurred, the raycaster, weapon sway and head bob off, the squint's zoom dropped and
// refused, the stamina busy; unfrozen gives each back. Nothing without a player.
void freezePlayer(platform::GameObject* player, bool frozen);

// The first-person controller, apart: the pause menu is hidden before it takes the cursor back.
void enablePlayerController(platform::GameObject* player, bool enabled);

// Puts down an examined object (bringing back the hand item put away for it), closes a note being read
// or a security camera being watched; whether one of them was up.
bool closeHandView(platform::World& world, platform::GameObject* player);
