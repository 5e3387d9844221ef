/*
 * Moves item data between the general slots and the melee, firegun and key slots, and turns the
 * selected slot into an item to equip, use or destroy. The three button methods resolve
 * selectedSlot to its slot component, then either refuse with a message or act. freeSlots is a
 * running count: AddItem fills general slots and lowers it, release empties them and raises it,
 * and the dedicated slots are reset without touching it. Every frame update polls the inventory
 * button and rewrites the labels from the selection.
 */
#include "inventory/Noct_InventoryManager.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "frontend/Noct_PauseManager.h"
#include "frontend/PlayerPanels.h"
#include "inventory/Noct_InventorySlot.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/Noct_PlayerHealth.h"
#include "weapons/Noct_DigitalCamera.h"
#include "weapons/Noct_Flashlight.h"
#include "weapons/Noct_WeaponsManager.h"

namespace {
constexpr float kErrorSeconds = 2;
// Batteries are taken up to this charge; food and medikits only below full health.
constexpr float kBatteriesUpTo = 80;
constexpr float kFullHealth = 100;

constexpr const char* kSelectFirst = "YOU MUST SELECT AN ITEM";
constexpr const char* kEmptySlot = "EMPTY SLOT";
constexpr const char* kNothingSelected = "NO ITEM SELECTED";
constexpr const char* kFoundable = "FOUNDABLE";

// The detail label of each item type; null for look-only items (they keep the label shown before) and
// for values outside the enumeration.
const char* typeLabel(ItemType type) {
    // Indexed by the numeric value of the type, so the order here has to follow the order of
    // ItemType.
    constexpr const char* kLabels[] = {
        "FOUNDABLE",          "FIREGUN",        "MELEE",   "AMMO",    "FLASHLIGHT",
        "FLASHLIGHT BATTERY", "DIGITAL CAMERA", "MEDIKIT", "EATABLE", "KEY"};
    // The unsigned cast turns a negative value into a huge index, so the one comparison below
    // rejects values on both sides of the table.
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kLabels) ? kLabels[index] : nullptr;
}

// The shortest text that reads back as the same float ("50", "12.5").
std::string floatText(float value) {
    // The shortest form of any float fits in 32 characters, which is why the error code of the
    // conversion is not looked at.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // to_chars writes no terminating zero, so the string is built from the two ends.
    return std::string(buffer, end);
}

void setText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void Noct_InventoryManager::start() {
    Player = world().find("Player");
    sourceAudio = getComponent<platform::AudioSource>();
    // Counts the entries without looking into them: 8 entries give 8 free of 8, which relies on
    // the general slots starting out empty.
    totalSlots = freeSlots = static_cast<int>(inventorySlots.size());
    // The flag is static and outlives any one inventory, so it is set again here rather than left
    // to its initialiser.
    inventoryOpen = false;
    if (Inventory) Inventory->setActive(false);
}

// A scene left with the panel open must not leave the rest of the game thinking it is.
void Noct_InventoryManager::onDestroy() {
    inventoryOpen = false;
}

// Gives null both for no object and for an object without a slot component, so callers handle the
// two alike.
Noct_InventorySlot* Noct_InventoryManager::slotOf(platform::GameObject* object) const {
    return object ? object->getComponent<Noct_InventorySlot>() : nullptr;
}

// Compares the objects, not the item types, because a general slot can hold a weapon or a key as
// well.
bool Noct_InventoryManager::dedicated(const Noct_InventorySlot& slot) const {
    const platform::GameObject* object = &slot.gameObject();
    return meleeSlot == object || firegunSlot == object || keySlot == object;
}

// Returns void so that callers can refuse and leave in one return statement.
void Noct_InventoryManager::refuse(const std::string& error) {
    startRoutine(ErrorText(error), "ErrorText");
}

