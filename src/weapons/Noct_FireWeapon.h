#pragma once
// A firearm in the player's hands, on its own object below the weapon holder: the holster activates it and
// calls DrawGun, and PutdownGun before deactivating it. While it is up it fires hitscan shots in its fire
// mode (single, automatic, bursts, shotgun pellets), resolves what they strike, kicks the view, flashes
// the muzzle, counts its ammunition and reloads; it glides between the hip and the aim pose (a sniper
// weapon adds its scope), keeps its accuracy spread and crosshair, shows its HUD texts, switches fire
// modes and toggles its laser or tactical light. Its ammunition stays with it while it is put away.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "player/Noct_Hiding.h"
#include "weapons/Dpad.h"
#include "weapons/FirearmSpread.h"

// "auto" is a keyword of the language; the player reads the mode's name from the table below.
enum class fireMode { none, semi, auto_, burst, shotgun };
template <>
struct platform::EnumNames<fireMode> {
    static constexpr std::string_view names[] = {"none", "semi", "auto", "burst", "shotgun"};
};

// What `magazines` counts: spare full magazines, or spare bullets.
enum class Ammo { Magazines, Bullets };
template <>
struct platform::EnumNames<Ammo> {
    static constexpr std::string_view names[] = {"Magazines", "Bullets"};
};

enum class Aim { Simple, Sniper };
template <>
struct platform::EnumNames<Aim> {
    static constexpr std::string_view names[] = {"Simple", "Sniper"};
};

class Noct_FireWeapon : public platform::Behaviour {
  public:
    fireMode currentMode = fireMode::semi;
    fireMode firstMode = fireMode::semi;
    fireMode secondMode = fireMode::burst;
    Ammo ammoMode = Ammo::Magazines;
    Aim aimMode = Aim::Simple;
    // The HUD panel "FiregunHUD", found when created; it fades in at the draw and out at the put-away.
    platform::Ref<platform::GameObject> mainGunHud;
    platform::Ref<platform::Text> text_ammoCount;
    platform::Ref<platform::Text> text_gunName;
    platform::Ref<platform::Text> text_fireMode;
    std::string WeaponName;
    platform::LayerMask layerMask;
    int damage = 50;
    int bulletsPerMag = 50;
    // Spare magazines or spare bullets, per ammoMode.
    int magazines = 5;
    float fireRate = 0.1f;
    float fireRateFirstMode = 0.1f;
    float fireRateSecondMode = 0.1f;
    float range = 250;
    float force = 200;
    float baseInaccuracyAIM = 0.005f;
    float baseInaccuracyHIP = 1.5f;
    float inaccuracyIncreaseOverTime = 0.2f;
    float inaccuracyDecreaseOverTime = 0.5f;
    float maximumInaccuracy = 0;
    float maxInaccuracyHIP = 5;
    float maxInaccuracyAIM = 1;
    // The current spread.
    float triggerTime = 0.05f;
    float baseInaccuracy = 0;
    platform::Vector3 aimPosition{};
    bool aiming = false;
    platform::Vector3 curVect{};
    platform::Vector3 hipPosition{};
    float aimSpeed = 0.25f;
    float zoomSpeed = 0.5f;
    int FOV = 40;
    int weaponFOV = 45;
    float scopeTime = 0;
    bool inScope = false;
    platform::Texture* scopeTexture = nullptr;
    int shotsPerBurst = 3;
    float burstTime = 0.07f;
    int pelletsPerShot = 10;
    platform::Ref<platform::Transform> kickGO;
    float kickUp = 0.5f;
    float kickSideways = 0.5f;
    platform::Texture* crosshairFirstModeHorizontal = nullptr;
    platform::Texture* crosshairFirstModeVertical = nullptr;
    platform::Texture* crosshairSecondMode = nullptr;
    float adjustMaxCroshairSize = 6;
    platform::Ref<platform::GameObject> Concrete;
    platform::Ref<platform::GameObject> Wood;
    platform::Ref<platform::GameObject> Metal;
    platform::Ref<platform::GameObject> Dirt;
    platform::Ref<platform::GameObject> Blood;
    platform::Ref<platform::GameObject> Untagged;
    platform::Ref<platform::AudioSource> aSource;
    platform::AudioClip* soundDraw = nullptr;
    platform::AudioClip* soundPutdown = nullptr;
    platform::AudioClip* soundFire = nullptr;
    platform::AudioClip* soundReload = nullptr;
    platform::AudioClip* soundEmpty = nullptr;
    platform::AudioClip* switchModeSound = nullptr;
    platform::AudioClip* attachmentUse = nullptr;
    bool hasLaser = false;
    bool usingLaser = false;
    std::vector<platform::Ref<platform::GameObject>> laserObj;
    bool hasTacticalLight = false;
    bool usingTacticalLight = false;
    std::vector<platform::Ref<platform::GameObject>> tacticallightObj;
    bool withSilencer = false;
    platform::Ref<platform::ClipAnimation> weaponAnim;
    std::string fireAnim = "Fire";
    float fireAnimSpeed = 1;
    std::string drawAnim = "Draw";
    float drawAnimSpeed = 1;
    float drawTime = 1.5f;
    std::string putdownAnim = "Putdown";
    float putdownAnimSpeed = 1;
    float putdownTime = 1.5f;
    std::string reloadAnim = "Reload";
    float reloadAnimSpeed = 1;
    float reloadTime = 1.5f;
    // Empty: the click plays without a clip.
    std::string fireEmptyAnim = "FireEmpty";
    float fireEmptyAnimSpeed = 1;
    std::string switchAnim = "SwitchAnim";
    float switchAnimSpeed = 1;
    platform::Ref<platform::CharacterController> fpscontroller;
    platform::Ref<platform::Renderer> muzzleFlash;
    platform::Ref<platform::Light> muzzleLight;
    platform::Ref<platform::Camera> mainCamera;
    platform::Ref<platform::Camera> wepCamera;
    bool selected = false;
    bool reloading = false;
    bool canSwicthMode = true;
    bool draw = false;
    bool putdown = false;
    bool playing = false;
    bool isFiring = false;
    bool bursting = false;
    int m_LastFrameShot = -10;
    float nextFireTime = 0;
    int bulletsLeft = 0;
    // The last pellet's hit.
    platform::RaycastHit hit;
    float camFOV = 65;
    // The d-pad is armed.
    bool flag = true;
    platform::Ref<Noct_Hiding> playerHiding;

