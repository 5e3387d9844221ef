#pragma once
// The interaction raycaster of the player's camera: the player's hand. Every frame it casts a ray from
// the view, decides what the player aims at (crosshair, item name, highlight), carries out what
// "Interact" and "Submit" mean for the aimed item, note or door, and finally works the level's task
// objects (TaskObjectRules). Its busy flags are class-wide because the look, the head bob, the inventory
// and the pause menu all ask whether the player is busy.
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ray.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Camera;
class Light;
}  // namespace platform
namespace Skraal {
class ActObject;
class PickedItemList;
}  // namespace Skraal
class Noct_DigitalCamera;
class Noct_ExamineRotation;
class Noct_WeaponsManager;

// How the player grabs draggable doors.
struct DoorGrabClass {
    float DoorPickupRange = 2;
    float DoorThrow = 10;
    float DoorDistance = 2;
    float DoorMaxGrab = 3;
    // Played on a locked or jammed door.
    platform::AudioClip* Locked = nullptr;
};

class Noct_RaycastManager : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> normal_Crosshair;
    platform::Ref<platform::GameObject> interact_Crosshair;
    // Reach of every ray.
    float distance = 2.0f;
    platform::LayerMask layerMaskInteract{platform::layers::kEverything};
    platform::Color RayGizmoColor{};
    platform::RaycastHit hit;
    std::string KeyTag = "Key";
    std::string FlashlightTag = "Flashlight";
    std::string FlashlightBatteryTag = "FlashlightBattery";
    std::string DoorTag = "Door";
    std::string PaperTag = "Paper";
    std::string TelecameraTag = "Telecamera";
    std::string LampTag = "Lamp";
    std::string PlayAudioTag = "PlayAudio";
    std::string SecurityCamTag = "SecurityCamera";
    std::string FoodTag = "Food";
    std::string WeaponTag = "Weapon";
    std::string AmmoTag = "Ammo";
    std::string ExamineTag = "Examine";
    // The HUD icons of collected task items; when unset, the list the drop button hides.
    platform::Ref<Skraal::PickedItemList> picked;
    // Ties together the tasks that take two steps; lives as long as the raycaster (one level).
    int task = 0;
    std::vector<platform::AudioClip*> ItemPickup;
    std::vector<platform::AudioClip*> PaperInteract;
    std::vector<platform::AudioClip*> ExaminedReveal;
    platform::AudioClip* InventoryFull = nullptr;
    float pickupVolume = 0;
    float revealVolume = 0;
    // The object being examined.
    platform::Ref<platform::GameObject> pickedObject;
    // The player aims at a target of this tag now (always false while paused).
    bool OnTagKey = false;
    bool OnTagFlashlight = false;
    bool OnTagFlashlightBattery = false;
    bool OnTagDoor = false;
    bool OnTagPaper = false;
    bool OnTagTelecamera = false;
    bool OnTagLamp = false;
    bool OnTagPlayAudio = false;
    bool OnTagSecurityCam = false;
    bool OnTagFood = false;
    bool OnTagWeapon = false;
    bool OnTagAmmo = false;
    bool OnTagExamination = false;
    platform::Ref<platform::GameObject> Player;
    bool hasFlashlight = false;
    // The UI panel of the aimed note.
    platform::Ref<platform::GameObject> targetPaperNote;
    // The last item or interactable aimed at (highlighted items watch it).
    platform::Ref<platform::GameObject> raycasted_obj;
    platform::Ref<platform::GameObject> RaycastedLamp;

    // The player holds an object up to the eye.
    static inline bool ExaminingObject = false;
    // A note or paper is open on screen.
    static inline bool ReadingPaper = false;
    // The player looks through the security monitor.
    static inline bool UsingSecurityCam = false;
    // The player aims at an item or interactable.
    static inline bool raycastingObj = false;

    // The on-screen pick button, shown while aiming at a weapon.
    platform::Ref<platform::GameObject> ExamineObjectInfoGUI;
    bool ShowExaminingInfoGui = false;
    // Seconds of examining before the name of an unknown item is revealed.
    float RevealWait = 0;
    platform::Ref<platform::GameObject> ItemNameText;
    bool FadeInteractInfoGUI = false;
    platform::Ref<platform::GameObject> examineEyeIcon;
    // A head bob / lean was found above and disabled for the examination or the note.
    bool hasPeak = false;
    bool hasHBob = false;
    platform::Ref<Noct_WeaponsManager> weaponManager;
    // ExaminingObject as it was at the start of the frame.
    bool examining = false;
    platform::Ref<platform::Light> examinationLight;
    platform::Ref<platform::Camera> playerCam;
    // "DraggableDoor", "NormalDoor" or "Drawer": the kind of the last aimed door.
    std::string furnitureRaycasted;
    DoorGrabClass DoorGrab;
    // A held door is let go beyond this distance.
    float maxDistanceGrab = 4.0f;
    platform::Ray playerAim;
    platform::Ref<platform::GameObject> objectHeld;
    bool isObjectHeld = false;
    bool tryPickupObject = false;
    // The drop button that delivers carried task items.
    platform::Ref<platform::GameObject> btnDrop;

    void start() override;
    void update() override;
    // Draggable doors are grabbed, held and let go in the physics steps, for as long as "Interact" is held.
    void fixedUpdate() override;

    // Leave the security monitor, the note, the examined object (the inventory and the pause menu
    // call these when they open over a busy player).
    void CloseCam();
    void ClosePaper();
    void PutDownObject();
    platform::Routine RevealExamined();
    // Shows the HUD icon of a collected task item.
    void pickedItem(Skraal::ActObject& act);

    // The item-name text on the HUD.
    void setItemName(const std::string& text);
    void fadeItemName(bool in);

  private:
    bool castRay(platform::RaycastHit& result) const;
    void aim();
    void highlight(platform::GameObject& object, bool on);
    void updateTagFlags(bool paused);
    bool anyItemFlag() const;
    void itemRules();
    void startExamining();
    void pickItem();
    void takeItem(platform::GameObject& item);
    void endExamination();
    // The turn of the examined item, on the player (disabled between examinations).
    Noct_ExamineRotation* examineRotation() const;
    void paperRules();
    void openPaper();
    void showNote(bool shown);
    void lampRules();
    void soundObjectRules();
    void securityMonitorRules();
    // "DraggableDoor", "NormalDoor", "Drawer", or "" for anything else.
    static std::string doorKindOf(platform::GameObject& door);
    void doorRules();
    void tryGrabDoor();
    void holdDoor();
    void dropDoor();
    void taskPick(Skraal::ActObject& act);
    void lastStep();
    void setBusy(bool busy);
    void giveZoomBack();
    Noct_DigitalCamera* digitalCamera() const;
    void showCameraOverlay(bool shown);
    void setFirstPersonControl(bool on);
    void showMessage(const std::string& text);
    void playOnce(platform::AudioClip* clip, float volume);
    void playAnyOf(const std::vector<platform::AudioClip*>& clips, float volume);
    void findHudParts();

    platform::Ref<platform::AudioSource> audio_;
    // The monitor the player looks through.
    platform::Ref<platform::GameObject> monitor_;
    // A locked or jammed door has answered this hold of "Interact"; it says so again at the next one.
    bool grabRefused_ = false;
};
