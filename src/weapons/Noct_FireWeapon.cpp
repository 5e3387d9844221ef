/*
 * Drives a firearm's frame loop and its timed sequences: draw, put-away and reload. DrawGun and
 * PutdownGun start routines that raise a flag, play a clip, wait, then finish by changing the
 * state. Once a draw has set selected, update shows the HUD texts and turns the buttons into
 * shots, reloads and attachment toggles, as long as no busy flag is up. The flags (draw, putdown,
 * reloading, canSwicthMode) are shared with onDisable, which completes or clears whatever a
 * deactivation interrupts. The last part registers the fields, methods and routines by name.
 */
#include "weapons/Noct_FireWeapon.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/Noct_StabilizeKickback.h"
#include "weapons/BusyFlags.h"

// Looks up the HUD, the player's parts and the cameras, then puts the weapon into its starting
// state: hip, first fire mode, full magazine. The values assigned here replace whatever those
// fields held before, so a preset currentMode, fireRate or bulletsLeft does not survive; set
// firstMode, fireRateFirstMode and bulletsPerMag instead.
void Noct_FireWeapon::awake() {
    mainGunHud = world().find("FiregunHUD");
    platform::GameObject* player = world().find("Player");
    if (player) {
        fpscontroller = player->getComponent<platform::CharacterController>();
        playerHiding = player->getComponent<Noct_Hiding>();
    }
    // A HUD object that is not in the world gives a null text instead of a null dereference.
    auto textOf = [this](const char* name) -> platform::Text* {
        platform::GameObject* o = world().find(name);
        return o ? o->getComponent<platform::Text>() : nullptr;
    };
    text_ammoCount = textOf("ammoCount");
    text_fireMode = textOf("fireMode");
    text_gunName = textOf("weaponName");
    findRigParts();
    if (muzzleFlash) muzzleFlash->setEnabled(false);
    if (muzzleLight) muzzleLight->setEnabled(false);
    aiming = false;
    // The loaded magazine comes on top of the spares; it is not taken out of magazines.
    bulletsLeft = bulletsPerMag;
    currentMode = firstMode;
    fireRate = fireRateFirstMode;
    // magazines is given in full magazines and, for Ammo::Bullets, turned into single bullets
    // here: 5 magazines of 50 become 250. This must happen only once, as a second pass would
    // multiply the count again.
    if (ammoMode == Ammo::Bullets) magazines *= bulletsPerMag;
}

// A weapon template cannot name the player's cameras and recoil pivot; unset, they are taken from the
// rig the weapon hangs in.
void Noct_FireWeapon::findRigParts() {
    // Only an unset reference is filled in, so one assigned beforehand is kept.
    if (!mainCamera) mainCamera = platform::Camera::main();
    if (!wepCamera)
        if (platform::GameObject* view = world().find("WeaponsCamera"))
            wepCamera = view->getComponent<platform::Camera>();
    // The spring's own myTransform is preferred as the recoil pivot; without one, the transform of
    // the object carrying the spring serves. With no spring among the parents kickGO stays null.
    if (!kickGO)
        if (auto* spring = gameObject().getComponentInParent<Noct_StabilizeKickback>())
            kickGO = spring->myTransform ? spring->myTransform.get() : &spring->transform();
}

float Noct_FireWeapon::now() const {
    return world().time().time();
}

// With no player found at awake this is false, so shooting is not blocked.
bool Noct_FireWeapon::hiding() const {
    return playerHiding && playerHiding->Hiding;
}

// The d-pad and the sights are handled every frame, even during a draw or while a busy flag is up.
// The HUD needs only selected, so its texts keep updating while busy; the triggers need both
// selected and not busy, and the pose needs only not busy.
void Noct_FireWeapon::update() {
    pollDpad();
    // Read once so that the triggers and the pose act on the same answer within a frame.
    const bool busy = BusyFlags::now().any();
    if (selected) {
        showHud();
        if (!busy) readTriggers();
    }
    if (!busy) updatePose();
    updateSights();
}

