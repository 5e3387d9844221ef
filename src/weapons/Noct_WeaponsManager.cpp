/*
 * Each frame this works out which hand item is out and whether a draw or put-away clip is still
 * playing, and only then lets the two switch buttons start a change. A put-away is a timed
 * sequence: it records the weapon in hand, waits for that weapon's time, hides it, may draw the
 * other weapon and finally may empty the slot. Equip counters tell the sequence whether its weapon
 * was equipped again while it waited. When the object goes inactive, waiting put-aways are ended
 * through the same hide and forget steps. Movement drives the holder's own clips separately, after
 * the buttons have been read.
 */
#include "weapons/Noct_WeaponsManager.h"

#include <utility>

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Ui.h"
#include "player/FirstPersonController.h"
#include "weapons/BusyFlags.h"
#include "weapons/Noct_FireWeapon.h"
#include "weapons/Noct_Flashlight.h"
#include "weapons/Noct_MeleeWeapon.h"

namespace {
constexpr float kCycleFade = 0.3f;
constexpr float kHitMarkerDelay = 0.05f;
constexpr float kHitSoundVolume = 0.2f;
constexpr float kHitMarkerSize = 32;
}  // namespace

void Noct_WeaponsManager::awake() {
    Player = world().find("Player");
    audioSource = getComponent<platform::AudioSource>();
}

Noct_FireWeapon* Noct_WeaponsManager::firearm() const {
    // Looked up on each call, so the result follows a change of currentGun at once. It is null for
    // an empty slot and also for an object without the component, so callers check it even when
    // hasGun is true.
    return currentGun ? currentGun->getComponent<Noct_FireWeapon>() : nullptr;
}

Noct_MeleeWeapon* Noct_WeaponsManager::meleeWeapon() const {
    return currentMelee ? currentMelee->getComponent<Noct_MeleeWeapon>() : nullptr;
}

Noct_Flashlight* Noct_WeaponsManager::flashlight() const {
    return Player ? Player->getComponent<Noct_Flashlight>() : nullptr;
}

void Noct_WeaponsManager::SetWeapon(platform::GameObject* gun) {
    currentGun = gun;
    // Counted even when the same object is set again: the reference alone could not tell forget()
    // that the weapon was equipped anew.
    ++gunEquips_;
}

void Noct_WeaponsManager::SetMelee(platform::GameObject* melee) {
    currentMelee = melee;
    ++meleeEquips_;
}

void Noct_WeaponsManager::update() {
    // Read once, so the button check and the movement state work from the same flags within a
    // frame.
    const BusyFlags busy = BusyFlags::now();
    // Without a flashlight component to read, both copies keep their last values.
    if (const Noct_Flashlight* light = flashlight()) {
        usingFlashlight = light->usingFlashlight;
        hasFlashlight = light->hasFlashlight;
    }
    if (alphaHit > 0) alphaHit -= world().time().deltaTime();
    // These two must be fresh before the animating flags and the buttons are handled, since both
    // rely on them to tell an empty slot.
    hasMelee = static_cast<bool>(currentMelee);
    hasGun = static_cast<bool>(currentGun);
    updateAnimatingFlags();
    // A press made while a clip plays or the player is busy is dropped, not queued: the button has
    // to be pressed again afterwards.
    if (!animatingGun && !animatingFlashlight && !animatingMelee && !busy.any()) readSwitchButtons();
    updateMovementState(busy.forcesIdle());
    animateHolder();
}