// The text is taken by value because the coroutine keeps its own copy across the wait, while a
// reference could point to a temporary string that is already gone.
platform::Routine Noct_InventoryManager::ErrorText(std::string error) {
    platform::Ref<platform::CanvasGroup> group =
        errorLine ? errorLine->getComponent<platform::CanvasGroup>() : nullptr;
    setText(errorLine, error);
    if (group) group->setAlpha(1);
    co_await platform::waitSeconds(kErrorSeconds);
    // Only the alpha goes back to 0; the text itself stays in the label until the next refusal
    // replaces it.
    if (group) group->setAlpha(0);
}

// A missing audio source or an unassigned clip means silence, so callers need not check either.
void Noct_InventoryManager::playOnce(platform::AudioClip* clip, float volume) {
    if (sourceAudio && clip) sourceAudio->playOneShot(clip, volume);
}

void Noct_InventoryManager::PlayHover() {
    playOnce(mouseHover, mouseVolume);
}

void Noct_InventoryManager::PlayClick() {
    playOnce(mouseClick, mouseVolume);
}

void Noct_InventoryManager::AddItem(const std::string& name, const std::string& info, platform::Sprite* icon,
                                    ItemType type, int ammo, float health, platform::GameObject* door,
                                    platform::GameObject* weapon) {
    // unequip tests the same count before calling, since this early return tells the caller
    // nothing.
    if (freeSlots <= 0) return;
    // Kept, it would take a slot that still reads as empty and the count would never come back.
    if (type == ItemType::NONE) {
        world().log().warning("Inventory: " + name + " has no item type and is not taken", this);
        return;
    }
    // The search starts at the front each time, so a gap is refilled before later slots: with
    // slots 0 and 2 empty, the item goes to 0. Entries without a slot component are passed over.
    for (const auto& object : inventorySlots) {
        Noct_InventorySlot* slot = slotOf(object.get());
        if (!slot || !slot->Empty) continue;
        slot->UpdateSlot(name, info, icon, type, ammo, health, door, weapon);
        // Lowered once per filled slot; release is the matching increment.
        --freeSlots;
        world().log().info("Inventory: " + name + " added", this);
        return;
    }
}

// Only for a filled general slot. Calling it for a dedicated slot, or twice for the same one,
// would raise freeSlots above the number of slots really empty.
void Noct_InventoryManager::release(Noct_InventorySlot& slot) {
    slot.ResetSlot();
    ++freeSlots;
}

// selectedSlotType keeps its value; showDetails does not need it once selectedSlot is null.
void Noct_InventoryManager::DeselectItem() {
    emptySlot = true;
    selectedSlot = nullptr;
}

void Noct_InventoryManager::SlotSelection(bool empty, platform::GameObject* slot) {
    emptySlot = empty;
    selectedSlot = slot;
}

// ---- Equip

void Noct_InventoryManager::EquipItem() {
    Noct_InventorySlot* slot = slotOf(selectedSlot.get());
    if (!slot) return refuse(kSelectFirst);
    // Has to come before the switch: an equipped weapon or key still carries its item type and
    // would otherwise be handled as one waiting in a general slot.
    if (dedicated(*slot)) return refuse(slot->Empty ? kEmptySlot : "ITEM ALREADY EQUIPPED");
    switch (slot->itemType) {
        case ItemType::NONE:
            return refuse(kEmptySlot);
        case ItemType::Firegun:
        case ItemType::Melee: {
            const bool firegun = slot->itemType == ItemType::Firegun;
            Noct_InventorySlot* target = slotOf(firegun ? firegunSlot.get() : meleeSlot.get());
            // There is no swapping. A target that is occupied, or not assigned at all, refuses,
            // and the item in it must first be taken out through DestroyItem.
            if (!target || !target->Empty)
                return refuse(firegun ? "YOU ARE ALREADY USING A FIREGUN" : "YOU ARE ALREADY USING A MELEE");
            return equipWeapon(*slot, *target, firegun);
        }
        case ItemType::Key: {
            Noct_InventorySlot* target = slotOf(keySlot.get());
            if (!target || !target->Empty) return refuse("YOU ALREADY EQUIPPED ANOTHER KEY");
            return equipKey(*slot, *target);
        }
        case ItemType::OnlyExamination:
            return;
        // Ammunition, flashlight, batteries, camera, medikit and food end up here, as they are
        // used straight from their general slot.
        default:
            return refuse("YOU DON'T NEED TO EQUIP THIS ITEM");
    }
}

