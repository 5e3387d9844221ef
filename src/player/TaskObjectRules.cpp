/*
 * Decides what aiming at a task object does by narrowing down its record: apply() goes by type,
 * foundable() by state and inProgress() by object name. A rule ends in a hint, a task event, a
 * changed record or an offer on the drop button, whose completion runs later, when the button is
 * pressed. The carried item is kept in UserData as a name, and hand_.task counts steps shared by
 * the pipe, fuel gallon and light rules, so a change to the count in one of them affects the
 * others.
 */
#include "player/TaskObjectRules.h"

#include <memory>

#include "core/EventRelay.h"
#include "core/UserData.h"
#include "level/ActObject.h"
#include "level/DropBehaviour.h"
#include "level/UIController.h"
#include "platform/Enum.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/World.h"
#include "player/Noct_RaycastManager.h"

using Skraal::ActObject;
using Skraal::ActProperty;
using Skraal::ObjectNames;
using Skraal::StateEnum;
using Skraal::TypeEnum;

namespace {

// Stands for empty hands in UserData: the note rule compares with it and the light's completion
// writes it back.
constexpr const char* kNothingCarried = "NONE";
constexpr const char* kNeedScrewDriver = " need screw driver";

// Carried and usable items are compared by enum member name, so renaming a member changes the text
// that has to match.
std::string memberName(ObjectNames name) {
    return std::string(platform::enumName(name));
}

void levelComplete(Noct_RaycastManager& hand) {
    EventRelay::eventRelay(EventRelay::GameState::LevelComplete, hand);
}

// Reads act.property unchecked; the completions that call this run only after offer() has found
// the property present.
void complete(ActObject& act) {
    act.property->state = StateEnum::COMPLETE;
    act.changeMaterial();
}

void setActive(platform::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

// The numbers are places in the HUD's icon list, not enum values, so a reordered list needs the
// same change here. No item maps to 12.
int TaskObjectRules::iconOf(ObjectNames name) {
    switch (name) {
        case ObjectNames::ENGINE:
            return 0;
        case ObjectNames::SCREW:
            return 1;
        case ObjectNames::ENGINE_COVER:
            return 2;
        case ObjectNames::CUTTER:
            return 3;
        case ObjectNames::FAN:
            return 4;
        case ObjectNames::SPEED_BOAD_LEAVER:
            return 5;
        case ObjectNames::FUEL_GALLON:
            return 6;
        case ObjectNames::PIPE:
            return 7;
        case ObjectNames::AXE:
            return 8;
        case ObjectNames::WIRE:
            return 9;
        case ObjectNames::RADIO:
            return 10;
        case ObjectNames::KEY:
            return 11;
        case ObjectNames::LIGHT:
            return 13;
        default:
            return -1;
    }
}

void TaskObjectRules::apply(ActObject& act) {
    if (!act.property) return;
    ActProperty& p = *act.property;
    switch (p.type) {
        case TypeEnum::NOTE:
            // A note shows its hint while the hands are empty. Once something is carried it turns
            // INTREACTABLE, the next call raises its event, and after that its type is NONE and it
            // does nothing more.
            if (UserData::_Instance().getPickItem() == kNothingCarried)
                hint(p);
            else
                p.type = TypeEnum::INTREACTABLE;
            return;
        case TypeEnum::INTREACTABLE:
            // Changed before the event goes out, so the event is raised once and its handlers find
            // the record already used up.
            p.type = TypeEnum::NONE;
            return event(p.objectName);
        case TypeEnum::USEABLE:
            return UserData::_Instance().setUseableItem(memberName(p.objectName));
        case TypeEnum::FOUNDABLE:
            return foundable(act, p);
        default:
            return;
    }
}

void TaskObjectRules::foundable(ActObject& act, ActProperty& p) {
    switch (p.state) {
        // The first aim only shows the hint and moves the state on; the delivery rules begin with
        // the next call.
        case StateEnum::INCOMPLETE:
            hint(p);
            p.state = StateEnum::INPROCCESS;
            return;
        case StateEnum::COMPLETE:
            // Raised every frame the player aims at it.
            if (p.objectName == ObjectNames::FUEL_GALLON && hand_.task >= 2) event(ObjectNames::FUEL_GALLON);
            return;
        case StateEnum::INPROCCESS:
            return inProgress(act, p);
        default:
            return;
    }
}

void TaskObjectRules::inProgress(ActObject& act, ActProperty& p) {
    switch (p.objectName) {
        // The engine shows its hint even while the right item is carried, together with the offer;
        // deliver() alone hints only when the item is missing.
        case ObjectNames::ENGINE:
            if (held(ObjectNames::ENGINE)) hint(p);
            return deliver(act, p, ObjectNames::ENGINE, [](ActObject& a, Noct_RaycastManager& hand) {
                complete(a);
                hand.world().log().info("Magic");
                levelComplete(hand);
            });
        // The slot and the item differ here: FUEL is filled by carrying FUEL_GALLON.
        case ObjectNames::FUEL:
            return deliver(act, p, ObjectNames::FUEL_GALLON, [](ActObject& a, Noct_RaycastManager& hand) {
                levelComplete(hand);
                EventRelay::objectEvent(ObjectNames::FUEL, hand);
                complete(a);
            });
        case ObjectNames::FAN:
        case ObjectNames::SPEED_BOAD_LEAVER:
        case ObjectNames::WIRE:
            return deliver(act, p, p.objectName, [](ActObject& a, Noct_RaycastManager& hand) {
                levelComplete(hand);
                complete(a);
            });
        case ObjectNames::RADIO:
            return deliver(act, p, ObjectNames::RADIO, [](ActObject& a, Noct_RaycastManager& hand) {
                levelComplete(hand);
                complete(a);
                // The lights and the last level are switched on only if a UIController exists; the
                // stage is complete either way.
                if (UIController* level = UIController::Instance()) {
                    setActive(level->OldLights, true);
                    setActive(level->LastLevel, true);
                }
            });
        case ObjectNames::LIGHT:
            if (!held(ObjectNames::LIGHT)) return hint(p);
            // With the light in hand but any other count, neither a hint nor an offer is made.
            if (hand_.task != 2 && hand_.task != 4) return;
            // The light is handed over: without clearing the carried light the offer would come back on
            // the next frame and the end of the game could be started twice. The game is over then, so the
            // hand stops too, or it would aim on at the light's place (reset with every act when the end
            // begins) and put its hint back over the final view.
            return offer(act, [](ActObject&, Noct_RaycastManager& hand) {
                setActive(hand.btnDrop, false);
                hand.setItemName("");
                hand.fadeItemName(false);
                hand.setEnabled(false);
                UserData::_Instance().setPickItem(kNothingCarried);
                if (UIController* level = UIController::Instance()) level->OnGameComplete();
            });
        case ObjectNames::ENGINE_COVER:
            return engineCover(act, p);
        case ObjectNames::PIPE:
            return pipe(act, p);
        case ObjectNames::FUEL_GALLON:
            return fuelGallon(act, p);
        default:
            return;
    }
}

void TaskObjectRules::deliver(ActObject& act, ActProperty& p, ObjectNames needed, Completion done) {
    if (!held(needed)) return hint(p);
    offer(act, std::move(done));
}

void TaskObjectRules::engineCover(ActObject& act, ActProperty& p) {
    // The usable item is checked before the carried one, so with the screw in use the cover itself
    // is not offered.
    if (UserData::_Instance().getUsableItem() == memberName(ObjectNames::SCREW)) {
        // Raised every frame the player aims at it; the screw task closes the cover's stage once.
        return event(ObjectNames::SCREW);
    }
    if (!held(ObjectNames::ENGINE_COVER)) return hint(p);
    // Whether the two materials are equal tells the stages apart: equal asks for the screwdriver,
    // different offers to place the cover. That offer does not mark the record COMPLETE.
    if (p.mainMaterial == p.objMaterial) {
        hand_.setItemName(kNeedScrewDriver);
        hand_.fadeItemName(true);
        return;
    }
    offer(act, [](ActObject& a, Noct_RaycastManager&) { a.changeMaterial(); });
}

// Each first-step delivery adds one to the count and completes its own record. From 0, two
// deliveries give 2, and the next pipe record in progress then offers the last step, which sets 0
// again and raises the fuel gallon event.
void TaskObjectRules::pipe(ActObject& act, ActProperty& p) {
    if (!held(ObjectNames::PIPE)) return hint(p);
    // The count goes back to 0 when the completion runs, not when it is offered: reset at once, the next
    // aimed frame would offer the first step again in its place and the fuel step would be lost.
    if (hand_.task == 2) {
        return offer(act, [](ActObject& a, Noct_RaycastManager& hand) {
            hand.task = 0;
            complete(a);
            hand.world().log().info("zombie == > pipe");
            EventRelay::objectEvent(ObjectNames::FUEL_GALLON, hand);
        });
    }
    if (p.objMaterial == p.mainMaterial) return;
    offer(act, [](ActObject& a, Noct_RaycastManager& hand) {
        ++hand.task;
        complete(a);
    });
}

void TaskObjectRules::fuelGallon(ActObject& act, ActProperty& p) {
    if (held(ObjectNames::PIPE)) {
        // Raised on each call while the pipe is carried and the count is 2, along with the hint.
        if (hand_.task == 2) event(ObjectNames::FUEL_GALLON);
        return hint(p);
    }
    if (!held(ObjectNames::FUEL_GALLON)) return hint(p);
    if (p.mainMaterial != p.objMaterial) {
        offer(act, [](ActObject& a, Noct_RaycastManager& hand) {
            a.changeMaterial();
            ++hand.task;
        });
    }
    // Tested separately from the material check above, so both offers can be made in one call,
    // this one last.
    if (hand_.task == 2) {
        offer(act, [](ActObject& a, Noct_RaycastManager& hand) {
            hand.task = 0;
            complete(a);
            EventRelay::objectEvent(ObjectNames::FUEL_GALLON, hand);
        });
    }
}

// An exact text match, so only one item at a time can count as held.
bool TaskObjectRules::held(ObjectNames name) const {
    return UserData::_Instance().getPickItem() == memberName(name);
}

void TaskObjectRules::hint(const ActProperty& p) {
    hand_.setItemName(p.text);
    hand_.fadeItemName(true);
}

// The button keeps its last completion after a press; each offer runs once, so a second press (or a
// press that reaches the hidden button) cannot complete the same stage again.
void TaskObjectRules::offer(ActObject& act, Completion done) {
    platform::GameObject* button = hand_.btnDrop;
    if (!button) return;
    button->setActive(true);
    auto* drop = button->getComponent<Skraal::DropBehaviour>();
    if (!drop) return;
    // The references are tested when the button is pressed, since either object may be gone by
    // then. The spent flag is shared because copies of a std::function would otherwise each carry
    // their own; a new offer gets a new flag.
    drop->Do([target = platform::Ref<ActObject>(act), hand = platform::Ref<Noct_RaycastManager>(hand_),
              done = std::move(done), spent = std::make_shared<bool>(false)] {
        if (*spent || !target || !target->property || !hand) return;
        *spent = true;
        // Runs after the flag is set, so a completion that leads back to the button cannot start
        // itself again.
        done(*target, *hand);
    });
}

void TaskObjectRules::event(ObjectNames name) {
    EventRelay::objectEvent(name, hand_);
}