// An item that is gone plays nothing: a weapon taken out of its slot while its put-away clip played must
// not hold the switch buttons back for good.
void Noct_WeaponsManager::updateAnimatingFlags() {
    // Cleared first, so an empty slot or a missing animation component counts as not playing.
    animatingMelee = animatingGun = animatingFlashlight = false;
    if (hasMelee) {
        const Noct_MeleeWeapon* melee = meleeWeapon();
        const platform::ClipAnimation* clips = melee ? melee->weaponAnim.get() : nullptr;
        animatingMelee = clips && (clips->isPlaying(melee->putDownAnim) || clips->isPlaying(melee->drawAnim));
    }
    if (hasGun) {
        const Noct_FireWeapon* gun = firearm();
        const platform::ClipAnimation* clips = gun ? gun->weaponAnim.get() : nullptr;
        animatingGun = clips && (clips->isPlaying(gun->drawAnim) || clips->isPlaying(gun->putdownAnim));
    }
    if (hasFlashlight) {
        const Noct_Flashlight* light = flashlight();
        const platform::ClipAnimation* arms =
            light && light->ArmsAnims ? light->ArmsAnims->getComponent<platform::ClipAnimation>() : nullptr;
        animatingFlashlight =
            arms && (arms->isPlaying(light->DrawName) || arms->isPlaying(light->PutDownName));
    }
}

void Noct_WeaponsManager::readSwitchButtons() {
    platform::Input& input = world().input();
    if (input.buttonDown("MeleeSwitch")) pressMeleeSwitch();
    if (input.buttonDown("FiregunSwitch")) pressFiregunSwitch();
}

// The button of the weapon already in hand puts it away and draws nothing. With another item out,
// that item goes first and the draw is left to the end of its put-away; only an empty hand draws
// at once. For example, with the firearm out, gun_Putdown(true, false) waits the firearm's
// putdownTime, hides it, then calls DrawMelee, and the firearm stays in its slot.
void Noct_WeaponsManager::pressMeleeSwitch() {
    if (!hasMelee) return message("NO MELEE EQUIPPED");
    if (usingMelee) return melee_Putdown(false, false);
    if (usingFlashlight) {
        // The flashlight puts itself away, so the holster only tells it which weapon was asked for
        // and draws nothing here.
        if (Noct_Flashlight* light = flashlight()) light->PutdownFlashlight(Noct_Flashlight::kDrawMelee);
        return;
    }
    if (usingGun) return gun_Putdown(true, false);
    DrawMelee();
}

// The mirror of pressMeleeSwitch, with the firearm as the weapon asked for.
void Noct_WeaponsManager::pressFiregunSwitch() {
    if (!hasGun) return message("NO FIREGUN EQUIPPED");
    if (usingGun) return gun_Putdown(false, false);
    if (usingFlashlight) {
        if (Noct_Flashlight* light = flashlight()) light->PutdownFlashlight(Noct_Flashlight::kDrawGun);
        return;
    }
    if (usingMelee) return melee_Putdown(true, false);
    DrawGun();
}

// Later rules override earlier ones: speed, then isRunning, then CanRun, then forcedIdle. A moving
// player with isRunning set but CanRun() false ends up walking, and with forcedIdle ends up idle
// at any speed. Without a controller the three flags keep their last values.
void Noct_WeaponsManager::updateMovementState(bool forcedIdle) {
    const FirstPersonController* controller =
        Player ? Player->getComponent<FirstPersonController>() : nullptr;
    if (!controller) return;
    const platform::CharacterController* mover = controller->m_CharacterController.get();
    // The squared length is enough for a comparison with zero and saves a square root. A missing
    // character controller counts as standing still.
    const float speed2 = mover ? mover->velocity().sqrMagnitude() : 0.0f;
    if (speed2 > 0) {
        IsWalk = true;
        IsRun = IsIdle = false;
    } else {
        IsIdle = true;
        IsWalk = IsRun = false;
    }
    IsRun = controller->isRunning;
    if (IsRun) IsWalk = false;
    if (IsRun && !controller->CanRun()) {
        IsWalk = true;
        IsRun = IsIdle = false;
    }
    if (forcedIdle) {
        IsIdle = true;
        IsWalk = IsRun = false;
    }
}

