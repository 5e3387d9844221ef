#pragma once
// The inventory of content/templates/InventoryUI.json on a canvas, with the player template standing on
// a floor and carrying the hand items the inventory hands over to: the holster with a pistol, a rifle and
// a knife, the flashlight with its arms, the digital camera, the squint zoom, the blur of the view, the
// raycaster's busy flags and the message line. A door stand-in counts the keys used on it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "inventory/Noct_InventoryItem.h"
#include "inventory/Noct_InventoryManager.h"
#include "inventory/Noct_InventorySlot.h"
#include "inventory/Noct_UITextManager.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/FirstPersonController.h"
#include "player/Noct_PlayerHealth.h"
#include "player/Noct_RaycastManager.h"
#include "tests/support/BusyFlags.h"
#include "tests/support/TestContext.h"
#include "weapons/Noct_DigitalCamera.h"
#include "weapons/Noct_FireWeapon.h"
#include "weapons/Noct_Flashlight.h"
#include "weapons/Noct_MouseZoom.h"
#include "weapons/Noct_WeaponsManager.h"

namespace skraal::test {

// Answers "UnlockDoor" as every door does; counts the calls.
class DoorStandIn : public platform::Behaviour {
  public:
    int unlocks = 0;
    void UnlockDoor() { ++unlocks; }
};

class InventoryRig : public ::testing::Test {
  protected:
    InventoryRig() {
        floor();
        spawnPlayer();
        buildHud();
        inventoryObject = &world().instantiate(*prototype("InventoryUI"), &canvas->transform());
        inventory().ToDisableGUI = {hud};
        door = &world().createObject("Door").addComponent<DoorStandIn>();
        settle();
    }
    ~InventoryRig() override { resetBusyFlags(); }

    platform::World& world() { return game.world(); }
    platform::Input& input() { return game.context().input(); }
    Noct_InventoryManager& inventory() { return *inventoryObject->getComponent<Noct_InventoryManager>(); }

    // Any object below the canvas by its path from the inventory panel ("Slots/Slot0").
    platform::GameObject& panelPart(const std::string& path) {
        platform::Transform* found = inventoryObject->transform().find("Inventory/" + path);
        if (!found) throw std::runtime_error("no inventory part " + path);
        return found->gameObject();
    }
    Noct_InventorySlot& slot(const std::string& path) {
        return *panelPart(path.find('/') == std::string::npos ? "Slots/" + path : path)
                    .getComponent<Noct_InventorySlot>();
    }
    Noct_InventorySlot& general(int index) { return slot("Slot" + std::to_string(index)); }
    Noct_InventorySlot& firegunSlot() { return slot("Equipped/FiregunSlot"); }
    Noct_InventorySlot& meleeSlot() { return slot("Equipped/MeleeSlot"); }
    Noct_InventorySlot& keySlot() { return slot("Equipped/KeySlot"); }
    std::string text(const std::string& path) { return panelPart(path).getComponent<platform::Text>()->text; }
    std::string counter() { return text("SlotCounter"); }
    std::string errorText() { return text("ErrorLine"); }
    float errorAlpha() { return panelPart("ErrorLine").getComponent<platform::CanvasGroup>()->alpha(); }
    std::string messageLine() { return messageText->text; }
    static bool playedOnce(const platform::AudioSource& source, const platform::AudioClip& clip) {
        for (const auto& shot : source.oneShots())
            if (shot.clip == &clip) return true;
        return false;
    }

    // One frame with the button pressed, one with it released.
    void press(const std::string& button) {
        input().setButton(button, true);
        game.frames(1);
        input().setButton(button, false);
        game.frames(1);
    }
    void openInventory() {
        if (!Noct_InventoryManager::inventoryOpen) press("Inventary");
        ASSERT_TRUE(Noct_InventoryManager::inventoryOpen);
    }
    // A player's tap on a panel control, as the UI does it.
    void tap(platform::GameObject& control) {
        auto* button = control.getComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << control.name();
        ASSERT_TRUE(button->press()) << control.name() << " is not usable";
    }
    void select(Noct_InventorySlot& s) {
        openInventory();
        tap(s.gameObject());
    }
    void equip(Noct_InventorySlot& s) { act(s, "btnEquip"); }
    void use(Noct_InventorySlot& s) { act(s, "btnUse"); }
    void destroy(Noct_InventorySlot& s) { act(s, "btnDestroy"); }
    void act(Noct_InventorySlot& s, const std::string& button) {
        select(s);
        tap(panelPart(button));
    }