// Hiding blocks only the shooting; reload and attachment still work from a hiding place.
void Noct_FireWeapon::readTriggers() {
    platform::Input& input = world().input();
    if (!hiding()) {
        // One shot, shell or burst per press. Automatic fire is left out of the switch because it
        // follows the held button below, which is also true in the frame of the press.
        if (input.buttonDown("WeaponShoot")) {
            switch (currentMode) {
                case fireMode::shotgun:
                    FireShotgun();
                    break;
                case fireMode::burst:
                    startRoutine(FireBurst(), "FireBurst");
                    break;
                case fireMode::semi:
                    FireSemi();
                    break;
                case fireMode::auto_:
                case fireMode::none:
                    break;
            }
            // Tested after the fire call, so it sees the ammunition as that call left it.
            if (bulletsLeft >= 1) isFiring = true;
        }
        if (input.button("WeaponShoot") && currentMode == fireMode::auto_) {
            FireSemi();
            if (bulletsLeft >= 1) isFiring = true;
        }
    }
    // Repeated presses are harmless: Reload returns at once while another reload is running.
    if (input.buttonDown("WeaponReload")) startRoutine(Reload(), "Reload");
    // Refused during a reload and while the switch clip plays. A weapon without weaponAnim has no
    // clip to wait for, so only the reload holds it back.
    if (input.buttonDown("WeaponAttachment") && !reloading &&
        !(weaponAnim && weaponAnim->isPlaying(switchAnim)))
        startAttachment();
}

void Noct_FireWeapon::DrawGun() {
    if (mainGunHud) mainGunHud->sendMessage("FadeIn");
    startRoutine(DrawWeapon(), "DrawWeapon");
}

void Noct_FireWeapon::PutdownGun() {
    if (mainGunHud) mainGunHud->sendMessage("FadeOut");
    startRoutine(Deselect(), "Deselect");
}

// Adds in whatever unit magazines has after awake: with Ammo::Bullets, mags is a number of single
// bullets and is not multiplied by bulletsPerMag.
void Noct_FireWeapon::AddMagazines(int mags) {
    magazines += mags;
}

// Rewinding first makes the clip start from its beginning even if it is already playing, as with
// quick repeats. The speed is stored in the clip's state, so it has to be set again by each caller
// that wants a different one.
void Noct_FireWeapon::playClip(const std::string& name, float speed) {
    if (!weaponAnim) return;
    if (platform::ClipState* s = weaponAnim->state(name)) s->speed = speed;
    weaponAnim->rewind(name);
    weaponAnim->play(name);
}

// Refills the weapon in the unit given by ammoMode. The ammunition counts change only after the
// wait, so a reload cut short by a deactivation costs nothing and loads nothing. While it runs,
// reloading keeps a second one out and canSwicthMode is down.
platform::Routine Noct_FireWeapon::Reload() {
    if (reloading) co_return;
    const int before = bulletsLeft;
    // Needs at least one spare, magazine or bullet, and a magazine that is not already full.
    const bool somethingToLoad = magazines >= 1 && bulletsLeft != bulletsPerMag;
    if (ammoMode == Ammo::Magazines) {
        reloading = true;
        canSwicthMode = false;
        if (somethingToLoad) {
            playClip(reloadAnim, reloadAnimSpeed);
            if (aSource) aSource->playOneShot(soundReload);
            co_await platform::waitSeconds(reloadTime);
            magazines -= 1;
            // What was left in the old magazine goes with it.
            bulletsLeft = bulletsPerMag;
            world().log().info(WeaponName + " reloaded");
        }
        // With nothing to load there was no wait, so the flags went up and down in one step and
        // the only lasting effect is that isFiring is cleared.
        reloading = false;
        canSwicthMode = true;
        isFiring = false;
        co_return;
    }
    if (!somethingToLoad) co_return;
    reloading = true;
    canSwicthMode = false;
    playClip(reloadAnim, reloadAnimSpeed);
    // More spare bullets than a magazine holds: the magazine is always filled. With 50 per
    // magazine, 20 left and 120 spare, 30 bullets move over, leaving 50 loaded and 120 + 20 - 50 =
    // 90 spare.
    if (magazines > bulletsPerMag) {
        if (aSource) aSource->playOneShot(soundReload, 0.7f);
        co_await platform::waitSeconds(reloadTime);
        bulletsLeft = bulletsPerMag;
        magazines = magazines + before - bulletsPerMag;
    } else {
        if (aSource) aSource->playOneShot(soundReload, 1.0f);
        co_await platform::waitSeconds(reloadTime);
        // Few spares: loads a full magazine if spares and remainder together reach it, otherwise
        // all there is. With 50 per magazine, 20 spare and 10 left give clamp(50, 20, 30) = 30
        // loaded and 0 spare; 30 spare and 40 left give clamp(50, 30, 70) = 50 loaded and 20
        // spare.
        const int loaded = std::clamp(bulletsPerMag, magazines, magazines + before);
        // Must come before bulletsLeft is set only in meaning, not in effect: before holds the old
        // remainder, so spares plus loaded bullets add up to the same total as they did before.
        magazines = magazines + before - loaded;
        bulletsLeft = loaded;
    }
    world().log().info(WeaponName + " reloaded");
    canSwicthMode = true;
    reloading = false;
}

