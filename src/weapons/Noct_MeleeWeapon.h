#pragma once
// A melee weapon in the player's hands (an axe, a bat), on its own object below the weapon holder. While
// the holster has it drawn, "WeaponShoot" swings it with one of its two attack clips, and shortly after
// the swing starts a short ray from its hit point resolves the blow against enemies, planks, physics
// bodies and surfaces. The holster draws and puts it away with the clips and sounds kept here.
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "player/Noct_Hiding.h"

class Noct_MeleeWeapon : public platform::Behaviour {
  public:
    std::string weaponName;
    float meleeRange = 1;
    int damage = 60;
    float force = 150;
    // Seconds after the blow before the next swing may start.
    float cooldown = 0.1f;
    // The blow's ray starts here and runs along its forward axis.
    platform::Ref<platform::Transform> hitPosition;
    platform::LayerMask layersToAffect;
    platform::Ref<platform::GameObject> Default;
    platform::Ref<platform::GameObject> Metal;
    platform::Ref<platform::GameObject> Concrete;
    platform::Ref<platform::GameObject> Dirt;
    platform::Ref<platform::GameObject> Wood;
    platform::Ref<platform::GameObject> Blood;
    platform::Ref<platform::ClipAnimation> weaponAnim;
    std::string attackAnim;
    // While empty the weapon never swings.
    std::string secondaryAttackAnim;
    std::string putDownAnim;
    std::string drawAnim;
    // Taken from the put-away clip when first activated.
    float putDownLenght = 0;
    std::vector<platform::AudioClip*> meleeSounds;
    platform::AudioClip* PutDownSound = nullptr;
    platform::AudioClip* DrawSound = nullptr;
    float soundsVolume = 0;
    bool bodyHit = false;
    // Seconds since the current swing started.
    float coolStuff = 0;
    // How far the swing has recovered: 1 at rest.
    float coolit = 0;
    bool attacking = false;
    platform::Ref<platform::Camera> weaponCam;
    platform::Ref<Noct_Hiding> playerHiding;

    platform::Routine Attack();
    platform::Routine SecondaryAttack();
    platform::Routine MeleeHit();

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    bool maySwing() const;
    platform::Routine swing(std::string clip, float delay);
    platform::Vector3 viewDirection() const;
    void resolveBlow(const platform::RaycastHit& struck);
    void placeSurfaceEffect(const platform::RaycastHit& struck, platform::Vector3 position,
                            platform::Quaternion rotation);
    void hitMarker();
};
