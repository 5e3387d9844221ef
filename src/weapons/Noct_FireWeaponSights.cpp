// The firearm's sights: the hip and aim poses with the sniper's scope, the spread and its crosshair, the
// HUD texts, the fire-mode switch, the laser or tactical light, and the d-pad.
#include <cmath>
#include <string>

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/TiltShiftEffect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Ui.h"
#include "player/FirstPersonController.h"
#include "weapons/BusyFlags.h"
#include "weapons/Noct_FireWeapon.h"
#include "weapons/Noct_MouseZoom.h"

namespace {
// The ammunition text turns red at this fraction of a magazine or less.
constexpr float kLowAmmoDivisor = 2.5f;
// For this long a switch keeps selected false, so updatePose() brings the weapon back to the hip
// and onGui() draws neither scope nor crosshair.
constexpr float kModeSwitchTime = 0.6f;
constexpr float kAttachmentTime = 0.4f;
constexpr float kDpadDelay = 0.15f;
constexpr const char* kMuzzleFlashName = "muzzle_flash";
}  // namespace

// ---- D-pad

void Noct_FireWeapon::pollDpad() {
    if (Dpad pushed = PollDpad(world().input(), flag); pushed != Dpad::None)
        startRoutine(DpadControl(pushed), "DpadControl");
}

platform::Routine Noct_FireWeapon::DpadControl(Dpad value) {
    // Read before the wait, so the press is judged by the moment it was made: a screen opened
    // during the delay does not cancel it, and one closed during it does not let it through. The
    // reload and the switch clip are checked after the wait instead.
    const bool busyWhenPressed = BusyFlags::now().any();
    flag = false;
    co_await platform::waitSeconds(kDpadDelay);
    if (value == Dpad::Down && !busyWhenPressed && !reloading &&
        !(weaponAnim && weaponAnim->isPlaying(switchAnim)))
        startAttachment();
    stopRoutine("DpadControl");
}

// ---- Attachments