void Noct_WeaponsManager::animateHolder() {
    auto* clips = getComponent<platform::ClipAnimation>();
    if (!clips) return;
    auto cycle = [clips](const std::string& name) {
        clips->crossFade(name, kCycleFade);
        // The state is looked up by name and may be missing, hence the check before it is set to
        // loop.
        if (platform::ClipState* s = clips->state(name)) s->wrapMode = platform::WrapMode::Loop;
    };
    const Noct_FireWeapon* gun = firearm();
    // With no firearm, or one aiming, the holder holds still.
    if (!hasGun || (gun && gun->aiming)) {
        // The three flags start out false and stay so until a controller has been found, so the
        // holder plays nothing before that.
        if (IsWalk || IsRun || IsIdle) cycle("static");
        return;
    }
    if (IsWalk) cycle(WalkName);
    if (IsRun) cycle(RunName);
    if (IsIdle) cycle(IdleName);
}

void Noct_WeaponsManager::DrawGun() {
    usingGun = true;
    if (!currentGun) return;
    // hide() left the object inactive, so it is switched on before its component is asked to draw.
    currentGun->setActive(true);
    if (Noct_FireWeapon* gun = firearm()) gun->DrawGun();
}

void Noct_WeaponsManager::DrawMelee() {
    usingMelee = true;
    if (!currentMelee) return;
    currentMelee->setActive(true);
    Noct_MeleeWeapon* melee = meleeWeapon();
    if (!melee) return;
    // The holster plays the melee weapon's clip and sound itself, whereas for a firearm it calls
    // the weapon's own DrawGun.
    if (melee->weaponAnim) melee->weaponAnim->play(melee->drawAnim);
    playSound(melee->DrawSound, melee->soundsVolume);
}

// The put-away is about the firearm in hand when it starts. The inventory may equip another firearm, or
// the same one again, while it runs: that one stays equipped, and the one put away is the one hidden.
platform::Routine Noct_WeaponsManager::PutdownGun(bool drawmelee, bool removegun) {
    // Taken before any wait, because currentGun may name another weapon by the time the sequence
    // goes on.
    const PutAway putAway = putAwayOf(true, removegun);
    // A firearm that is not in hand needs no wait or hiding, so the sequence goes straight to
    // forgetting it when asked.
    if (usingGun) {
        // The firearm's own put-away was started first and ends first in the same frame.
        Noct_FireWeapon* gun = firearm();
        if (gun) {
            gun->PutdownGun();
            // Listed only for the length of the wait, so that onDisable can finish the put-away if
            // the wait never returns.
            underWay_.push_back(putAway);
            co_await platform::waitSeconds(gun->putdownTime);
            // Removed by id, not by position, since other put-aways may have joined or left the
            // list during the wait.
            std::erase_if(underWay_, [&putAway](const PutAway& p) { return p.id == putAway.id; });
        }
        // Hidden before the melee weapon is drawn, so that usingGun is already false when
        // usingMelee becomes true.
        hide(putAway);
        if (drawmelee) DrawMelee();
    }
    forget(putAway);
}

// The same steps as PutdownGun for the other slot, except that the holster plays the clip and
// sound. The wait is the weapon's putDownLenght and not the clip's own length, so the two have to
// be kept in step in the weapon's data.
platform::Routine Noct_WeaponsManager::PutdownMelee(bool drawgun, bool removemelee) {
    const PutAway putAway = putAwayOf(false, removemelee);
    if (usingMelee) {
        if (Noct_MeleeWeapon* melee = meleeWeapon()) {
            if (melee->weaponAnim) melee->weaponAnim->play(melee->putDownAnim);
            playSound(melee->PutDownSound, melee->soundsVolume);
            underWay_.push_back(putAway);
            co_await platform::waitSeconds(melee->putDownLenght);
            std::erase_if(underWay_, [&putAway](const PutAway& p) { return p.id == putAway.id; });
        }
        hide(putAway);
        if (drawgun) DrawGun();
    }
    forget(putAway);
}

