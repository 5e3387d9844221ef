/*
 * Runs the hand-held camera: raising and lowering it, zoom, night vision with its battery, and the
 * broken state. Buttons, the pad and CameraUse() only set request flags, and update() turns those
 * into timed sequences or state changes. Two flags guard the sequences: foleying is set while the
 * camera is raised or lowered, and zooming while a zoom runs, and the buttons are ignored
 * meanwhile. UsingCamera turns true only at the end of a raise and false only at the end of a
 * lower, so together with foleying it tells which one is under way.
 */
#include "weapons/Noct_DigitalCamera.h"

#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorCorrectionEffect.h"
#include "platform/render/FishEyeEffect.h"
#include "platform/render/GlitchEffect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "weapons/BusyFlags.h"
#include "weapons/Noct_MouseZoom.h"

namespace {
constexpr float kFoleySeconds = 2.5f;
constexpr float kDpadSeconds = 0.15f;
constexpr float kBrokenZoomVolume = 0.3f;
// The gauge is drawn for a battery of 100, whatever its capacity.
constexpr float kGaugeFull = 100;

// Gives null both when no object has the name and when the object lacks the component, so users of
// the result must check it.
template <class T>
T* componentOf(platform::World& world, const char* name) {
    platform::GameObject* object = world.find(name);
    return object ? object->getComponent<T>() : nullptr;
}

void setAlpha(platform::GameObject* object, float alpha) {
    if (!object) return;
    if (auto* group = object->getComponent<platform::CanvasGroup>()) group->setAlpha(alpha);
}

void setActive(platform::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

// Switches the source's whole game object, not just the sound component.
void setActive(platform::AudioSource* source, bool active) {
    if (source) source->gameObject().setActive(active);
}
}  // namespace

// These lookups go by object name and replace whatever the fields held, even with null when
// nothing is found. Renaming one of the objects therefore quietly turns off the parts that depend
// on it.
void Noct_DigitalCamera::awake() {
    anim = world().find("CamHolder");
    Player = world().find("Player");
    canUse = true;
    audio_s = componentOf<platform::AudioSource>(world(), "audio_Camera");
    main_camera = componentOf<platform::Camera>(world(), "Camera");
    weapons_camera = componentOf<platform::Camera>(world(), "WeaponsCamera");
    zoomAudioSource = componentOf<platform::AudioSource>(world(), "audio_CameraZoom");
}

// Only leaves a request for update() to pick up. The conditions tested for the button, such as
// HasCamera and foleying, are not tested here.
void Noct_DigitalCamera::CameraUse(bool Draw) {
    if (Draw)
        TakeCamera = true;
    else
        PutOutCamera = true;
}

void Noct_DigitalCamera::update() {
    const platform::Input& input = world().input();
    const float dt = world().time().deltaTime();
    if (Dpad pushed = PollDpad(input, flag); pushed != Dpad::None)
        startRoutine(DpadControl(pushed), "DpadControl");
    // One snapshot serves the whole frame, so the checks below agree with each other.
    const BusyFlags busy = BusyFlags::now();

    followZoom(dt);
    moveZoomBar(dt);
    if (BrokeIt) breakNow();
    if (TakeCamera) {
        // Cleared before the sequence starts, so one request starts one raise. The button is read
        // further down, so its request is served in the next frame.
        TakeCamera = false;
        startRoutine(TakeCam(), "TakeCam");
    }
    if (PutOutCamera) {
        PutOutCamera = false;
        startRoutine(PutDownCam(), "PutDownCam");
    }
    if (HasCamera && !busy.examining && !busy.reading && !busy.securityCam && canUse && !busy.inventoryOpen &&
        !busy.paused && !foleying && input.buttonUp("DigitalCamera"))
        requestRaiseOrLower();
    // Comes before the night mode button, so a press takes effect in the next frame.
    nightVision(busy.securityCam, busy.examining);
    if (UsingCamera && !busy.any() && nv_canUse && input.buttonUp("NightMode")) {
        nv_soundplayed = false;
        // Asks for the opposite of what is really on, and clearing nv_soundplayed lets the switch
        // sound play once for this press.
        nv_turnOn = !nv_Enabled;
    }
    if (!busy.any() && UsingCamera && !zooming && input.buttonDown("DigitalCameraZoom")) zoomButton();
    // Bounds come before the flow, so the gauge is drawn from a bounded value, while nv_Life
    // itself may pass a limit by one frame's step until the next update.
    batteryBounds();
    if (HasCamera) batteryFlow(dt);
}

// Only while the camera is up (or being lowered): down, the view belongs to the squint.
void Noct_DigitalCamera::followZoom(float dt) {
    if (!UsingCamera || !main_camera) return;
    const float t = dt * smooth;
    main_camera->fieldOfView = platform::mathf::lerp(main_camera->fieldOfView, isZoomed ? zoom : normal, t);
    // Starts from the main camera's new view, not from its own last one. With the main view at 40,
    // normal at 60 and t at 0.1, this gives 42, so the weapons follow the zoom but stay a little
    // nearer to normal.
    if (weapons_camera)
        weapons_camera->fieldOfView = platform::mathf::lerp(main_camera->fieldOfView, normal, t);
}

void Noct_DigitalCamera::moveZoomBar(float dt) {
    if (!(zooming || foleying) || !lineIndicator) return;
    // lenght is both the bar's speed and the duration of a zoom in seconds, so one zoom asks for a
    // travel of about lenght squared: 0.5 gives 0.25. During a raise or lower the bar moves too.
    const float step = dt * lenght;
    lineIndicator->setValue(lineIndicator->value() + (isZoomed ? step : -step));
}

void Noct_DigitalCamera::breakNow() {
    broken = true;
    BrokeIt = false;
    if (audio_s && broke_sound) audio_s->playOneShot(broke_sound, sounds_volume);
    setActive(brokenGUI.get(), true);
    if (camera_effect) camera_effect->setEnabled(true);
    setActive(BrokenNoise.get(), true);
    // A camera broken while zoomed loses canZoom at once and eases back to the normal view. Broken
    // while not zoomed, it keeps canZoom until it is lowered, and zoomButton() tells the two cases
    // apart.
    if (isZoomed) {
        isZoomed = false;
        canZoom = false;
    }
}

void Noct_DigitalCamera::requestRaiseOrLower() {
    if (UsingCamera)
        PutOutCamera = true;
    else
        TakeCamera = true;
}

void Noct_DigitalCamera::nightVision(bool securityCam, bool examining) {
    // While the camera is down or the player is examining or at a monitor, the request stays but
    // the effect is not switched on; the switch sound plays all the same.
    if (nv_turnOn) {
        if (!securityCam && !examining && UsingCamera) {
            setNightVisionEffect(true);
            nv_Enabled = true;
        }
        if (!nv_soundplayed) {
            if (nv_audiosource) {
                if (nv_on) nv_audiosource->playOneShot(nv_on);
                nv_audiosource->volume = nv_soundvolume;
            }
            nv_soundplayed = true;
        }
        return;
    }
    setNightVisionEffect(false);
    nv_Enabled = false;
    // The two flags choose the sound for switching off. A button press clears nv_soundplayed,
    // which plays nv_off; an empty battery clears nv_batterysoundplayed, which plays
    // nv_batterydead. With both cleared, the battery sound comes first and nv_off in the next
    // frame.
    if (nv_soundplayed && nv_batterysoundplayed) return;
    if (nv_audiosource) nv_audiosource->volume = nv_soundvolume;
    platform::AudioClip* clip = nullptr;
    if (nv_batterysoundplayed) {
        clip = nv_off;
        nv_soundplayed = true;
    } else {
        clip = nv_batterydead;
        nv_batterysoundplayed = true;
    }
    if (nv_audiosource && clip) nv_audiosource->playOneShot(clip);
}

void Noct_DigitalCamera::zoomButton() {
    // Without canZoom a broken camera answers at the source's full volume and a working one, as
    // when it is being lowered, stays silent. The quieter answer below is for one that broke while
    // not zoomed.
    if (!canZoom) {
        if (broken && zoomAudioSource && brokenZoom) zoomAudioSource->playOneShot(brokenZoom);
        return;
    }
    if (broken) {
        if (zoomAudioSource && brokenZoom) zoomAudioSource->playOneShot(brokenZoom, kBrokenZoomVolume);
        return;
    }
    startRoutine(zoomming(), "zoomming");
    if (platform::AudioClip* clip = isZoomed ? ZoomOut : ZoomIn; zoomAudioSource && clip)
        zoomAudioSource->playOneShot(clip, 1.0f);
    // Flipped last, because the clip above is chosen by the state before the press.
    isZoomed = !isZoomed;
}

void Noct_DigitalCamera::batteryBounds() {
    if (nv_Life <= 0) {
        // The battery-dead sound follows in the next frame, once, and only when it cut night vision off:
        // an empty battery that nobody is using stays silent.
        if (nv_turnOn || nv_Enabled) nv_batterysoundplayed = false;
        nv_turnOn = false;
        nv_Life = 0;
    } else if (nv_Life >= nv_MaxLife) {
        nv_Life = nv_MaxLife;
    }
    // The division is by 100, not nv_MaxLife: a full battery of 50 fills half the gauge.
    if (nv_LifeGUI) nv_LifeGUI->setFillAmount(nv_Life / kGaugeFull);
}

void Noct_DigitalCamera::batteryFlow(float dt) {
    // Goes by the effect really being on, not by the request, so the battery also recharges while
    // the camera is down. The speeds are units per second: a decrease of 2 takes 1 in half a
    // second.
    if (nv_Enabled)
        nv_Life -= dt * nv_SpeedDecrease;
    else
        nv_Life += dt * nv_SpeedIncrease;
}

void Noct_DigitalCamera::playFoley() {
    if (anim)
        if (auto* clips = anim->getComponent<platform::ClipAnimation>()) clips->play("CamFoley");
    // Set even when there is no animation or sound, since the buttons rely on it; the sequence
    // that called this clears it after its wait.
    foleying = true;
    if (audio_s && !FoleySound.empty()) {
        // Used directly as an index, so it relies on the range leaving out its upper end.
        const int pick = world().random().range(0, static_cast<int>(FoleySound.size()));
        if (FoleySound[pick]) audio_s->playOneShot(FoleySound[pick], sounds_volume);
    }
}

template <class Effect>
void Noct_DigitalCamera::setEffect(bool on) {
    // The effects sit on the weapons camera; without that camera or the effect nothing happens.
    if (!weapons_camera) return;
    if (auto* effect = weapons_camera->getComponent<Effect>()) effect->setEnabled(on);
}

void Noct_DigitalCamera::setNightVisionEffect(bool on) {
    setEffect<platform::ColorCorrectionEffect>(on);
}

platform::Routine Noct_DigitalCamera::TakeCam() {
    Noct_MouseZoom* squint = Player ? Player->getComponent<Noct_MouseZoom>() : nullptr;
    if (squint) squint->ZoomOut();
    playFoley();
    // What follows waits for the foley to end. Until then UsingCamera is false, so zoom and night
    // mode do not respond yet.
    co_await platform::waitSeconds(kFoleySeconds);

    if (audio_s && CameraOn) audio_s->playOneShot(CameraOn, sounds_volume);
    setActive(CameraUI.get(), true);
    setAlpha(CameraUI.get(), 1);
    foleying = false;
    UsingCamera = true;
    setEffect<platform::FishEyeEffect>(true);
    if (broken) {
        setAlpha(brokenGUI.get(), 1);
        setActive(BrokenNoise.get(), true);
        setActive(brokenGUI.get(), true);
        setEffect<platform::GlitchEffect>(true);
    }
    // Decided anew at each raise, so a camera that broke earlier cannot zoom from here on.
    canZoom = !broken;
    if (nv_Enabled) setNightVisionEffect(true);
}

platform::Routine Noct_DigitalCamera::PutDownCam() {
    // Cleared before the wait, while UsingCamera is still true, so followZoom() has the foley time
    // to ease the view back to normal.
    isZoomed = false;
    canZoom = false;
    if (Noct_MouseZoom* squint = Player ? Player->getComponent<Noct_MouseZoom>() : nullptr) {
        squint->setEnabled(true);
        squint->canZoom = true;
    }
    playFoley();
    co_await platform::waitSeconds(kFoleySeconds);
    lowered();
}

// The shared end of a lower, whether its wait ran out or onDisable() cut it short, so both leave
// the same state.
void Noct_DigitalCamera::lowered() {
    foleying = false;
    UsingCamera = false;
    setActive(CameraUI.get(), false);
    setEffect<platform::FishEyeEffect>(false);
    if (auto* squint = getComponent<Noct_MouseZoom>()) squint->canZoom = true;
    if (broken) {
        setActive(brokenGUI.get(), false);
        setEffect<platform::GlitchEffect>(false);
        setActive(BrokenNoise.get(), false);
    }
    if (nv_Enabled) {
        setNightVisionEffect(false);
        // nv_turnOn is left as it is, so night vision that was on returns by itself after the next
        // raise unless the battery has run out meanwhile.
        nv_Enabled = false;
    }
}

// The button is refused while zooming is set, so zooms cannot overlap.
platform::Routine Noct_DigitalCamera::zoomming() {
    zooming = true;
    co_await platform::waitSeconds(lenght);
    zooming = false;
}

// Hiding the player (getting into a vehicle) stops a raise, a lower or a zoom where it is, and their
// flags would hold the camera and zoom buttons back for good. A lower under way is ended as its sequence
// ends it; a raise is called off, so the camera is down either way; a zoom has already moved the view.
// Disabled alone, the behaviour keeps its sequences running, and so does one being destroyed until it is
// gone.
void Noct_DigitalCamera::onDisable() {
    if (gameObject().activeInHierarchy()) return;
    if (foleying) {
        // UsingCamera is still true during a lower and not yet true during a raise, which is how
        // the two are told apart here.
        if (UsingCamera)
            lowered();
        else
            foleying = false;
    }
    zooming = false;
}

platform::Routine Noct_DigitalCamera::DpadControl(Dpad value) {
    // The busy flags are noted at the push and not read again after the wait, so a menu opened or
    // closed within those 0.15 seconds does not change the outcome. HasCamera, canUse, foleying
    // and UsingCamera are read after it.
    const BusyFlags noted = BusyFlags::now();
    // Disarms the pad so that a held direction does not count as a new push; PollDpad() arms it
    // again.
    flag = false;
    co_await platform::waitSeconds(kDpadSeconds);
    if (value == Dpad::Left && HasCamera && canUse && !noted.examining && !noted.securityCam &&
        !noted.reading && !foleying && !noted.paused && !noted.inventoryOpen)
        requestRaiseOrLower();
    if (value == Dpad::Up && UsingCamera && nv_canUse && !noted.any()) {
        nv_soundplayed = false;
        nv_turnOn = !nv_Enabled;
    }
    stopRoutine("DpadControl");
}

// canUse is not registered here; awake() sets it.
SKRAAL_CLASS(Noct_DigitalCamera) {
    c.base<platform::Behaviour>();
    c.field("CameraOn", &Noct_DigitalCamera::CameraOn);
    c.field("FoleySound", &Noct_DigitalCamera::FoleySound);
    c.field("audio_s", &Noct_DigitalCamera::audio_s);
    c.field("CameraUI", &Noct_DigitalCamera::CameraUI);
    c.field("mainCam", &Noct_DigitalCamera::mainCam);
    c.field("anim", &Noct_DigitalCamera::anim);
    c.field("Player", &Noct_DigitalCamera::Player);
    c.field("sounds_volume", &Noct_DigitalCamera::sounds_volume);
    c.field("NoItemsHands", &Noct_DigitalCamera::NoItemsHands);
    c.field("foleying", &Noct_DigitalCamera::foleying);
    c.field("HasCamera", &Noct_DigitalCamera::HasCamera);
    c.field("UsingCamera", &Noct_DigitalCamera::UsingCamera);
    c.field("TakeCamera", &Noct_DigitalCamera::TakeCamera);
    c.field("PutOutCamera", &Noct_DigitalCamera::PutOutCamera);
    c.field("normal", &Noct_DigitalCamera::normal);
    c.field("zoom", &Noct_DigitalCamera::zoom);
    c.field("smooth", &Noct_DigitalCamera::smooth);
    c.field("isZoomed", &Noct_DigitalCamera::isZoomed);
    c.field("canZoom", &Noct_DigitalCamera::canZoom);
    c.field("main_camera", &Noct_DigitalCamera::main_camera);
    c.field("weapons_camera", &Noct_DigitalCamera::weapons_camera);
    c.field("brokenZoom", &Noct_DigitalCamera::brokenZoom);
    c.field("ZoomIn", &Noct_DigitalCamera::ZoomIn);
    c.field("ZoomOut", &Noct_DigitalCamera::ZoomOut);
    c.field("zoomAudioSource", &Noct_DigitalCamera::zoomAudioSource);
    c.field("zooming", &Noct_DigitalCamera::zooming);
    c.field("lenght", &Noct_DigitalCamera::lenght);
    c.field("lineIndicator", &Noct_DigitalCamera::lineIndicator);
    c.field("broke_sound", &Noct_DigitalCamera::broke_sound);
    c.field("BrokenNoise", &Noct_DigitalCamera::BrokenNoise);
    c.field("brokenGUI", &Noct_DigitalCamera::brokenGUI);
    c.field("camera_effect", &Noct_DigitalCamera::camera_effect);
    c.field("broken", &Noct_DigitalCamera::broken);
    c.field("BrokeIt", &Noct_DigitalCamera::BrokeIt);
    c.field("nv_canUse", &Noct_DigitalCamera::nv_canUse);
    c.field("nv_Enabled", &Noct_DigitalCamera::nv_Enabled);
    c.field("nv_Life", &Noct_DigitalCamera::nv_Life);
    c.field("nv_MaxLife", &Noct_DigitalCamera::nv_MaxLife);
    c.field("nv_SpeedIncrease", &Noct_DigitalCamera::nv_SpeedIncrease);
    c.field("nv_SpeedDecrease", &Noct_DigitalCamera::nv_SpeedDecrease);
    c.field("nv_on", &Noct_DigitalCamera::nv_on);
    c.field("nv_off", &Noct_DigitalCamera::nv_off);
    c.field("nv_batterydead", &Noct_DigitalCamera::nv_batterydead);
    c.field("nv_audiosource", &Noct_DigitalCamera::nv_audiosource);
    c.field("nv_soundplayed", &Noct_DigitalCamera::nv_soundplayed);
    c.field("nv_batterysoundplayed", &Noct_DigitalCamera::nv_batterysoundplayed);
    c.field("nv_soundvolume", &Noct_DigitalCamera::nv_soundvolume);
    c.field("nv_turnOn", &Noct_DigitalCamera::nv_turnOn);
    c.field("nv_LifeGUI", &Noct_DigitalCamera::nv_LifeGUI);
    c.field("flag", &Noct_DigitalCamera::flag);
    // Registered by name, unlike zoomming and DpadControl, which are started only from within this
    // class.
    c.method("CameraUse", &Noct_DigitalCamera::CameraUse);
    c.routine("TakeCam", &Noct_DigitalCamera::TakeCam);
    c.routine("PutDownCam", &Noct_DigitalCamera::PutDownCam);
}
