#pragma once
// The player's digital camera: owned or not, up or down, whole or broken; raising, lowering and breaking
// are requests it carries out itself.
//
// Raised, it shows the view through a fish-eye lens with its overlay, zooms in two steps with a zoom bar
// and has night vision on a battery of its own. Once broken it glitches, plays static and refuses to zoom.
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "weapons/Dpad.h"

namespace platform {
class Camera;
class ClipAnimation;
class GlitchEffect;
class Image;
class Slider;
}  // namespace platform

class Noct_DigitalCamera : public platform::Behaviour {
  public:
    platform::AudioClip* CameraOn = nullptr;
    // One is picked at random per raise or lower.
    std::vector<platform::AudioClip*> FoleySound;
    platform::Ref<platform::AudioSource> audio_s;
    platform::Ref<platform::GameObject> CameraUI;
    platform::Ref<platform::GameObject> mainCam;
    // "CamHolder", whose clip "CamFoley" plays on each raise and lower.
    platform::Ref<platform::GameObject> anim;
    platform::Ref<platform::GameObject> Player;
    float sounds_volume = 0;
    platform::Ref<platform::ClipAnimation> NoItemsHands;
    // A raise or lower is running.
    bool foleying = false;
    // The camera may be raised or lowered by its button.
    static inline bool canUse = true;
    bool HasCamera = false;
    // The camera is up before the eyes.
    bool UsingCamera = false;
    // Requests: raise / lower now.
    bool TakeCamera = false;
    bool PutOutCamera = false;
    // Fields of view in degrees and the rate per second at which the view follows.
    float normal = 0;
    float zoom = 0;
    float smooth = 0;
    bool isZoomed = false;
    bool canZoom = false;
    platform::Ref<platform::Camera> main_camera;
    // Carries the fish-eye, glitch and colour-correction (night vision) effects.
    platform::Ref<platform::Camera> weapons_camera;
    platform::AudioClip* brokenZoom = nullptr;
    platform::AudioClip* ZoomIn = nullptr;
    platform::AudioClip* ZoomOut = nullptr;
    platform::Ref<platform::AudioSource> zoomAudioSource;
    // A zoom movement is running; it takes `lenght` seconds, which is also the zoom bar's speed.
    bool zooming = false;
    float lenght = 0;
    platform::Ref<platform::Slider> lineIndicator;
    platform::AudioClip* broke_sound = nullptr;
    // Static of a broken camera; its object is switched on and off.
    platform::Ref<platform::AudioSource> BrokenNoise;
    platform::Ref<platform::GameObject> brokenGUI;
    platform::Ref<platform::GlitchEffect> camera_effect;
    // Broken for good.
    bool broken = false;
    // Request: break now (a zone that breaks cameras asks; the camera carries it out itself).
    bool BrokeIt = false;
    // Night vision: available, on, and its battery.
    bool nv_canUse = false;
    bool nv_Enabled = false;
    float nv_Life = 0;
    float nv_MaxLife = 0;
    // Per second: recharge while night vision is off, drain while it is on.
    float nv_SpeedIncrease = 0;
    float nv_SpeedDecrease = 0;
    platform::AudioClip* nv_on = nullptr;
    platform::AudioClip* nv_off = nullptr;
    platform::AudioClip* nv_batterydead = nullptr;
    platform::Ref<platform::AudioSource> nv_audiosource;
    // The on or off sound of the current switch / the battery-dead sound has been played.
    bool nv_soundplayed = true;
    bool nv_batterysoundplayed = true;
    float nv_soundvolume = 0;
    // Night vision wanted (it is in force only while the camera is up).
    bool nv_turnOn = false;
    // The battery gauge, filled to nv_Life / 100.
    platform::Ref<platform::Image> nv_LifeGUI;
    // D-pad armed.
    bool flag = true;

    void CameraUse(bool Draw);
    platform::Routine TakeCam();
    platform::Routine PutDownCam();

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    platform::Routine zoomming();
    platform::Routine DpadControl(Dpad value);
    void followZoom(float dt);
    void moveZoomBar(float dt);
    void breakNow();
    void requestRaiseOrLower();
    void nightVision(bool securityCam, bool examining);
    void zoomButton();
    void batteryBounds();
    void batteryFlow(float dt);
    void playFoley();
    void lowered();
    void setNightVisionEffect(bool on);
    template <class Effect>
    void setEffect(bool on);
};