void Noct_InventoryManager::equipWeapon(Noct_InventorySlot& from, Noct_InventorySlot& to, bool firegun) {
    // Read into a local first, because release clears the slot's WeaponTarget before the holster
    // is told about the weapon.
    platform::GameObject* weapon = from.WeaponTarget.get();
    // Copies before the release below, which wipes the source. Ammunition and health are passed as
    // 0 and the door as null, so only the weapon reference travels with the name, text and icon.
    to.UpdateSlot(from.itemName, from.itemInfo, from.icon(), from.itemType, 0, 0, nullptr, weapon);
    release(from);
    if (auto* holster = world().findObjectOfType<Noct_WeaponsManager>()) {
        if (firegun)
            holster->SetWeapon(weapon);
        else
            holster->SetMelee(weapon);
    }
}

// A key takes only its door along. Nothing happens to the door until UseItem is called with the
// key slot selected.
void Noct_InventoryManager::equipKey(Noct_InventorySlot& from, Noct_InventorySlot& to) {
    to.UpdateSlot(from.itemName, from.itemInfo, from.icon(), ItemType::Key, 0, 0, from.TargetObject.get(),
                  nullptr);
    release(from);
    // Reads the name from the target, since the source has already been emptied.
    world().log().info("Inventory: " + to.itemName + " equipped", this);
}

// ---- Use

void Noct_InventoryManager::UseItem() {
    Noct_InventorySlot* slot = slotOf(selectedSlot.get());
    if (!slot) return refuse(kSelectFirst);
    // The dedicated slots are recognised by object before any look at the type. A melee weapon in
    // its own slot thus gives the hint about the draw key, while the same weapon in a general slot
    // reaches useGeneral and is told to be equipped first.
    if (&slot->gameObject() == meleeSlot.get())
        return refuse(slot->Empty ? kEmptySlot : "USE KEY << 1 >> TO DRAW MELEE");
    if (&slot->gameObject() == firegunSlot.get())
        return refuse(slot->Empty ? kEmptySlot : "USE KEY << 2 >> TO DRAW FIREGUN");
    if (&slot->gameObject() == keySlot.get()) {
        if (slot->Empty) return refuse(kEmptySlot);
        // The key is used up whether or not its door was locked.
        world().log().info("Inventory: " + slot->itemName + " used", this);
        // The door is reached by message name, so this code does not depend on the door's class.
        // An unset door is skipped and the key is spent all the same.
        if (slot->TargetObject) slot->TargetObject->sendMessage("UnlockDoor");
        // Reset directly instead of through release, because the key slot is not part of
        // freeSlots.
        slot->ResetSlot();
        return;
    }
    useGeneral(*slot);
}

// Works on general slots only, UseItem having dealt with the dedicated ones. Ammunition, batteries
// and healing items are released once used, while the flashlight and the digital camera keep their
// slot.
void Noct_InventoryManager::useGeneral(Noct_InventorySlot& slot) {
    switch (slot.itemType) {
        case ItemType::NONE:
            return refuse(kEmptySlot);
        case ItemType::Firegun:
        case ItemType::Melee:
            return refuse("YOU MUST EQUIP FIRST");
        case ItemType::Ammo:
            return useAmmo(slot);
        case ItemType::Flashlight:
            if (auto* flashlight = Player ? Player->getComponent<Noct_Flashlight>() : nullptr)
                flashlight->DrawFlashlight();
            return CloseInventory();
        case ItemType::FlashlightBatteries:
            return useBatteries(slot);
        case ItemType::DigitalCamera: {
            // Closed first, so inventoryOpen is already false when CameraUse runs.
            CloseInventory();
            // Using the item again passes the opposite state, so the same button raises the camera
            // and puts it away.
            if (auto* camera = Player ? Player->getComponent<Noct_DigitalCamera>() : nullptr)
                camera->CameraUse(!camera->UsingCamera);
            return;
        }
        case ItemType::Medikit:
        case ItemType::Eatable:
            return useHealth(slot);
        case ItemType::Key:
            return refuse("YOU CAN ONLY EQUIP THIS ITEM");
        case ItemType::OnlyExamination:
            return;
    }
}