    void DrawGun();
    void PutdownGun();
    void AddMagazines(int mags);

    void FireSemi();
    void FireOneBullet();
    void FireShotgun();
    void FireOnePellet();
    platform::Routine FireBurst();
    platform::Routine OutOfAmmo();
    platform::Routine Reload();
    platform::Routine DrawWeapon();
    platform::Routine Deselect();
    platform::Routine FirstFireMode();
    platform::Routine SecondFireMode();
    platform::Routine AttachmentAction(std::string attachment);
    platform::Routine DpadControl(Dpad value);

    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onGui() override;
    void onDisable() override;

  private:
    void findRigParts();
    void finishDraw();
    void finishPutdown();
    void finishModeSwitch();
    float now() const;
    bool hiding() const;
    void pollDpad();
    void readTriggers();
    void startAttachment();
    void showHud();
    // The hip or aim pose the weapon glides toward, with the sniper's scope.
    void updatePose();
    void leaveAim();
    void enterAim();
    void moveToward(platform::Vector3 target);
    void showWeaponRenderers(bool shown, bool keepMuzzleFlash);
    // Spread, zoom, the level crosshair's opacity and the fire-mode key.
    void updateSights();
    void zoomScope(bool aimingNow);
    // The level HUD's "Crosshair", faded out while aiming.
    void showLevelCrosshair(bool shown);
    // Lets go of the aim pose and of what it took over: the scope, the squint, the blur, the crosshair.
    void releaseSights();
    // The shot's direction, spread by the current inaccuracy, from the holder's position.
    bool castShot(platform::RaycastHit& struck, platform::Vector3& direction) const;
    // The view ray through the screen centre: a struck enemy is pushed along it.
    platform::Vector3 viewDirection() const;
    void resolveBullet(const platform::RaycastHit& struck, platform::Vector3 direction);
    void resolvePellet(const platform::RaycastHit& struck, platform::Vector3 direction);
    void placeSurfaceImpact(const std::string& tag, const platform::RaycastHit& struck,
                            platform::Quaternion rotation, float scale, bool otherTagsUntagged);
    void push(const platform::RaycastHit& struck, platform::Vector3 direction) const;
    void recoil();
    void playShotClip(bool applySpeed);
    void playClip(const std::string& name, float speed);
    void makeNoise();
    void hitMarker();
    void drawCrosshair();

    FirearmSpread spread_;
    // A fire-mode switch under way, and whether it goes to the second mode.
    bool switchingMode_ = false;
    bool toSecondMode_ = false;
};
