#pragma once
// The player template with its raycaster on a floor, the interaction HUD and the inventory on a canvas,
// and things placed right before the player's eyes. Game events raised while a test runs are recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventRelay.h"
#include "core/UserData.h"
#include "inventory/Noct_InventoryItem.h"
#include "inventory/Noct_InventoryManager.h"
#include "level/ActObject.h"
#include "level/DropBehaviour.h"
#include "level/PickedItemList.h"
#include "platform/Audio.h"
#include "platform/Enum.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/Noct_RaycastManager.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/BusyFlags.h"

namespace skraal::test {

// Every game event, as "LevelComplete" or "FUEL".
class EventLog : public platform::Behaviour {
  public:
    std::vector<std::string> seen;
    void listen() {
        EventRelay::subscribe(*this, &EventLog::onState);
        EventRelay::subscribe(*this, &EventLog::onObject);
    }
    void onDestroy() override {
        EventRelay::unsubscribe(*this, &EventLog::onState);
        EventRelay::unsubscribe(*this, &EventLog::onObject);
    }
    int count(const std::string& name) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), name));
    }

  private:
    void onState(EventRelay::GameState state, platform::Behaviour&) {
        seen.emplace_back(platform::enumName(state));
    }
    void onObject(Skraal::ObjectNames name, platform::Behaviour&) {
        seen.emplace_back(platform::enumName(name));
    }
};

class HandRig : public PlayerRig {
  protected:
    HandRig() {
        resetBusyFlags();
        floor();
        buildHud();
        FirstPersonController& player = spawnPlayer();
        playerObject = &player.gameObject();
        hand = player.getComponentInChildren<Noct_RaycastManager>();
        events = &world().createObject("Events").addComponent<EventLog>();
        events->listen();
        UserData::_Instance().setPickItem("NONE");
        UserData::_Instance().setUseableItem("NONE");
        game.frames(30);  // the landing of the spawn is over
    }
    ~HandRig() override { resetBusyFlags(); }

    // The point the player's view ray meets first, this far ahead.
    platform::Vector3 ahead(float distance = 1.2f) {
        platform::Transform& view = hand->transform();
        return view.parent()->position() + view.forward() * distance;
    }
    // A small box right before the eyes.
    platform::GameObject& thing(const std::string& name, const std::string& tag = "Untagged") {
        return box(name, ahead(), {0.4f, 0.4f, 0.4f}, tag);
    }
    Noct_InventoryItem& item(const std::string& name, const std::string& tag, ItemType type,
                             bool known = true) {
        auto& record = thing(name, tag).addComponent<Noct_InventoryItem>();
        record.itemName = name;
        record.itemType = type;
        record.ObjectKnown = known;
        return record;
    }
    // A task object before the eyes with its own act record.
    Skraal::ActObject& taskObject(Skraal::ActProperty& record, const std::string& tag = "Untagged") {
        auto& act =
            thing(platform::enumName(record.objectName).data(), tag).addComponent<Skraal::ActObject>();
        act.property = &record;
        return act;
    }

    platform::GameObject& hud(const std::string& name) {
        platform::Transform* found = hudObject->transform().find(name);
        EXPECT_NE(found, nullptr) << name;
        return found->gameObject();
    }
    std::string itemName() { return hud("itemName").getComponent<platform::Text>()->text; }
    std::string messageLine() { return messageText->text; }
    bool dropOffered() { return hud("btnDrop").activeSelf(); }
    void pressDrop() { hud("btnDrop").getComponent<Skraal::DropBehaviour>()->btnDropPressed(); }
    bool iconShown(int index) { return hud("PickedItems/Icon" + std::to_string(index)).activeSelf(); }
    Noct_InventoryManager& inventory() { return *inventoryObject->getComponent<Noct_InventoryManager>(); }
    platform::AudioSource& handSound() { return *hand->getComponent<platform::AudioSource>(); }
    bool played(platform::AudioClip* clip, float volume) {
        for (const auto& shot : handSound().oneShots())
            if (shot.clip == clip && shot.volumeScale == volume) return true;
        return false;
    }

    platform::GameObject* playerObject = nullptr;
    Noct_RaycastManager* hand = nullptr;
    EventLog* events = nullptr;
    platform::GameObject* hudObject = nullptr;
    platform::GameObject* inventoryObject = nullptr;
    platform::Text* messageText = nullptr;

  private:
    // The HUD is found by name when the raycaster starts, so it stands before the player does.
    void buildHud() {
        auto& canvas = world().createObject("Canvas");
        canvas.addComponent<platform::Canvas>();
        auto& line = world().createObject("itemInteraction", &canvas.transform());
        messageText = &line.addComponent<platform::Text>();
        hudObject =
            &world().instantiate(*game.context().assets().prototype("InteractionHUD"), &canvas.transform());
        inventoryObject =
            &world().instantiate(*game.context().assets().prototype("InventoryUI"), &canvas.transform());
    }
};

}  // namespace skraal::test