void Noct_InventoryManager::useAmmo(Noct_InventorySlot& slot) {
    Noct_InventorySlot* firegun = slotOf(firegunSlot.get());
    if (!firegun || firegun->Empty) return refuse("YOU MUST EQUIP THE FIREGUN FIRST");
    // Ammunition fits when both slots refer to the same weapon object; names and types are not
    // compared.
    if (firegun->WeaponTarget != slot.WeaponTarget) return refuse("YOU ARE USING A DIFFERENT FIREGUN");
    if (auto* holster = world().findObjectOfType<Noct_WeaponsManager>())
        holster->AddAmmos(slot.AmmosQuantity);
    // The whole slot is spent in one go: an item with 12 rounds passes 12 to AddAmmos and leaves
    // nothing behind.
    release(slot);
}

void Noct_InventoryManager::useBatteries(Noct_InventorySlot& slot) {
    auto* flashlight = Player ? Player->getComponent<Noct_Flashlight>() : nullptr;
    // Having the flashlight is not enough, it must be in use; otherwise the batteries stay in
    // their slot.
    if (!flashlight || !flashlight->usingFlashlight) return refuse("YOU MUST EQUIP THE FLASHLIGHT FIRST");
    // The limit itself still passes: at 80 the batteries are used, at 80.5 they are refused.
    if (flashlight->health > kBatteriesUpTo) return refuse("FLASHLIGHT HEALTH IS FULL");
    flashlight->Recharge();
    release(slot);
}

// The sign of HealthValue decides. 25 adds 25 and empties the slot; -15 on food passes 15 to
// FallingDamage; a medikit at 0 or below does nothing and stays. Without a health component on the
// player the item is kept and no message appears.
void Noct_InventoryManager::useHealth(Noct_InventorySlot& slot) {
    auto* health = Player ? Player->getComponent<Noct_PlayerHealth>() : nullptr;
    if (!health) return;
    if (slot.HealthValue > 0) {
        if (health->Health >= kFullHealth) return refuse("YOUR HEALTH IS FULL");
        // Not capped here: the health caps itself on its next frame.
        health->Health += slot.HealthValue;
        release(slot);
    } else if (slot.itemType == ItemType::Eatable) {
        // Bad food hurts every time and stays.
        health->FallingDamage(std::fabs(slot.HealthValue));
    }
}

// ---- Destroy

void Noct_InventoryManager::DestroyItem() {
    Noct_InventorySlot* slot = slotOf(selectedSlot.get());
    if (!slot) return refuse(kSelectFirst);
    // Tested for general and dedicated slots alike, so both branches below can rely on a filled
    // slot.
    if (slot->Empty) return refuse(kEmptySlot);
    if (dedicated(*slot)) return unequip(*slot);
    destroyGeneral(*slot);
}

