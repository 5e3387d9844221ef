/*
 * Casts a ray along the view every frame and turns what it meets into a crosshair, a name and, on
 * a button press, an action. update aims first, then raises flags by tag, then runs at most one
 * set of rules, and ends with the task objects. Draggable doors are moved in fixedUpdate instead.
 * Examining, reading and watching a monitor each take control away from the player and have a
 * matching method that gives it back. Their static flags are read elsewhere, for instance by
 * Noct_Leaning.
 */
#include "player/Noct_RaycastManager.h"

#include "core/ObjectNames.h"
#include "core/UserData.h"
#include "frontend/Noct_PauseManager.h"
#include "inventory/DoorInteraction.h"
#include "inventory/Noct_DraggableDoor.h"
#include "inventory/Noct_Drawer.h"
#include "inventory/Noct_ExamineRotation.h"
#include "inventory/Noct_InteractObject.h"
#include "inventory/Noct_InventoryItem.h"
#include "inventory/Noct_InventoryManager.h"
#include "inventory/Noct_NormalDoor.h"
#include "inventory/Noct_Note.h"
#include "inventory/Noct_PlayableAudio.h"
#include "inventory/Noct_SwitchableLamp.h"
#include "inventory/Noct_UITextManager.h"
#include "inventory/Noct_WithEmission.h"
#include "inventory/Noct_WithNoEmission.h"
#include "level/ActObject.h"
#include "level/DropBehaviour.h"
#include "level/PickedItemList.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/GlitchEffect.h"
#include "platform/render/Light.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/FirstPersonController.h"
#include "player/HeadBobController.h"
#include "player/Noct_Leaning.h"
#include "player/Noct_MouseLook.h"
#include "player/Noct_Stamina.h"
#include "player/TaskObjectRules.h"
#include "weapons/Noct_DigitalCamera.h"
#include "weapons/Noct_Flashlight.h"
#include "weapons/Noct_MouseZoom.h"
#include "weapons/Noct_WeaponsManager.h"