// Brings the weapon up. selected is set only in finishDraw, so after a put-away the triggers stay
// dead until drawTime has passed.
platform::Routine Noct_FireWeapon::DrawWeapon() {
    draw = true;
    if (wepCamera) wepCamera->fieldOfView = static_cast<float>(weaponFOV);
    canSwicthMode = false;
    if (aSource) {
        aSource->clip = soundDraw;
        aSource->play();
    }
    playClip(drawAnim, drawAnimSpeed);
    co_await platform::waitSeconds(drawTime);
    finishDraw();
}

// The end state of a draw, shared by DrawWeapon and by onDisable when a draw is cut short. It also
// clears reloading, so a leftover guard cannot block the first reload.
void Noct_FireWeapon::finishDraw() {
    reloading = false;
    canSwicthMode = true;
    draw = false;
    selected = true;
}

// Ends before the holster deactivates the object in the same frame, so the next draw starts clean.
platform::Routine Noct_FireWeapon::Deselect() {
    putdown = true;
    if (aSource) {
        aSource->clip = soundPutdown;
        aSource->play();
    }
    playClip(putdownAnim, putdownAnimSpeed);
    if (wepCamera) wepCamera->fieldOfView = static_cast<float>(weaponFOV);
    // Stays down after the put-away; the next finishDraw raises it again.
    canSwicthMode = false;
    co_await platform::waitSeconds(putdownTime);
    finishPutdown();
}

// The end state of a put-away, reached from Deselect or from onDisable, whichever comes first;
// clearing putdown keeps the other from repeating it. Resetting the main view and the position
// means a weapon put away while aimed comes back at the hip instead of partway through its glide.
void Noct_FireWeapon::finishPutdown() {
    selected = false;
    putdown = false;
    if (mainCamera) mainCamera->fieldOfView = camFOV;
    transform().setLocalPosition(hipPosition);
}

// Deactivation stops the running sequences: a burst, an empty click or a reload cut short there can
// never finish, so their guards are lifted here rather than blocking the weapon for good. The holster
// deactivates the weapon in the frame its put-away ends, whichever of the two resumes first, so the
// put-away is completed here too and the next draw starts from a clean state. A weapon put away with the
// aim button still held never sees a frame without its aim: it lets go of the view here, or the level
// crosshair would stay hidden and the squint switched off while it is holstered. A draw or a fire-mode
// switch cut short while the weapon is still in hand (hidden with the player, as in a vehicle) is
// completed, or the weapon would come back unable to fire, and a reload cut short gives the mode switch
// back; one the holster hid was put away meanwhile, and the next draw starts anew.
void Noct_FireWeapon::onDisable() {
    // True when the weapon's own object is still switched on but a parent is off, which is how
    // being hidden with the player differs from being deactivated by the holster.
    if (gameObject().activeSelf() && !gameObject().activeInHierarchy()) {
        if (draw) finishDraw();
        // Has to run before switchingMode_ is cleared below, or the interrupted switch would be
        // lost.
        if (switchingMode_) finishModeSwitch();
        if (reloading) canSwicthMode = true;
    }
    switchingMode_ = false;
    // Comes after finishDraw, so if both flags are up the put-away has the last word and selected
    // ends false.
    if (putdown) finishPutdown();
    releaseSights();
    bursting = false;
    playing = false;
    reloading = false;
}