// Returns an equipped item to the general slots instead of destroying it. The item is copied first
// and its old slot cleared after, as the copy reads from that slot.
void Noct_InventoryManager::unequip(Noct_InventorySlot& slot) {
    // Without this check AddItem would return silently on a full inventory and the reset below
    // would lose the item.
    if (freeSlots <= 0) return refuse("THERE AREN'T FREE SLOTS");
    const bool key = &slot.gameObject() == keySlot.get();
    // This takes one general slot, so freeSlots drops by 1, undoing the release made when the item
    // was equipped.
    AddItem(slot.itemName, slot.itemInfo, slot.icon(), slot.itemType, 0, 0,
            key ? slot.TargetObject.get() : nullptr, key ? nullptr : slot.WeaponTarget.get());
    const bool firegun = &slot.gameObject() == firegunSlot.get();
    slot.ResetSlot();
    // A key has nothing in the player's hands, so only weapons go on to the holster.
    if (key) return;
    // Started through the holster, so the routine runs on that component and not on the inventory.
    if (auto* holster = world().findObjectOfType<Noct_WeaponsManager>())
        holster->startRoutine(firegun ? holster->PutdownGun(false, true) : holster->PutdownMelee(false, true),
                              firegun ? "PutdownGun" : "PutdownMelee");
}

// The flashlight and the digital camera also have a flag on the player that says they are owned.
// It is cleared together with the slot, or the player would still count as having them. Other
// types exist only in the slot.
void Noct_InventoryManager::destroyGeneral(Noct_InventorySlot& slot) {
    if (slot.itemType == ItemType::Flashlight) {
        if (auto* flashlight = Player ? Player->getComponent<Noct_Flashlight>() : nullptr) {
            // Put away before the ownership flag goes, and only if it is in use.
            if (flashlight->usingFlashlight) flashlight->PutdownFlashlight(0);
            flashlight->hasFlashlight = false;
        }
    } else if (slot.itemType == ItemType::DigitalCamera) {
        if (auto* camera = Player ? Player->getComponent<Noct_DigitalCamera>() : nullptr) {
            // One still being raised is lowered too: without its item nothing could lower it later.
            if (camera->UsingCamera || camera->foleying) camera->CameraUse(false);
            camera->HasCamera = false;
        }
    }
    release(slot);
    playOnce(itemDestorySound);
}

// ---- Open and close

void Noct_InventoryManager::OpenInventory() {
    setOpen(true);
    world().input().setCursorVisible(true);
    world().input().setCursorLocked(false);
}

void Noct_InventoryManager::CloseInventory() {
    setOpen(false);
}

// One flag drives everything: the freeze, the panel and inventoryOpen follow it, while the player
// controller and the HUD parts get its opposite. Null HUD entries are skipped.
void Noct_InventoryManager::setOpen(bool open) {
    freezePlayer(Player.get(), open);
    enablePlayerController(Player.get(), !open);
    if (Inventory) Inventory->setActive(open);
    inventoryOpen = open;
    world().log().info(open ? "Inventory opened" : "Inventory closed", this);
    playOnce(openCloseSound);
    for (const auto& part : ToDisableGUI)
        if (part) part->setActive(!open);
}

// ---- Every frame

void Noct_InventoryManager::update() {
    // Using, equipping or destroying an item empties its slot while it is still selected; this
    // brings the flag in line so the details show the empty text. It only ever sets the flag, and
    // a new selection clears it.
    if (Noct_InventorySlot* slot = slotOf(selectedSlot.get()); slot && slot->Empty) emptySlot = true;
    if (world().input().buttonDown("Inventary")) toggleFromButton();
    // Done before showDetails so the type label belongs to the selection of this frame.
    if (const char* label = typeLabel(selectedSlotType)) slotType = label;
    // With 5 of 8 slots empty the label reads "5 / 8".
    setText(slotText, std::to_string(freeSlots) + " / " + std::to_string(totalSlots));
    showDetails();
}

// Three states are tried in order. If closeHandView reports true, or the game is paused, that
// state is left and the panel opens with the same press. Only when neither holds does an open
// panel close.
void Noct_InventoryManager::toggleFromButton() {
    if (!closeHandView(world(), Player.get())) {
        if (Noct_PauseManager::GamePaused) {
            if (auto* pause = world().findObjectOfType<Noct_PauseManager>()) pause->UnPause();
        } else if (inventoryOpen) {
            return CloseInventory();
        }
    }
    OpenInventory();
}