namespace {

constexpr const char* kItemPicked = "ITEM PICKED";
constexpr const char* kInventoryFull = "INVENTORY IS FULL";
constexpr const char* kCannotTake = "CAN'T TAKE THIS OBJECT";

// A missing object and an object without the component both give an empty reference, so callers
// have one null check to make.
template <class T>
platform::Ref<T> componentOfNamed(platform::World& world, std::string_view name) {
    platform::GameObject* object = world.find(name);
    return object ? object->getComponent<T>() : nullptr;
}

void setActive(platform::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

// Takes a component lookup's result as it comes: null is skipped, so optional parts of the player
// can be switched without a check at each call.
template <class T>
void enableIf(T* behaviour, bool enabled) {
    if (behaviour) behaviour->setEnabled(enabled);
}

void setAlpha(platform::GameObject* object, float alpha) {
    if (auto* group = object ? object->getComponent<platform::CanvasGroup>() : nullptr)
        group->setAlpha(alpha);
}

// The UI fade on a HUD part (the item name, the eye icon, a note's panel) answers these by name.
void fade(platform::GameObject* object, bool in) {
    if (object) object->sendMessage(in ? "FadeIn" : "FadeOut");
}

}  // namespace

// ---- Start

void Noct_RaycastManager::start() {
    Player = world().find("Player");
    findHudParts();
    weaponManager = world().findObjectOfType<Noct_WeaponsManager>();
    examinationLight = componentOfNamed<platform::Light>(world(), "ExaminationLight");
    playerCam = componentOfNamed<platform::Camera>(world(), "Camera");
    audio_ = getComponent<platform::AudioSource>();
    // ExaminingObject is static and outlives any one manager, so a new one has to reset it along
    // with the door state.
    ExaminingObject = false;
    isObjectHeld = false;
    tryPickupObject = false;
    objectHeld = nullptr;
    // Hidden only after findHudParts has looked it up by name; updateTagFlags shows it again while
    // a weapon is aimed at.
    setActive(ExamineObjectInfoGUI, false);
}

// The HUD sits on the level's canvas, outside the player's template: its parts are found by name (while
// they are still shown) unless the level set them; the drop button waits for an offer.
void Noct_RaycastManager::findHudParts() {
    ExamineObjectInfoGUI = world().find("btnPick");
    ItemNameText = world().find("itemName");
    examineEyeIcon = world().find("icon_examining");
    if (!normal_Crosshair) normal_Crosshair = world().find("normal_Crosshair");
    if (!interact_Crosshair) interact_Crosshair = world().find("interact_Crosshair");
    if (!btnDrop) {
        // Only a button found here gets hidden; one set by the level keeps the state it came with.
        btnDrop = world().find("btnDrop");
        setActive(btnDrop, false);
    }
    // A list set by the level wins over the one on the drop button. With neither, pickedItem shows
    // no icon.
    if (!picked && btnDrop)
        if (auto* drop = btnDrop->getComponent<Skraal::DropBehaviour>()) picked = drop->pickedItemList;
}

// ---- Every frame

void Noct_RaycastManager::update() {
    // An examination cannot outlast its object: once pickedObject is empty the flag drops, before
    // this frame's rules read it.
    if (!pickedObject) ExaminingObject = false;
    // The rules test this copy, so an examination begun later in the frame does not change what
    // they see until the next one.
    examining = ExaminingObject;
    const bool paused = Noct_PauseManager::GamePaused;
    // aim has to run before updateTagFlags, which reads raycasted_obj to tell what kind of door is
    // in view.
    aim();
    updateTagFlags(paused);
    // The first raised flag decides, so one "Interact" press cannot work two kinds of object at
    // once.
    if (anyItemFlag())
        itemRules();
    else if (OnTagPaper)
        paperRules();
    else if (OnTagLamp)
        lampRules();
    else if (OnTagPlayAudio)
        soundObjectRules();
    else if (OnTagSecurityCam)
        securityMonitorRules();
    else if (OnTagDoor)
        doorRules();
    // Runs after whichever branch was taken. It casts its own ray and does not depend on the tag
    // flags.
    lastStep();
}

// The ray starts at the parent's position, or at this object's own if it has no parent, but
// follows this object's forward. Trigger volumes do not stop it. Its length is distance, which
// tryGrabDoor changes.
bool Noct_RaycastManager::castRay(platform::RaycastHit& result) const {
    platform::Transform* parent = transform().parent();
    const platform::Vector3 origin = parent ? parent->position() : transform().position();
    return world().physics().raycast(origin, transform().forward(), result, distance, layerMaskInteract.value,
                                     platform::QueryTriggerInteraction::Ignore);
}

void Noct_RaycastManager::aim() {
    if (!castRay(hit)) {
        // A miss takes the highlight away but keeps raycasted_obj, so PutDownObject can still
        // reach the last object aimed at.
        if (raycasted_obj) highlight(*raycasted_obj, false);
        setActive(normal_Crosshair, true);
        setActive(interact_Crosshair, false);
        raycastingObj = false;
        return;
    }
    platform::GameObject& target = hit.collider->gameObject();
    auto* item = target.getComponent<Noct_InventoryItem>();
    auto* interact = target.getComponent<Noct_InteractObject>();
    if (!item && !interact) return;
    raycasted_obj = &target;
    // While an item is being examined, the object in view is not lit up.
    highlight(target, !examining);
    setActive(normal_Crosshair, false);
    setActive(interact_Crosshair, true);
    raycastingObj = true;
    // An object with both components is named as an item. An unknown item has a blank name until
    // RevealExamined marks it known.
    if (item)
        setItemName(item->ObjectKnown ? item->itemName : "");
    else
        setItemName(interact->ItemName);
}

// An item with a highlight material shows it; one without lights its own child light while aimed at,
// unless it is marked to stay unlit.
void Noct_RaycastManager::highlight(platform::GameObject& object, bool on) {
    if (auto* emission = object.getComponent<Noct_WithEmission>()) {
        emission->rayed = on;
        return;
    }
    if (object.getComponent<Noct_WithNoEmission>()) return;
    auto* light = object.getComponentInChildren<platform::Light>(true);
    // The lookup can also return a light on the object itself; that one is not a highlight and is
    // left alone.
    if (light && &light->gameObject() != &object) light->setEnabled(on);
}

void Noct_RaycastManager::updateTagFlags(bool paused) {
    // This refreshes hit, which pickItem and securityMonitorRules use later. A flag can be raised
    // only when there is a target, so those methods may follow hit.transform without checking it.
    const bool hitSomething = castRay(hit) && hit.transform;
    platform::GameObject* target = hitSomething ? &hit.transform->gameObject() : nullptr;
    // Pausing makes every test false, so all the flags drop and no rules run.
    auto tagged = [&](const std::string& tag) { return target && !paused && target->compareTag(tag); };
    OnTagKey = tagged(KeyTag);
    OnTagFlashlight = tagged(FlashlightTag);
    OnTagFlashlightBattery = tagged(FlashlightBatteryTag);
    OnTagDoor = tagged(DoorTag);
    // The kind is replaced only by another known kind. It therefore survives looking away, which
    // lets fixedUpdate go on moving a held door that has left the ray.
    if (OnTagDoor && raycasted_obj)
        if (std::string kind = doorKindOf(*raycasted_obj); !kind.empty()) furnitureRaycasted = kind;
    OnTagPaper = tagged(PaperTag);
    if (OnTagPaper)
        if (auto* note = target->getComponent<Noct_Note>()) targetPaperNote = note->UI_Note;
    OnTagTelecamera = tagged(TelecameraTag);
    // The tag alone is not enough here: without the component there would be no isOn for lampRules
    // to read.
    OnTagLamp = tagged(LampTag) && target->getComponent<Noct_SwitchableLamp>();
    if (OnTagLamp) RaycastedLamp = target;
    OnTagPlayAudio = tagged(PlayAudioTag);
    OnTagSecurityCam = tagged(SecurityCamTag);
    OnTagFood = tagged(FoodTag);
    OnTagWeapon = tagged(WeaponTag);
    setActive(ExamineObjectInfoGUI, OnTagWeapon);
    OnTagAmmo = tagged(AmmoTag);
    auto* item = target ? target->getComponent<Noct_InventoryItem>() : nullptr;
    // The tag and the item type must agree. pickItem relies on this flag to refuse things that can
    // be looked at but not carried.
    OnTagExamination = tagged(ExamineTag) && item && item->itemType == ItemType::OnlyExamination;
}

bool Noct_RaycastManager::anyItemFlag() const {
    return OnTagAmmo || OnTagFlashlight || OnTagFlashlightBattery || OnTagFood || OnTagKey ||
           OnTagTelecamera || OnTagWeapon || OnTagExamination;
}

// ---- Items: examine with "Interact", take with "Submit"

void Noct_RaycastManager::itemRules() {
    platform::Input& input = world().input();
    // With both buttons pressed in one frame, the examination starts first and a successful pick
    // ends it again straight away.
    if (input.buttonDown("Interact")) startExamining();
    if (input.buttonDown("Submit")) pickItem();
}

void Noct_RaycastManager::startExamining() {
    if (!raycasted_obj) return;
    raycasted_obj->sendMessage("Examine");
    // Set before RevealExamined starts, because that routine copies pickedObject and compares it
    // after its wait.
    pickedObject = raycasted_obj;
    showCameraOverlay(false);
    auto* item = pickedObject->getComponent<Noct_InventoryItem>();
    if (item && !item->ObjectKnown) startRoutine(RevealExamined(), "RevealExamined");
    setBusy(true);
    fade(examineEyeIcon, true);
    ShowExaminingInfoGui = true;
    ExaminingObject = true;
    enableIf(examinationLight.get(), true);
    // The hands are emptied of one thing at most: a gun comes before a melee weapon, and the
    // flashlight is put down only if neither is in use.
    if (weaponManager) {
        Noct_WeaponsManager& holster = *weaponManager;
        if (holster.usingGun)
            holster.startRoutine(holster.PutdownGun(false, false));
        else if (holster.usingMelee)
            holster.startRoutine(holster.PutdownMelee(false, false));
        else if (auto* flashlight = Player ? Player->getComponent<Noct_Flashlight>() : nullptr;
                 holster.usingFlashlight && flashlight)
            flashlight->PutdownFlashlight(0);
    }
    setFirstPersonControl(false);
    // The rotation gets its target before it is enabled, so it does not run without one;
    // endExamination goes the other way round.
    if (auto* turn = examineRotation()) {
        turn->target = &pickedObject->transform();
        turn->setEnabled(true);
    }
    if (auto* camera = digitalCamera()) camera->canZoom = false;
}

Noct_ExamineRotation* Noct_RaycastManager::examineRotation() const {
    return Player ? Player->getComponentInChildren<Noct_ExamineRotation>(true) : nullptr;
}

void Noct_RaycastManager::pickItem() {
    world().log().info("Submit ==>pick item ");
    platform::GameObject& target = hit.transform->gameObject();
    if (auto* act = hit.collider->getComponent<Skraal::ActObject>()) taskPick(*act);
    if (OnTagExamination) {
        playOnce(InventoryFull, 1);
        showMessage(kCannotTake);
        return;
    }
    auto* inventory = world().findObjectOfType<Noct_InventoryManager>();
    // A level without an inventory is treated like a full one: the item stays where it is and the
    // player is told.
    if (!inventory || inventory->freeSlots < 1) {
        showMessage(kInventoryFull);
        playOnce(InventoryFull, 1);
        return;
    }
    // The inventory refuses an item of no type; taken from the world anyway, it would be lost.
    if (auto* record = target.getComponent<Noct_InventoryItem>();
        record && record->itemType == ItemType::NONE) {
        playOnce(InventoryFull, 1);
        showMessage(kCannotTake);
        return;
    }
    // An item can be taken with or without examining it first, so the controls are given back in
    // both cases.
    takeItem(target);
    endExamination();
}

void Noct_RaycastManager::takeItem(platform::GameObject& item) {
    world().destroy(item);
    playAnyOf(ItemPickup, pickupVolume);
    if (auto* record = item.getComponent<Noct_InventoryItem>()) record->AddItem();
    showMessage(kItemPicked);
    // endExamination does not touch this light, so both ways out of an examination, taking the
    // item and PutDownObject, switch it off themselves.
    enableIf(examinationLight.get(), false);
    if (!Player) return;
    // A target carries one tag, so at most one of these is set.
    if (OnTagFlashlight) Player->sendMessage("HasFlashlight");
    if (auto* camera = Player->getComponent<Noct_DigitalCamera>(); camera && OnTagTelecamera)
        camera->HasCamera = true;
}

void Noct_RaycastManager::endExamination() {
    // Emptying this also stops a pending RevealExamined, whose comparison then fails.
    pickedObject = nullptr;
    showCameraOverlay(true);
    setBusy(false);
    fade(examineEyeIcon, false);
    ExaminingObject = false;
    ShowExaminingInfoGui = false;
    setFirstPersonControl(true);
    if (auto* turn = examineRotation()) {
        turn->setEnabled(false);
        turn->target = nullptr;
    }
    if (!Player) return;
    auto* camera = digitalCamera();
    // Zoom goes back to one side only: a camera in use gets it unless broken, and Noct_MouseZoom
    // gets it only when no camera is in use.
    const bool cameraInUse = camera && camera->UsingCamera;
    if (cameraInUse && !camera->broken) camera->canZoom = true;
    if (auto* zoom = Player->getComponent<Noct_MouseZoom>(); zoom && !cameraInUse) zoom->canZoom = true;
}

platform::Routine Noct_RaycastManager::RevealExamined() {
    platform::Ref<platform::GameObject> examined = pickedObject;
    co_await platform::waitSeconds(RevealWait);
    // The player may have put the item down or turned to another during the wait. If item A is
    // swapped for B in that time, A's routine finds B in pickedObject and ends, leaving A unknown.
    if (!ExaminingObject || !examined || pickedObject.get() != examined.get()) co_return;
    auto* item = examined->getComponent<Noct_InventoryItem>();
    if (!item) co_return;
    setItemName(item->itemName);
    // From now on aim shows the real name, and startExamining no longer starts this routine for
    // the item.
    item->ObjectKnown = true;
    playAnyOf(ExaminedReveal, revealVolume);
}

void Noct_RaycastManager::PutDownObject() {
    // The item stays in the world and is told to restore itself, whereas takeItem destroys it.
    if (raycasted_obj) raycasted_obj->sendMessage("RestorePos");
    endExamination();
    enableIf(examinationLight.get(), false);
}

// ---- Notes

void Noct_RaycastManager::paperRules() {
    if (examining || !world().input().buttonDown("Interact")) return;
    auto* panel = targetPaperNote ? targetPaperNote->getComponent<platform::CanvasGroup>() : nullptr;
    if (!panel) return;
    // Only an alpha of exactly 0 counts as closed, so a press while the panel is partly faded
    // closes the note.
    if (panel->alpha() == 0.0f)
        openPaper();
    else
        ClosePaper();
}

void Noct_RaycastManager::openPaper() {
    setBusy(true);
    showCameraOverlay(false);
    ReadingPaper = true;
    // The zoom is taken back first and then locked, so the note is not read through a zoomed view.
    if (Player) Player->sendMessage("ZoomOut");
    if (auto* camera = digitalCamera()) camera->canZoom = false;
    world().input().setCursorVisible(true);
    world().input().setCursorLocked(false);
    showNote(true);
    setFirstPersonControl(false);
    playAnyOf(PaperInteract, pickupVolume);
}

// A note's panel without a fader is shown and hidden at once: the next "Interact" tells an open note
// by its panel's alpha, so a panel left at 0 could never be closed again.
void Noct_RaycastManager::showNote(bool shown) {
    // A true result means that something on the note answered the message; only otherwise is the
    // alpha set by hand.
    if (!targetPaperNote || targetPaperNote->sendMessage(shown ? "FadeIn" : "FadeOut")) return;
    if (auto* panel = targetPaperNote->getComponent<platform::CanvasGroup>())
        panel->setAlpha(shown ? 1.0f : 0.0f);
}

// Works on targetPaperNote, which changes only when another note is aimed at, so it can close the
// open note without a ray on it.
void Noct_RaycastManager::ClosePaper() {
    giveZoomBack();
    setBusy(false);
    ReadingPaper = false;
    showCameraOverlay(true);
    showNote(false);
    setFirstPersonControl(true);
    playAnyOf(PaperInteract, pickupVolume);
}

// ---- Lamps, sound objects and security monitors

void Noct_RaycastManager::lampRules() {
    if (examining || !RaycastedLamp || !world().input().buttonDown("Interact")) return;
    auto* lamp = RaycastedLamp->getComponent<Noct_SwitchableLamp>();
    if (lamp) RaycastedLamp->sendMessage(lamp->isOn ? "SwitchOff" : "SwitchOn");
}

// A radio that is still playing is not started again.
void Noct_RaycastManager::soundObjectRules() {
    if (!world().input().buttonDown("Interact") || !raycasted_obj) return;
    // Objects without this component are not held back and get the message on every press.
    if (auto* audio = raycasted_obj->getComponent<Noct_PlayableAudio>(); audio && audio->isPlaying) return;
    raycasted_obj->sendMessage("PlaySound");
}

void Noct_RaycastManager::securityMonitorRules() {
    if (!world().input().buttonDown("Interact")) return;
    // The monitor stays in view while it is watched, so a second press comes back through this
    // same branch and ends it.
    if (UsingSecurityCam) return CloseCam();
    UsingSecurityCam = true;
    setFirstPersonControl(false);
    // Turning is split between the player and the pivot named "MouseLook", so both have to stop
    // for the view to hold still.
    if (Player) enableIf(Player->getComponent<Noct_MouseLook>(), false);
    enableIf(componentOfNamed<Noct_MouseLook>(world(), "MouseLook").get(), false);
    // Remembered because CloseCam may run when hit already points to something else, and "EndCam"
    // must reach the monitor that was started.
    monitor_ = &hit.transform->gameObject();
    monitor_->sendMessage("StartCam");
    showCameraOverlay(false);
    if (Player) Player->sendMessage("ZoomOut");
    if (auto* camera = digitalCamera()) camera->canZoom = false;
}

void Noct_RaycastManager::CloseCam() {
    UsingSecurityCam = false;
    setFirstPersonControl(true);
    if (Player) enableIf(Player->getComponent<Noct_MouseLook>(), true);
    enableIf(componentOfNamed<Noct_MouseLook>(world(), "MouseLook").get(), true);
    if (monitor_) monitor_->sendMessage("EndCam");
    monitor_ = nullptr;
    showCameraOverlay(true);
    giveZoomBack();
}

// ---- Doors and drawers

std::string Noct_RaycastManager::doorKindOf(platform::GameObject& door) {
    if (door.getComponent<Noct_DraggableDoor>()) return "DraggableDoor";
    if (door.getComponent<Noct_NormalDoor>()) return "NormalDoor";
    if (door.getComponent<Noct_Drawer>()) return "Drawer";
    return "";
}

// Hinged doors and drawers open on "Interact"; draggable doors are worked in the physics steps.
void Noct_RaycastManager::doorRules() {
    if (furnitureRaycasted == "DraggableDoor" || !raycasted_obj || !world().input().buttonDown("Interact"))
        return;
    DoorInteraction::interact(*raycasted_obj, DoorGrab.Locked);
}

// The door follows the hand while "Interact" is held. Reading only the frame's press here would lose a
// press made in a frame without a physics step and let go of the door at the very next step, so a hold
// would never move it.
void Noct_RaycastManager::fixedUpdate() {
    if (furnitureRaycasted != "DraggableDoor") return;
    if (!world().input().button("Interact")) {
        if (isObjectHeld) dropDoor();
        // Letting go of the button is what allows another try after a refusal.
        grabRefused_ = false;
        return;
    }
    if (isObjectHeld) return holdDoor();
    if (!grabRefused_) tryGrabDoor();
    // Raised after the attempt, so the first step following a drop fails the test in tryGrabDoor
    // and the next one may grab.
    tryPickupObject = true;
}

// The first press after a drop only arms the grab.
void Noct_RaycastManager::tryGrabDoor() {
    if (!playerCam) return;
    // Viewport coordinates run from 0 to 1, so this ray goes through the middle of the screen.
    const platform::Ray ray = playerCam->viewportPointToRay({0.5f, 0.5f, 0});
    platform::RaycastHit grab;
    if (!world().physics().raycast(ray.origin, ray.direction, grab, distance, layerMaskInteract.value,
                                   platform::QueryTriggerInteraction::Ignore))
        return;
    // This is only a candidate: it stays set even if the checks below turn it down. isObjectHeld
    // alone says that a door is in hand.
    objectHeld = &grab.transform->gameObject();
    if (!objectHeld->compareTag(DoorTag) || !tryPickupObject) return;
    if (!DoorInteraction::mayGrab(*objectHeld, DoorGrab.Locked)) {
        // Without this, a door that may not be grabbed would be asked again at every physics step
        // while the button is held.
        grabRefused_ = true;
        return;
    }
    auto* body = objectHeld->getComponent<platform::Rigidbody>();
    if (!body) return;
    isObjectHeld = true;
    body->setUseGravity(true);
    body->setFreezeRotation(false);
    // Every ray of the hand now reaches as far as the door is held.
    distance = DoorGrab.DoorDistance;
    maxDistanceGrab = DoorGrab.DoorMaxGrab;
}

void Noct_RaycastManager::holdDoor() {
    auto* body = objectHeld ? objectHeld->getComponent<platform::Rigidbody>() : nullptr;
    // The door or the camera can disappear during a hold; the grab then ends instead of following
    // a null pointer.
    if (!body || !playerCam) return dropDoor();
    const platform::Transform& view = playerCam->transform();
    const platform::Vector3 target = view.position() + view.forward() * distance;
    // The speed grows with the gap: a door 0.2 units from its target moves at 2 units per second
    // and slows as it gets there.
    body->setVelocity((target - objectHeld->transform().position()) * 10.0f);
    // Measured from the eye, not from the target point, so a door that is stuck is let go once the
    // player walks far enough away.
    if ((objectHeld->transform().position() - view.position()).magnitude() > maxDistanceGrab) dropDoor();
}

void Noct_RaycastManager::dropDoor() {
    // The flags are cleared even if the door itself is gone. Clearing tryPickupObject means the
    // next grab has to be armed again.
    isObjectHeld = false;
    tryPickupObject = false;
    if (auto* body = objectHeld ? objectHeld->getComponent<platform::Rigidbody>() : nullptr) {
        body->setUseGravity(true);
        body->setFreezeRotation(false);
    }
    objectHeld = nullptr;
}

// ---- Task objects

void Noct_RaycastManager::taskPick(Skraal::ActObject& act) {
    if (!act.property) return;
    Skraal::ActProperty& p = *act.property;
    const std::string name(platform::enumName(p.objectName));
    world().log().info(name);
    // Useable objects get their icon but are not recorded in the user data.
    if (p.type == Skraal::TypeEnum::USEABLE) {
        pickedItem(act);
        world().log().info("Not Picked");
        return;
    }
    UserData::_Instance().setPickItem(name);
    world().log().info("Picked");
    // LIGHT objects are also counted; the other kinds are just recorded by name.
    if (p.objectName == Skraal::ObjectNames::LIGHT) ++task;
    pickedItem(act);
}

void Noct_RaycastManager::pickedItem(Skraal::ActObject& act) {
    if (!picked || !act.property) return;
    const int icon = TaskObjectRules::iconOf(act.property->objectName);
    // An index that is negative or past the end of the list shows nothing.
    if (icon < 0 || icon >= static_cast<int>(picked->PickupItems.size())) return;
    setActive(picked->PickupItems[static_cast<std::size_t>(icon)], true);
}

void Noct_RaycastManager::lastStep() {
    // A local result leaves hit as updateTagFlags set it.
    platform::RaycastHit last;
    if (!castRay(last)) {
        // The text is emptied and the fade-out sent on every frame in which the ray meets nothing.
        setItemName("");
        fadeItemName(false);
        return;
    }
    if (auto* act = last.transform->gameObject().getComponent<Skraal::ActObject>())
        TaskObjectRules(*this).apply(*act);
}

// ---- Shared steps

void Noct_RaycastManager::setItemName(const std::string& text) {
    if (auto* label = ItemNameText ? ItemNameText->getComponent<platform::Text>() : nullptr)
        label->text = text;
}

void Noct_RaycastManager::fadeItemName(bool in) {
    fade(ItemNameText, in);
}

// Busy: no head bob, no lean, no running; they come back as they were.
void Noct_RaycastManager::setBusy(bool busy) {
    if (busy) {
        auto* bob = getComponentInParent<HeadBobController>();
        // These two remember whether the part was found when the busy time began, and the other
        // branch switches on only what was found then.
        hasHBob = bob != nullptr;
        enableIf(bob, false);
        auto* lean = getComponentInParent<Noct_Leaning>();
        hasPeak = lean != nullptr;
        enableIf(lean, false);
    } else {
        if (hasHBob) enableIf(getComponentInParent<HeadBobController>(), true);
        if (hasPeak) enableIf(getComponentInParent<Noct_Leaning>(), true);
    }
    if (auto* stamina = Player ? Player->getComponent<Noct_Stamina>() : nullptr) stamina->Busy(busy);
}

// The raised digital camera zooms again unless it is broken; otherwise the squint does.
void Noct_RaycastManager::giveZoomBack() {
    if (!Player) return;
    if (auto* camera = digitalCamera(); camera && camera->UsingCamera) {
        if (!camera->broken) camera->canZoom = true;
        // Returns for a broken camera too, so the squint does not take over while the camera is
        // raised.
        return;
    }
    if (auto* zoom = Player->getComponent<Noct_MouseZoom>()) {
        zoom->setEnabled(true);
        zoom->canZoom = true;
    }
}

Noct_DigitalCamera* Noct_RaycastManager::digitalCamera() const {
    return Player ? Player->getComponent<Noct_DigitalCamera>() : nullptr;
}

// A raised digital camera keeps its overlay (and a broken one its static and glitch) off the screen while
// the player examines an item, reads a note or watches a monitor.
void Noct_RaycastManager::showCameraOverlay(bool shown) {
    Noct_DigitalCamera* camera = digitalCamera();
    // An overlay that is not in use must not appear when an examination, note or monitor ends, so
    // only a raised camera is touched.
    if (!camera || !camera->UsingCamera) return;
    const float alpha = shown ? 1.0f : 0.0f;
    setAlpha(camera->CameraUI, alpha);
    if (!camera->broken) return;
    setAlpha(camera->brokenGUI, alpha);
    enableIf(camera->camera_effect.get(), shown);
}

void Noct_RaycastManager::setFirstPersonControl(bool on) {
    if (Player) enableIf(Player->getComponent<FirstPersonController>(), on);
}

void Noct_RaycastManager::showMessage(const std::string& text) {
    if (auto* messages = Player ? Player->getComponent<Noct_UITextManager>() : nullptr)
        messages->ShowTextInfo(text);
}

void Noct_RaycastManager::playOnce(platform::AudioClip* clip, float volume) {
    // One-shot playback lets short sounds overlap instead of cutting each other off.
    if (audio_ && clip) audio_->playOneShot(clip, volume);
}

void Noct_RaycastManager::playAnyOf(const std::vector<platform::AudioClip*>& clips, float volume) {
    // Without an entry there would be no valid index to pick.
    if (clips.empty()) return;
    playOnce(clips[static_cast<std::size_t>(world().random().range(0, static_cast<int>(clips.size())))],
             volume);
}

SKRAAL_CLASS(DoorGrabClass) {
    c.field("DoorPickupRange", &DoorGrabClass::DoorPickupRange);
    c.field("DoorThrow", &DoorGrabClass::DoorThrow);
    c.field("DoorDistance", &DoorGrabClass::DoorDistance);
    c.field("DoorMaxGrab", &DoorGrabClass::DoorMaxGrab);
    c.field("Locked", &DoorGrabClass::Locked);
}

SKRAAL_CLASS(Noct_RaycastManager) {
    c.base<platform::Behaviour>();
    c.field("normal_Crosshair", &Noct_RaycastManager::normal_Crosshair);
    c.field("interact_Crosshair", &Noct_RaycastManager::interact_Crosshair);
    c.field("distance", &Noct_RaycastManager::distance);
    c.field("layerMaskInteract", &Noct_RaycastManager::layerMaskInteract);
    c.field("RayGizmoColor", &Noct_RaycastManager::RayGizmoColor);
    c.field("KeyTag", &Noct_RaycastManager::KeyTag);
    c.field("FlashlightTag", &Noct_RaycastManager::FlashlightTag);
    c.field("FlashlightBatteryTag", &Noct_RaycastManager::FlashlightBatteryTag);
    c.field("DoorTag", &Noct_RaycastManager::DoorTag);
    c.field("PaperTag", &Noct_RaycastManager::PaperTag);
    c.field("TelecameraTag", &Noct_RaycastManager::TelecameraTag);
    c.field("LampTag", &Noct_RaycastManager::LampTag);
    c.field("PlayAudioTag", &Noct_RaycastManager::PlayAudioTag);
    c.field("SecurityCamTag", &Noct_RaycastManager::SecurityCamTag);
    c.field("FoodTag", &Noct_RaycastManager::FoodTag);
    c.field("WeaponTag", &Noct_RaycastManager::WeaponTag);
    c.field("AmmoTag", &Noct_RaycastManager::AmmoTag);
    c.field("ExamineTag", &Noct_RaycastManager::ExamineTag);
    c.field("picked", &Noct_RaycastManager::picked);
    c.field("task", &Noct_RaycastManager::task);
    c.field("ItemPickup", &Noct_RaycastManager::ItemPickup);
    c.field("PaperInteract", &Noct_RaycastManager::PaperInteract);
    c.field("ExaminedReveal", &Noct_RaycastManager::ExaminedReveal);
    c.field("InventoryFull", &Noct_RaycastManager::InventoryFull);
    c.field("pickupVolume", &Noct_RaycastManager::pickupVolume);
    c.field("revealVolume", &Noct_RaycastManager::revealVolume);
    c.field("hasFlashlight", &Noct_RaycastManager::hasFlashlight);
    c.field("raycasted_obj", &Noct_RaycastManager::raycasted_obj);
    c.field("RevealWait", &Noct_RaycastManager::RevealWait);
    c.field("FadeInteractInfoGUI", &Noct_RaycastManager::FadeInteractInfoGUI);
    c.field("DoorGrab", &Noct_RaycastManager::DoorGrab);
    c.field("maxDistanceGrab", &Noct_RaycastManager::maxDistanceGrab);
    c.field("furnitureRaycasted", &Noct_RaycastManager::furnitureRaycasted);
    c.field("btnDrop", &Noct_RaycastManager::btnDrop);
    // These three can be called by name, apart from the rules in update, so they work from stored
    // state and not from the current hit.
    c.method("CloseCam", &Noct_RaycastManager::CloseCam);
    c.method("ClosePaper", &Noct_RaycastManager::ClosePaper);
    c.method("PutDownObject", &Noct_RaycastManager::PutDownObject);
    c.routine("RevealExamined", &Noct_RaycastManager::RevealExamined);
}