// The strings are the names under which the members are registered, separate from the C++
// identifiers, so renaming a member does not rename its entry. Besides settings, the list holds
// running state such as bulletsLeft, reloading and nextFireTime; hit, the spread and the two
// mode-switch flags are not in it.
SKRAAL_CLASS(Noct_FireWeapon) {
    c.base<platform::Behaviour>();
    c.field("currentMode", &Noct_FireWeapon::currentMode);
    c.field("firstMode", &Noct_FireWeapon::firstMode);
    c.field("secondMode", &Noct_FireWeapon::secondMode);
    c.field("ammoMode", &Noct_FireWeapon::ammoMode);
    c.field("aimMode", &Noct_FireWeapon::aimMode);
    // awake looks this one and the three texts up by object name and overwrites them, with null if
    // nothing is found.
    c.field("mainGunHud", &Noct_FireWeapon::mainGunHud);
    c.field("text_ammoCount", &Noct_FireWeapon::text_ammoCount);
    c.field("text_gunName", &Noct_FireWeapon::text_gunName);
    c.field("text_fireMode", &Noct_FireWeapon::text_fireMode);
    c.field("WeaponName", &Noct_FireWeapon::WeaponName);
    c.field("layerMask", &Noct_FireWeapon::layerMask);
    c.field("damage", &Noct_FireWeapon::damage);
    c.field("bulletsPerMag", &Noct_FireWeapon::bulletsPerMag);
    c.field("magazines", &Noct_FireWeapon::magazines);
    c.field("fireRate", &Noct_FireWeapon::fireRate);
    c.field("fireRateFirstMode", &Noct_FireWeapon::fireRateFirstMode);
    c.field("fireRateSecondMode", &Noct_FireWeapon::fireRateSecondMode);
    c.field("range", &Noct_FireWeapon::range);
    c.field("force", &Noct_FireWeapon::force);
    c.field("baseInaccuracyAIM", &Noct_FireWeapon::baseInaccuracyAIM);
    c.field("baseInaccuracyHIP", &Noct_FireWeapon::baseInaccuracyHIP);
    c.field("inaccuracyIncreaseOverTime", &Noct_FireWeapon::inaccuracyIncreaseOverTime);
    c.field("inaccuracyDecreaseOverTime", &Noct_FireWeapon::inaccuracyDecreaseOverTime);
    c.field("maximumInaccuracy", &Noct_FireWeapon::maximumInaccuracy);
    c.field("maxInaccuracyHIP", &Noct_FireWeapon::maxInaccuracyHIP);
    c.field("maxInaccuracyAIM", &Noct_FireWeapon::maxInaccuracyAIM);
    c.field("triggerTime", &Noct_FireWeapon::triggerTime);
    c.field("baseInaccuracy", &Noct_FireWeapon::baseInaccuracy);
    c.field("aimPosition", &Noct_FireWeapon::aimPosition);
    c.field("aiming", &Noct_FireWeapon::aiming);
    c.field("curVect", &Noct_FireWeapon::curVect);
    c.field("hipPosition", &Noct_FireWeapon::hipPosition);
    c.field("aimSpeed", &Noct_FireWeapon::aimSpeed);
    c.field("zoomSpeed", &Noct_FireWeapon::zoomSpeed);
    c.field("FOV", &Noct_FireWeapon::FOV);
    c.field("weaponFOV", &Noct_FireWeapon::weaponFOV);
    c.field("scopeTime", &Noct_FireWeapon::scopeTime);
    c.field("inScope", &Noct_FireWeapon::inScope);
    c.field("scopeTexture", &Noct_FireWeapon::scopeTexture);
    c.field("shotsPerBurst", &Noct_FireWeapon::shotsPerBurst);
    c.field("burstTime", &Noct_FireWeapon::burstTime);
    c.field("pelletsPerShot", &Noct_FireWeapon::pelletsPerShot);
    c.field("kickGO", &Noct_FireWeapon::kickGO);
    c.field("kickUp", &Noct_FireWeapon::kickUp);
    c.field("kickSideways", &Noct_FireWeapon::kickSideways);
    c.field("crosshairFirstModeHorizontal", &Noct_FireWeapon::crosshairFirstModeHorizontal);
    c.field("crosshairFirstModeVertical", &Noct_FireWeapon::crosshairFirstModeVertical);
    c.field("crosshairSecondMode", &Noct_FireWeapon::crosshairSecondMode);
    c.field("adjustMaxCroshairSize", &Noct_FireWeapon::adjustMaxCroshairSize);
    c.field("Concrete", &Noct_FireWeapon::Concrete);
    c.field("Wood", &Noct_FireWeapon::Wood);
    c.field("Metal", &Noct_FireWeapon::Metal);
    c.field("Dirt", &Noct_FireWeapon::Dirt);
    c.field("Blood", &Noct_FireWeapon::Blood);
    c.field("Untagged", &Noct_FireWeapon::Untagged);
    c.field("aSource", &Noct_FireWeapon::aSource);
    c.field("soundDraw", &Noct_FireWeapon::soundDraw);
    c.field("soundPutdown", &Noct_FireWeapon::soundPutdown);
    c.field("soundFire", &Noct_FireWeapon::soundFire);
    c.field("soundReload", &Noct_FireWeapon::soundReload);
    c.field("soundEmpty", &Noct_FireWeapon::soundEmpty);
    c.field("switchModeSound", &Noct_FireWeapon::switchModeSound);
    c.field("attachmentUse", &Noct_FireWeapon::attachmentUse);
    c.field("hasLaser", &Noct_FireWeapon::hasLaser);
    c.field("usingLaser", &Noct_FireWeapon::usingLaser);
    c.field("laserObj", &Noct_FireWeapon::laserObj);
    c.field("hasTacticalLight", &Noct_FireWeapon::hasTacticalLight);
    c.field("usingTacticalLight", &Noct_FireWeapon::usingTacticalLight);
    c.field("tacticallightObj", &Noct_FireWeapon::tacticallightObj);
    c.field("withSilencer", &Noct_FireWeapon::withSilencer);
    c.field("weaponAnim", &Noct_FireWeapon::weaponAnim);
    c.field("fireAnim", &Noct_FireWeapon::fireAnim);
    c.field("fireAnimSpeed", &Noct_FireWeapon::fireAnimSpeed);
    c.field("drawAnim", &Noct_FireWeapon::drawAnim);
    c.field("drawAnimSpeed", &Noct_FireWeapon::drawAnimSpeed);
    c.field("drawTime", &Noct_FireWeapon::drawTime);
    c.field("putdownAnim", &Noct_FireWeapon::putdownAnim);
    c.field("putdownAnimSpeed", &Noct_FireWeapon::putdownAnimSpeed);
    c.field("putdownTime", &Noct_FireWeapon::putdownTime);
    c.field("reloadAnim", &Noct_FireWeapon::reloadAnim);
    c.field("reloadAnimSpeed", &Noct_FireWeapon::reloadAnimSpeed);
    c.field("reloadTime", &Noct_FireWeapon::reloadTime);
    c.field("fireEmptyAnim", &Noct_FireWeapon::fireEmptyAnim);
    c.field("fireEmptyAnimSpeed", &Noct_FireWeapon::fireEmptyAnimSpeed);
    c.field("switchAnim", &Noct_FireWeapon::switchAnim);
    c.field("switchAnimSpeed", &Noct_FireWeapon::switchAnimSpeed);
    c.field("fpscontroller", &Noct_FireWeapon::fpscontroller);
    c.field("muzzleFlash", &Noct_FireWeapon::muzzleFlash);
    c.field("muzzleLight", &Noct_FireWeapon::muzzleLight);
    c.field("mainCamera", &Noct_FireWeapon::mainCamera);
    c.field("wepCamera", &Noct_FireWeapon::wepCamera);
    c.field("selected", &Noct_FireWeapon::selected);
    c.field("reloading", &Noct_FireWeapon::reloading);
    // The spelling matches the member; anything that looks the field up by name has to use it
    // exactly.
    c.field("canSwicthMode", &Noct_FireWeapon::canSwicthMode);
    c.field("draw", &Noct_FireWeapon::draw);
    c.field("putdown", &Noct_FireWeapon::putdown);
    c.field("playing", &Noct_FireWeapon::playing);
    c.field("isFiring", &Noct_FireWeapon::isFiring);
    c.field("bursting", &Noct_FireWeapon::bursting);
    c.field("m_LastFrameShot", &Noct_FireWeapon::m_LastFrameShot);
    c.field("nextFireTime", &Noct_FireWeapon::nextFireTime);
    c.field("bulletsLeft", &Noct_FireWeapon::bulletsLeft);
    c.field("camFOV", &Noct_FireWeapon::camFOV);
    c.field("flag", &Noct_FireWeapon::flag);
    c.field("playerHiding", &Noct_FireWeapon::playerHiding);
    c.method("DrawGun", &Noct_FireWeapon::DrawGun);
    c.method("PutdownGun", &Noct_FireWeapon::PutdownGun);
    c.method("AddMagazines", &Noct_FireWeapon::AddMagazines);
    // For Reload, DrawWeapon, Deselect and FireBurst these are the same names that are passed to
    // startRoutine above.
    c.routine("FireBurst", &Noct_FireWeapon::FireBurst);
    c.routine("OutOfAmmo", &Noct_FireWeapon::OutOfAmmo);
    c.routine("Reload", &Noct_FireWeapon::Reload);
    c.routine("DrawWeapon", &Noct_FireWeapon::DrawWeapon);
    c.routine("Deselect", &Noct_FireWeapon::Deselect);
    c.routine("FirstFireMode", &Noct_FireWeapon::FirstFireMode);
    c.routine("SecondFireMode", &Noct_FireWeapon::SecondFireMode);
}