    // An item picked up from the world: its data goes to the inventory, the object is destroyed at the
    // end of the frame.
    struct Pick {
        std::string name;
        ItemType type = ItemType::NONE;
        int ammo = 0;
        float health = 0;
        platform::GameObject* weapon = nullptr;
        platform::GameObject* door = nullptr;
        std::string info = "";
        platform::Sprite* icon = nullptr;
    };
    Noct_InventoryItem& pick(const Pick& p) {
        platform::GameObject& object = world().createObject(p.name);
        auto& item = object.addComponent<Noct_InventoryItem>();
        item.itemName = p.name;
        item.itemInfo = p.info.empty() ? "A " + p.name : p.info;
        item.itemType = p.type;
        item.itemIcon = p.icon ? p.icon : &itemIcon;
        item.AmmosQuantity = p.ammo;
        item.HealthValue = p.health;
        item.WeaponTarget = p.weapon;
        item.TargetObject = p.door;
        item.AddItem();
        world().destroy(object);
        return item;
    }
    void pickPistol() { pick({"PISTOL", ItemType::Firegun, 0, 0, pistol}); }
    void pickKnife() { pick({"KNIFE", ItemType::Melee, 0, 0, knife}); }

    TestContext game;
    platform::Sprite itemIcon;
    platform::AudioClip batteryClip{1000, std::vector<float>(1000)};
    platform::GameObject* player = nullptr;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* hud = nullptr;
    platform::Text* messageText = nullptr;
    platform::GameObject* inventoryObject = nullptr;
    Noct_WeaponsManager* holster = nullptr;
    platform::GameObject* pistol = nullptr;
    platform::GameObject* rifle = nullptr;
    platform::GameObject* knife = nullptr;
    Noct_Flashlight* flashlight = nullptr;
    Noct_DigitalCamera* camera = nullptr;
    Noct_MouseZoom* zoom = nullptr;
    platform::BlurEffect* blur = nullptr;
    Noct_RaycastManager* raycaster = nullptr;
    DoorStandIn* door = nullptr;

  private:
    // The template's own part when it has one.
    template <class T>
    static T& ownOrNew(platform::GameObject& object) {
        if (T* own = object.getComponent<T>()) return *own;
        return object.addComponent<T>();
    }
    platform::GameObject* prototype(const std::string& name) {
        platform::GameObject* found = game.context().assets().prototype(name);
        if (!found) throw std::runtime_error("no template " + name);
        return found;
    }
    // Until the player stands on the floor and the landing has passed (the head bob is off in the air).
    void settle() {
        auto* mover = player->getComponent<platform::CharacterController>();
        for (int i = 0; i < 300 && !mover->isGrounded(); ++i) game.frames(1);
        ASSERT_TRUE(mover->isGrounded());
        game.frames(60);
    }
    void floor() {
        platform::GameObject& object = world().createObject("Floor");
        object.transform().setPosition({0, -0.5f, 0});
        object.addComponent<platform::BoxCollider>().setSize({40, 1, 40});
    }
    void spawnPlayer() {
        player = &world().instantiate(*prototype("Player"), {0, 0.95f, 0}, {});
        ownOrNew<Noct_UITextManager>(*player);
        flashlight = &ownOrNew<Noct_Flashlight>(*player);
        flashlight->ChangeBattery = &batteryClip;
        flashlight->MaxHealth = 100;
        flashlight->volumeSound = 0.5f;
        auto& arms = world().createObject("FlashlightArms", &player->transform());
        arms.setActive(false);
        flashlight->ArmsAnims = &arms;
        // These arms carry no clips: the draw and the put-away are over at once.
        flashlight->DrawLenght = 0;
        flashlight->UnDrawLenght = 0;
        camera = &ownOrNew<Noct_DigitalCamera>(*player);
        zoom = &ownOrNew<Noct_MouseZoom>(*player);
        zoom->canZoom = true;

        platform::Transform& view = *player->transform().find("CameraPivot/MouseLook/Camera");
        blur = &ownOrNew<platform::BlurEffect>(view.gameObject());
        blur->setEnabled(false);
        raycaster = &ownOrNew<Noct_RaycastManager>(view.gameObject());
        // Something held up to the eye, so the busy flag a test sets is not cleared by the raycaster.
        raycaster->pickedObject = &world().createObject("Examined");

        platform::Transform& holder = *view.find("WeaponsCamera/ItemPivot/Kickback/WeaponHolder");
        holster = &ownOrNew<Noct_WeaponsManager>(holder.gameObject());
        pistol = &weapon("Pistol", holder);
        pistol->addComponent<Noct_FireWeapon>();
        rifle = &weapon("Rifle", holder);
        rifle->addComponent<Noct_FireWeapon>();
        knife = &weapon("Knife", holder);
    }
    platform::GameObject& weapon(const std::string& name, platform::Transform& holder) {
        platform::GameObject& object = world().createObject(name, &holder);
        object.setActive(false);
        return object;
    }
    void buildHud() {
        canvas = &world().createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        hud = &world().createObject("Hud", &canvas->transform());
        messageText =
            &world().createObject("itemInteraction", &hud->transform()).addComponent<platform::Text>();
    }
};

}  // namespace skraal::test