Noct_WeaponsManager::PutAway Noct_WeaponsManager::putAwayOf(bool gun, bool remove) {
    // Ids start at 1 and are not reused while the holster lives. The equip count comes from the
    // same slot as the weapon, so equipping a melee weapon does not affect a firearm's put-away.
    return {++putAways_, gun, gun ? currentGun : currentMelee, remove, gun ? gunEquips_ : meleeEquips_};
}

void Noct_WeaponsManager::hide(const PutAway& putAway) {
    // The in-use flag is cleared even when there is no object left to hide; otherwise the hand
    // would stay marked as occupied.
    if (putAway.weapon) putAway.weapon->setActive(false);
    (putAway.gun ? usingGun : usingMelee) = false;
}

// Empties the slot only if it still holds the same weapon from the same equip. If the count was 3
// at the start and SetWeapon is called with the same firearm during the wait, the count is 4 and
// the slot is kept; if it is still 3, the slot is emptied. Without remove, the weapon stays
// equipped but hidden, ready to be drawn.
void Noct_WeaponsManager::forget(const PutAway& putAway) {
    if (!putAway.remove) return;
    if (putAway.gun && currentGun == putAway.weapon && gunEquips_ == putAway.equipsBefore)
        currentGun = nullptr;
    if (!putAway.gun && currentMelee == putAway.weapon && meleeEquips_ == putAway.equipsBefore)
        currentMelee = nullptr;
}

// Hiding the player (getting into a vehicle) stops the put-aways mid-wait: left so, the weapon would stay
// in hand half put away, and one taken out of its slot would stay equipped. Each is ended here as its
// sequence ends it, without drawing the other weapon, so the hand is empty. Its put-away clip is stopped
// too: hidden half-played, it would count as playing for good and hold the switch buttons back. Disabled
// alone, the holster keeps its sequences running, and so does one being destroyed until it is gone.
void Noct_WeaponsManager::onDisable() {
    if (gameObject().activeInHierarchy()) return;
    // The member list is emptied first and its old contents walked separately, so nothing set off
    // by hiding a weapon can disturb the loop, and no put-away is ended twice.
    for (const PutAway& putAway : std::exchange(underWay_, {})) {
        stopPutAwayClip(putAway);
        hide(putAway);
        forget(putAway);
    }
}

// The two weapon types keep their clip name in different fields, hence the two branches. A weapon
// without the component or without an animation is passed over.
void Noct_WeaponsManager::stopPutAwayClip(const PutAway& putAway) {
    if (!putAway.weapon) return;
    if (putAway.gun) {
        if (auto* gun = putAway.weapon->getComponent<Noct_FireWeapon>(); gun && gun->weaponAnim)
            gun->weaponAnim->stop(gun->putdownAnim);
    } else if (auto* melee = putAway.weapon->getComponent<Noct_MeleeWeapon>(); melee && melee->weaponAnim) {
        melee->weaponAnim->stop(melee->putDownAnim);
    }
}

// The sequence may go on over later frames, so a caller must not count on the hand being empty
// when this returns.
void Noct_WeaponsManager::gun_Putdown(bool drawmelee, bool removegun) {
    startRoutine(PutdownGun(drawmelee, removegun), "PutdownGun");
}

void Noct_WeaponsManager::melee_Putdown(bool drawgun, bool removemelee) {
    startRoutine(PutdownMelee(drawgun, removemelee), "PutdownMelee");
}

void Noct_WeaponsManager::AddAmmos(int ammo) {
    // With no firearm equipped the call does nothing, and the ammunition is not kept for a later
    // one.
    if (Noct_FireWeapon* gun = firearm()) gun->AddMagazines(ammo);
}

void Noct_WeaponsManager::HitMarker() {
    startRoutine(DrawCrosshair(), "DrawCrosshair");
}

platform::Routine Noct_WeaponsManager::DrawCrosshair() {
    co_await platform::waitSeconds(kHitMarkerDelay);
    // Set, not added to, so a hit during the fade starts it again from full instead of building up
    // past 1.
    alphaHit = 1;
    if (audioSource) audioSource->playOneShot(hitSound, kHitSoundVolume);
}