// A weapon with both only ever toggles its laser.
void Noct_FireWeapon::startAttachment() {
    if (hasLaser)
        startRoutine(AttachmentAction("laser"), "AttachmentAction");
    else if (hasTacticalLight)
        startRoutine(AttachmentAction("tactical_light"), "AttachmentAction");
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle once the first wait is over. The flag and the objects change only after that wait,
// not at the press.
platform::Routine Noct_FireWeapon::AttachmentAction(std::string attachment) {
    if (weaponAnim) {
        weaponAnim->rewind(switchAnim);
        weaponAnim->play(switchAnim);
    }
    if (aSource) aSource->playOneShot(attachmentUse);
    co_await platform::waitSeconds(kAttachmentTime);
    // The flag is flipped once and then given to each object, so objects that had got out of step
    // with one another line up again.
    auto toggle = [](bool& on, const std::vector<platform::Ref<platform::GameObject>>& objects) {
        on = !on;
        for (const auto& o : objects)
            if (o) o->setActive(on);
    };
    if (attachment == "laser") toggle(usingLaser, laserObj);
    if (attachment == "tactical_light") toggle(usingTacticalLight, tacticallightObj);
}

// ---- HUD texts

void Noct_FireWeapon::showHud() {
    if (text_gunName) text_gunName->text = WeaponName;
    if (text_ammoCount) {
        // Divided as floats, so nothing is cut off: with a magazine of 30 the limit is 12, and 12
        // bullets show red while 13 show white; with a magazine of 7 it is 2.8, and red starts at
        // 2.
        const bool low =
            static_cast<float>(bulletsPerMag) / kLowAmmoDivisor >= static_cast<float>(bulletsLeft);
        text_ammoCount->color = low ? platform::Color{1, 0, 0, 1} : platform::Color::white();
    }
    // With no fire mode at all, only the name and the colour are set; the count and mode texts
    // keep what they had.
    if (firstMode == fireMode::none && secondMode == fireMode::none) return;
    if (text_ammoCount)
        text_ammoCount->text = std::to_string(bulletsLeft) + " / " + std::to_string(magazines);
    if (text_fireMode) text_fireMode->text = std::string(platform::enumName(currentMode));
}

// ---- Hip and aim

void Noct_FireWeapon::updatePose() {
    auto* controller = world().findObjectOfType<FirstPersonController>();
    const bool running = controller && controller->isRunning;
    // Worked out anew on each call rather than remembered: a reload, a run or a mode switch ends
    // the aim, and it resumes by itself if the button still reads as held afterwards.
    const bool wanted = world().input().button("WeaponAim") && !reloading && selected && !running;
    if (!wanted) {
        leaveAim();
        moveToward(hipPosition);
        return;
    }
    enterAim();
    if (transform().localPosition() != aimPosition) moveToward(aimPosition);
    // scopeTime was set when the aim began, one aimSpeed ahead, so the model disappears when the
    // move to the aim pose is due to end. The inScope test makes the renderers switch off once,
    // not on every call.
    if (aimMode == Aim::Sniper && now() >= scopeTime && !inScope) {
        inScope = true;
        showWeaponRenderers(false, false);
    }
}

// Acts only on the change from aiming to hip. curVect is measured here once, from wherever the
// weapon stands, so an aim broken off halfway takes the full aimSpeed for half the distance.
void Noct_FireWeapon::leaveAim() {
    if (!aiming) return;
    inScope = false;
    aiming = false;
    curVect = hipPosition - transform().localPosition();
    if (aimMode == Aim::Sniper) showWeaponRenderers(true, true);
}

// The counterpart of leaveAim(): the early return keeps curVect and scopeTime fixed for the whole
// move. Measured again on each call, curVect would shrink with the distance left and the weapon
// would slow down before its target.
void Noct_FireWeapon::enterAim() {
    if (aiming) return;
    aiming = true;
    curVect = aimPosition - transform().localPosition();
    scopeTime = now() + aimSpeed;
}

// At constant speed: a whole transition takes aimSpeed seconds.
void Noct_FireWeapon::moveToward(platform::Vector3 target) {
    // aimSpeed is a duration in seconds, not a speed. Zero or less means an instant move and keeps
    // the divisions below from dividing by zero.
    if (aimSpeed <= 0) return transform().setLocalPosition(target);
    const float dt = world().time().deltaTime();
    const platform::Vector3 position = transform().localPosition();
    const float step = curVect.magnitude() / aimSpeed * dt;
    // The last step lands on the target instead of passing it. With a curVect 0.3 long, an
    // aimSpeed of 0.2 and frames of 0.02 seconds, a step is 0.03 and the move takes about ten
    // frames.
    if (platform::Vector3::distance(position, target) < step)
        transform().setLocalPosition(target);
    else
        transform().setLocalPosition(position + curVect / aimSpeed * dt);
}

// Coming out of the scope the muzzle flash stays hidden: it shows only in the frame of a shot.
void Noct_FireWeapon::showWeaponRenderers(bool shown, bool keepMuzzleFlash) {
    for (platform::Renderer* r : gameObject().getComponentsInChildren<platform::Renderer>(true)) {
        // The flash is recognised by its object's name alone. On the way into the scope it must be
        // hidden with the rest, because lateUpdate() leaves it alone while inScope is set.
        if (keepMuzzleFlash && r->gameObject().name() == kMuzzleFlashName) continue;
        r->setEnabled(shown);
    }
}

// ---- Spread, zoom and fire modes

void Noct_FireWeapon::updateSights() {
    if (aiming) {
        maximumInaccuracy = maxInaccuracyAIM;
        baseInaccuracy = baseInaccuracyAIM;
    } else {
        maximumInaccuracy = maxInaccuracyHIP;
        baseInaccuracy = baseInaccuracyHIP;
    }
    zoomScope(aiming);
    showLevelCrosshair(!aiming);

    const float speed = fpscontroller ? fpscontroller->velocity().magnitude() : 0.0f;
    spread_.increasePerFrame = inaccuracyIncreaseOverTime;
    spread_.decreasePerFrame = inaccuracyDecreaseOverTime;
    // triggerTime holds the current spread, not a time: castShot() scales its random offsets by it
    // and drawCrosshair() moves the bars out by it. The limits chosen above must be set before
    // this call, and isFiring is cleared only after it has been counted.
    triggerTime = spread_.next(triggerTime, speed, isFiring, baseInaccuracy, maximumInaccuracy);
    if (nextFireTime > now()) isFiring = false;

    // Both switch routines clear canSwicthMode and finishModeSwitch() sets it again, so holding
    // the key does not start a second switch over a running one.
    if (world().input().key("P") && secondMode != fireMode::none && canSwicthMode) {
        if (currentMode == firstMode)
            startRoutine(SecondFireMode(), "SecondFireMode");
        else
            startRoutine(FirstFireMode(), "FirstFireMode");
    }
}

void Noct_FireWeapon::showLevelCrosshair(bool shown) {
    if (platform::GameObject* crosshair = world().find("Crosshair"))
        if (auto* group = crosshair->getComponent<platform::CanvasGroup>())
            group->setAlpha(shown ? 1.0f : 0.0f);
}

// Drops the aim without waiting for updatePose(). The weapon is not moved here: leaveAim() only
// prepares curVect, and later moveToward() calls travel the way back. From the hip it does
// nothing, so zoom and crosshair are left untouched.
void Noct_FireWeapon::releaseSights() {
    if (!aiming) return;
    leaveAim();
    zoomScope(false);
    showLevelCrosshair(true);
}

void Noct_FireWeapon::zoomScope(bool aimingNow) {
    auto* zoom = world().findObjectOfType<Noct_MouseZoom>(true);
    auto* blur = gameObject().getComponentInParent<platform::TiltShiftEffect>();
    if (!aimingNow) {
        if (aimMode == Aim::Simple && blur) blur->setEnabled(false);
        // The eye zoom brings the field of view back.
        if (zoom) zoom->setEnabled(true);
        return;
    }
    if (aimMode == Aim::Sniper) {
        // While it is enabled the eye zoom works on the field of view too, so it is switched off
        // before the scope lowers that value.
        if (zoom) zoom->setEnabled(false);
        if (mainCamera) {
            // A larger zoomSpeed zooms more slowly. With FOV 20 and zoomSpeed 0.5 the view narrows
            // by 40 degrees a second, so from 60 it reaches 20 in one second, where fmax holds it.
            const float lowered = mainCamera->fieldOfView - world().time().deltaTime() * FOV / zoomSpeed;
            mainCamera->fieldOfView = std::fmax(lowered, static_cast<float>(FOV));
        }
    } else if (blur) {
        blur->setEnabled(true);
    }
}

platform::Routine Noct_FireWeapon::FirstFireMode() {
    selected = false;
    canSwicthMode = false;
    switchingMode_ = true;
    // The target mode is kept in a member, so finishModeSwitch() can complete the switch without
    // anything from this routine.
    toSecondMode_ = false;
    if (weaponAnim) {
        weaponAnim->rewind(switchAnim);
        weaponAnim->play(switchAnim);
    }
    if (aSource) aSource->playOneShot(switchModeSound);
    co_await platform::waitSeconds(kModeSwitchTime);
    finishModeSwitch();
}

platform::Routine Noct_FireWeapon::SecondFireMode() {
    selected = false;
    canSwicthMode = false;
    switchingMode_ = true;
    toSecondMode_ = true;
    if (weaponAnim) weaponAnim->play(switchAnim);
    if (aSource) aSource->playOneShot(switchModeSound);
    co_await platform::waitSeconds(kModeSwitchTime);
    finishModeSwitch();
}

// Mode and fire rate change together. selected and canSwicthMode must both be restored here, or
// the weapon could neither aim nor switch again.
void Noct_FireWeapon::finishModeSwitch() {
    selected = true;
    currentMode = toSecondMode_ ? secondMode : firstMode;
    fireRate = toSecondMode_ ? fireRateSecondMode : fireRateFirstMode;
    canSwicthMode = true;
    switchingMode_ = false;
}

// ---- Scope and crosshair

void Noct_FireWeapon::onGui() {
    if (!selected || BusyFlags::now().any()) return;
    platform::Ui& ui = world().ui();
    const platform::ScreenMetrics screen = world().device().screen();
    // The scope picture replaces the crosshair. Without a texture the code falls through, and the
    // aiming test below still keeps the crosshair away.
    if (scopeTexture && inScope) {
        ui.drawTexture({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)},
                       scopeTexture);
        return;
    }
    // drawCrosshair() reads this texture's size without a test of its own, so it must not be
    // reached without one.
    if (aiming || !crosshairFirstModeHorizontal) return;
    drawCrosshair();
}