void Noct_InventoryManager::showDetails() {
    Noct_InventorySlot* slot = slotOf(selectedSlot.get());
    if (!slot || emptySlot) {
        // Tells the two cases apart: a slot that is selected but empty, and no slot at all.
        const char* all = slot ? kEmptySlot : kNothingSelected;
        // Pointers to the label references, so one loop writes the same text to all four.
        for (const auto* text : {&itemName, &itemInfo, &itemType, &ammo_health_Value}) setText(*text, all);
        return;
    }
    setText(itemName, slot->itemName);
    setText(itemInfo, slot->itemInfo);
    setText(itemType, slotType);
    // The value line depends on the type: rounds as a whole number, health in its shortest form
    // such as 12.5, and a fixed word for the rest.
    switch (slot->itemType) {
        case ItemType::Ammo:
            return setText(ammo_health_Value, std::to_string(slot->AmmosQuantity));
        case ItemType::Medikit:
        case ItemType::Eatable:
            return setText(ammo_health_Value, floatText(slot->HealthValue));
        default:
            return setText(ammo_health_Value, kFoundable);
    }
}

// The strings are separate from the C++ names, so renaming a member does not change what
// reflection knows it by. AddItem and SlotSelection are not registered and are reached from C++
// only.
SKRAAL_CLASS(Noct_InventoryManager) {
    c.base<platform::Behaviour>();
    c.field("inventorySlots", &Noct_InventoryManager::inventorySlots);
    c.field("freeSlots", &Noct_InventoryManager::freeSlots);
    c.field("totalSlots", &Noct_InventoryManager::totalSlots);
    c.field("meleeSlot", &Noct_InventoryManager::meleeSlot);
    c.field("firegunSlot", &Noct_InventoryManager::firegunSlot);
    c.field("keySlot", &Noct_InventoryManager::keySlot);
    c.field("selectedSlot", &Noct_InventoryManager::selectedSlot);
    c.field("selectedSlotType", &Noct_InventoryManager::selectedSlotType);
    c.field("slotType", &Noct_InventoryManager::slotType);
    c.field("emptySlot", &Noct_InventoryManager::emptySlot);
    c.field("Inventory", &Noct_InventoryManager::Inventory);
    c.field("ToDisableGUI", &Noct_InventoryManager::ToDisableGUI);
    c.field("itemName", &Noct_InventoryManager::itemName);
    c.field("itemInfo", &Noct_InventoryManager::itemInfo);
    c.field("itemType", &Noct_InventoryManager::itemType);
    c.field("ammo_health_Value", &Noct_InventoryManager::ammo_health_Value);
    c.field("errorLine", &Noct_InventoryManager::errorLine);
    c.field("slotText", &Noct_InventoryManager::slotText);
    c.field("Player", &Noct_InventoryManager::Player);
    c.field("openCloseSound", &Noct_InventoryManager::openCloseSound);
    c.field("itemDestorySound", &Noct_InventoryManager::itemDestorySound);
    c.field("mouseHover", &Noct_InventoryManager::mouseHover);
    c.field("mouseClick", &Noct_InventoryManager::mouseClick);
    c.field("mouseVolume", &Noct_InventoryManager::mouseVolume);
    c.field("sourceAudio", &Noct_InventoryManager::sourceAudio);
    c.method("EquipItem", &Noct_InventoryManager::EquipItem);
    c.method("UseItem", &Noct_InventoryManager::UseItem);
    c.method("DestroyItem", &Noct_InventoryManager::DestroyItem);
    c.method("DeselectItem", &Noct_InventoryManager::DeselectItem);
    c.method("PlayHover", &Noct_InventoryManager::PlayHover);
    c.method("PlayClick", &Noct_InventoryManager::PlayClick);
    c.method("OpenInventory", &Noct_InventoryManager::OpenInventory);
    c.method("CloseInventory", &Noct_InventoryManager::CloseInventory);
}