// Drawn whatever enableHitmarker says. The fading tint is the marker's alone: left in place it would fade
// the firearm's crosshair and scope, drawn after it, out of sight whenever no hit was just made.
void Noct_WeaponsManager::onGui() {
    platform::Ui& ui = world().ui();
    const platform::ScreenMetrics screen = world().device().screen();
    const platform::Color before = ui.guiColor();
    ui.setGuiColor({1, 1, 1, alphaHit});
    // Half of 32 is 16, so on a 1920 by 1080 screen the corner lies at 944, 524 and the marker's
    // middle on the centre at 960, 540.
    const float half = kHitMarkerSize / 2;
    ui.drawTexture({static_cast<float>(screen.width / 2) - half, static_cast<float>(screen.height / 2) - half,
                    kHitMarkerSize, kHitMarkerSize},
                   hitmarker);
    ui.setGuiColor(before);
}

void Noct_WeaponsManager::message(const std::string& text) {
    if (Player) Player->sendMessage("ShowTextInfo", text);
}

void Noct_WeaponsManager::playSound(platform::AudioClip* clip, float volume) {
    if (!audioSource) return;
    // Clip and volume stay on the shared source afterwards, so each caller has to pass both.
    audioSource->clip = clip;
    audioSource->volume = volume;
    audioSource->play();
}

// The registered names are plain strings, separate from the C++ identifiers: renaming a member
// does not change its string, and lookups by name depend on that text. The equip counters and the
// list of waiting put-aways are left out, being working state of the running holster.
SKRAAL_CLASS(Noct_WeaponsManager) {
    c.base<platform::Behaviour>();
    c.field("usingFlashlight", &Noct_WeaponsManager::usingFlashlight);
    c.field("hasFlashlight", &Noct_WeaponsManager::hasFlashlight);
    c.field("usingMelee", &Noct_WeaponsManager::usingMelee);
    c.field("hasMelee", &Noct_WeaponsManager::hasMelee);
    c.field("currentMelee", &Noct_WeaponsManager::currentMelee);
    c.field("usingGun", &Noct_WeaponsManager::usingGun);
    c.field("hasGun", &Noct_WeaponsManager::hasGun);
    c.field("currentGun", &Noct_WeaponsManager::currentGun);
    c.field("WalkName", &Noct_WeaponsManager::WalkName);
    c.field("RunName", &Noct_WeaponsManager::RunName);
    c.field("IdleName", &Noct_WeaponsManager::IdleName);
    c.field("IsWalk", &Noct_WeaponsManager::IsWalk);
    c.field("IsIdle", &Noct_WeaponsManager::IsIdle);
    c.field("IsRun", &Noct_WeaponsManager::IsRun);
    c.field("enableHitmarker", &Noct_WeaponsManager::enableHitmarker);
    c.field("hitmarker", &Noct_WeaponsManager::hitmarker);
    c.field("alphaHit", &Noct_WeaponsManager::alphaHit);
    c.field("hitSound", &Noct_WeaponsManager::hitSound);
    c.field("Player", &Noct_WeaponsManager::Player);
    c.field("audioSource", &Noct_WeaponsManager::audioSource);
    c.field("animatingMelee", &Noct_WeaponsManager::animatingMelee);
    c.field("animatingGun", &Noct_WeaponsManager::animatingGun);
    c.field("animatingFlashlight", &Noct_WeaponsManager::animatingFlashlight);
    c.method("SetWeapon", &Noct_WeaponsManager::SetWeapon);
    c.method("SetMelee", &Noct_WeaponsManager::SetMelee);
    c.method("DrawGun", &Noct_WeaponsManager::DrawGun);
    c.method("DrawMelee", &Noct_WeaponsManager::DrawMelee);
    c.method("AddAmmos", &Noct_WeaponsManager::AddAmmos);
    c.method("HitMarker", &Noct_WeaponsManager::HitMarker);
    c.routine("DrawCrosshair", &Noct_WeaponsManager::DrawCrosshair);
}
