#pragma once
// The player's inventory: a row of general slots and three dedicated slots (melee weapon, firegun, key),
// the panel that opens over a blurred view with the item details and the equip, use and destroy buttons,
// and the refusal messages on the panel. Whether it is open is class-wide: the look, the camera states
// and the hand items stop reacting while it is.
#include <string>
#include <vector>

#include "inventory/ItemType.h"
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class Sprite;
class Text;
}  // namespace platform
class Noct_InventorySlot;

class Noct_InventoryManager : public platform::Behaviour {
  public:
    // The general slots, in filling order.
    std::vector<platform::Ref<platform::GameObject>> inventorySlots;
    // Empty general slots, and all of them; both set at start.
    int freeSlots = 0;
    int totalSlots = 0;
    platform::Ref<platform::GameObject> meleeSlot;
    platform::Ref<platform::GameObject> firegunSlot;
    platform::Ref<platform::GameObject> keySlot;
    // The slot the player tapped, or none.
    platform::Ref<platform::GameObject> selectedSlot;
    ItemType selectedSlotType = ItemType::NONE;
    // The label of selectedSlotType shown in the details.
    std::string slotType;
    bool emptySlot = false;
    // The panel.
    platform::Ref<platform::GameObject> Inventory;
    // HUD parts hidden while the panel is open.
    std::vector<platform::Ref<platform::GameObject>> ToDisableGUI;
    platform::Ref<platform::Text> itemName;
    platform::Ref<platform::Text> itemInfo;
    platform::Ref<platform::Text> itemType;
    platform::Ref<platform::Text> ammo_health_Value;
    // The message line of the panel; shown through the canvas group on its object.
    platform::Ref<platform::Text> errorLine;
    // "free / total".
    platform::Ref<platform::Text> slotText;
    static inline bool inventoryOpen = false;
    // The object named "Player", found at start.
    platform::Ref<platform::GameObject> Player;
    platform::AudioClip* openCloseSound = nullptr;
    platform::AudioClip* itemDestorySound = nullptr;
    platform::AudioClip* mouseHover = nullptr;
    platform::AudioClip* mouseClick = nullptr;
    float mouseVolume = 0;
    // The own audio source, taken at start.
    platform::Ref<platform::AudioSource> sourceAudio;

    // Fills the first empty general slot; nothing when none is free.
    void AddItem(const std::string& name, const std::string& info, platform::Sprite* icon, ItemType type,
                 int ammo, float health, platform::GameObject* door, platform::GameObject* weapon);

    // The panel buttons.
    void EquipItem();
    void UseItem();
    void DestroyItem();
    void DeselectItem();
    void SlotSelection(bool empty, platform::GameObject* slot);
    void PlayHover();
    void PlayClick();

    void OpenInventory();
    void CloseInventory();

    // Shows a refusal on the panel's message line for 2 seconds.
    platform::Routine ErrorText(std::string error);

    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    Noct_InventorySlot* slotOf(platform::GameObject* object) const;
    bool dedicated(const Noct_InventorySlot& slot) const;
    void refuse(const std::string& error);
    void playOnce(platform::AudioClip* clip, float volume = 1);
    // Empties a general slot whose item is gone or moved.
    void release(Noct_InventorySlot& slot);
    void equipWeapon(Noct_InventorySlot& from, Noct_InventorySlot& to, bool firegun);
    void equipKey(Noct_InventorySlot& from, Noct_InventorySlot& to);
    void useGeneral(Noct_InventorySlot& slot);
    void useAmmo(Noct_InventorySlot& slot);
    void useBatteries(Noct_InventorySlot& slot);
    void useHealth(Noct_InventorySlot& slot);
    void unequip(Noct_InventorySlot& slot);
    void destroyGeneral(Noct_InventorySlot& slot);
    // The "Inventary" button, leaving whatever busy state the player is in first.
    void toggleFromButton();
    void showDetails();
    // Opening and closing share every step but the cursor.
    void setOpen(bool open);
};