// Four bars round the screen centre, as far out as the spread is wide.
void Noct_FireWeapon::drawCrosshair() {
    platform::Ui& ui = world().ui();
    const platform::ScreenMetrics screen = world().device().screen();
    const float W = static_cast<float>(screen.width);
    const float H = static_cast<float>(screen.height);
    const float w = static_cast<float>(crosshairFirstModeHorizontal->width);
    const float h = static_cast<float>(crosshairFirstModeHorizontal->height);
    const float g = triggerTime * adjustMaxCroshairSize;
    const platform::Texture* horizontal = crosshairFirstModeHorizontal;
    const platform::Texture* vertical = crosshairFirstModeVertical;
    // On a 1920 by 1080 screen with a bar of 20 by 4 and g at 10, this bar starts at x 980 and the
    // one opposite spans 920 to 940, both 20 from the centre at 960. The vertical pair uses the
    // same w and h.
    ui.drawTexture({(W + w) / 2 + g, (H - h) / 2, w, h}, horizontal);
    ui.drawTexture({(W - w) / 2, (H + h) / 2 + g, w, h}, vertical);
    ui.drawTexture({(W - w) / 2 - g - w, (H - h) / 2, w, h}, horizontal);
    ui.drawTexture({(W - w) / 2, (H - h) / 2 - g - h, w, h}, vertical);
}
