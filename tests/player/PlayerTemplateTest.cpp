/*
 * Spawns the player from its template and checks how the copy is wired: its name, tag, layer and
 * components, the nesting of its camera and weapon parts, and the objects its references lead to.
 * The fixture spawns a fresh player for each test, and the tests then only read. Many checks
 * compare pointers instead of testing for null, because a reference that still led into the
 * template would be set and yet belong to another object.
 */
#include "platform/Audio.h"
#include "platform/Layers.h"
#include "platform/render/Camera.h"
#include "player/Noct_CameraBloodEffect.h"
#include "player/Noct_CameraShake.h"
#include "player/Noct_CameraStates.h"
#include "player/Noct_CharacterAnimations.h"
#include "player/Noct_Leaning.h"
#include "player/Noct_StabilizeKickback.h"
#include "player/SwayWeapon.h"
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

// The rig of content/templates/Player.json, as the levels place it.
class PlayerTemplateTest : public PlayerRig {
  protected:
    // The floor comes first, so that there is ground under the feet during the frame spawnPlayer
    // runs.
    PlayerTemplateTest() {
        floor();
        player = &spawnPlayer();
        root = &player->gameObject();
    }
    // The path names each level below the player, so looking a part up also checks where it is
    // nested.
    platform::GameObject& part(const std::string& path) { return child(*player, path).gameObject(); }
    // Held by this instance, not by the template it was copied from.
    bool ownPart(const platform::Component* component) {
        // An unset reference gives false before it is followed; a set one counts as own when its
        // topmost transform is the player's.
        return component && &component->transform().root() == &root->transform();
    }

    FirstPersonController* player = nullptr;
    platform::GameObject* root = nullptr;
};

TEST_F(PlayerTemplateTest, ThePlayerIsNamedTaggedAndLayeredPlayerAndCarriesTheControllersCompanions) {
    EXPECT_EQ(root->name(), "Player");
    EXPECT_EQ(root->tag(), "Player");
    // An unknown layer name yields -1, so the layer has to exist before comparing with its number
    // means anything.
    ASSERT_NE(platform::layers::nameToLayer("Player"), -1);
    EXPECT_EQ(root->layer(), platform::layers::nameToLayer("Player"));
    EXPECT_EQ(world().find("Player"), root) << "found by name, as the other behaviours look it up";
    EXPECT_EQ(world().findWithTag("Player"), root);

    EXPECT_TRUE(root->getComponent<platform::CharacterController>());
    EXPECT_TRUE(root->getComponent<platform::Rigidbody>());
    EXPECT_TRUE(root->getComponent<platform::AudioSource>());
    EXPECT_TRUE(root->getComponent<Noct_PlayerHealth>());
    EXPECT_TRUE(root->getComponent<Noct_Hiding>());
    EXPECT_TRUE(root->getComponent<Noct_Footsteps>());
    EXPECT_TRUE(root->getComponent<Noct_Stamina>());
    EXPECT_TRUE(root->getComponent<Noct_CharacterAnimations>());
    EXPECT_TRUE(root->getComponent<Noct_CameraStates>());
    // Looking around is split over two components of this type: the root takes MouseX, and the
    // part below the lean pivot takes MouseY, so the body turns without pitching.
    auto* yaw = root->getComponent<Noct_MouseLook>();
    ASSERT_TRUE(yaw);
    EXPECT_EQ(yaw->axes, RotationAxes::MouseX);

    EXPECT_TRUE(ownPart(player->rigbody.get()));
    EXPECT_TRUE(ownPart(player->m_CharacterController.get()));
    EXPECT_TRUE(ownPart(player->healthScript.get()));
    EXPECT_TRUE(ownPart(player->hbScript.get())) << "the head bob below the controller";
    // Matching the main camera does not show whose camera it is; the ownership check that follows
    // ties it to this rig.
    EXPECT_EQ(player->m_Camera.get(), platform::Camera::main());
    EXPECT_TRUE(ownPart(player->m_Camera.get())) << "the rig's camera is the main camera";
    // A record of any kind fails this, a plain notice as much as an error, and the failure prints
    // them all.
    EXPECT_TRUE(game.log().records().empty()) << logText();
}

// Player / CameraPivot (lean) / MouseLook (pitch) / Camera (head bob, blood) / WeaponsCamera /
// ItemPivot / Kickback (spring) / WeaponHolder (sway), every reference inside the same instance.
TEST_F(PlayerTemplateTest, TheCameraChainRunsFromTheLeanPivotToTheWeaponHolder) {
    EXPECT_TRUE(part("CameraPivot").getComponent<Noct_Leaning>());
    // The dip and the lean thus act on one transform, which is why the leaning tests wait out the
    // landing before they read a roll.
    EXPECT_EQ(player->fallEffect.get(), &part("CameraPivot").transform())
        << "the landing dip tilts the lean pivot, which the lean turns back";
    auto* pitch = part("CameraPivot/MouseLook").getComponent<Noct_MouseLook>();
    ASSERT_TRUE(pitch);
    EXPECT_EQ(pitch->axes, RotationAxes::MouseY);

    platform::GameObject& camera = part("CameraPivot/MouseLook/Camera");
    EXPECT_EQ(camera.tag(), "MainCamera");
    EXPECT_EQ(camera.getComponent<platform::Camera>(), player->m_Camera.get());
    EXPECT_TRUE(camera.getComponent<platform::AudioListener>());
    auto* bob = camera.getComponent<HeadBobController>();
    ASSERT_TRUE(bob);
    // The controller, the camera states and the camera part must all name the same head bob, and
    // its target must be the camera's own transform.
    EXPECT_EQ(bob, player->hbScript.get());
    EXPECT_EQ(bob->t_Target.get(), &camera.transform());
    EXPECT_EQ(root->getComponent<Noct_CameraStates>()->_HeadBobController.get(), bob);
    auto* blood = camera.getComponent<Noct_CameraBloodEffect>();
    ASSERT_TRUE(blood);
    // Both must refer to one health component, or the effect could follow the health of another
    // object.
    EXPECT_EQ(blood->healthScript.get(), player->healthScript.get());

    platform::GameObject& weaponsCamera = part("CameraPivot/MouseLook/Camera/WeaponsCamera");
    auto* weaponView = weaponsCamera.getComponent<platform::Camera>();
    ASSERT_TRUE(weaponView);
    EXPECT_GT(weaponView->depth, player->m_Camera->depth) << "drawn over the view";
    // Including Weapon and leaving out Player lets this camera add the held item without drawing
    // objects of the player's layer over the view.
    EXPECT_TRUE(weaponView->cullingMask.contains(platform::layers::nameToLayer("Weapon")));
    EXPECT_FALSE(weaponView->cullingMask.contains(platform::layers::nameToLayer("Player")));

    auto* spring = part("CameraPivot/MouseLook/Camera/WeaponsCamera/ItemPivot/Kickback")
                       .getComponent<Noct_StabilizeKickback>();
    ASSERT_TRUE(spring);
    // The spring's target and the controller's item dip must be this one transform; a dip applied
    // elsewhere would not be turned back by the spring.
    EXPECT_EQ(spring->myTransform.get(), &spring->transform());
    EXPECT_EQ(player->fallEffectItem.get(), &spring->transform())
        << "the landing dip tilts the held items where the kickback spring turns them back";
    // The holder hangs below the spring, so its sway adds to the kick and dip it inherits from the
    // parent.
    EXPECT_TRUE(part("CameraPivot/MouseLook/Camera/WeaponsCamera/ItemPivot/Kickback/WeaponHolder")
                    .getComponent<SwayWeapon>());
}

TEST_F(PlayerTemplateTest, TheSoundsOfHealthAndBreathPlayOnSourcesOfTheRig) {
    Noct_PlayerHealth& life = health(*player);
    EXPECT_TRUE(ownPart(life.Heart_audioSource.get()));
    EXPECT_TRUE(ownPart(life.Hurts_audioSource.get()));
    EXPECT_TRUE(ownPart(life.Falling_audioSource.get()));
    // Just the spawn's single frame has passed and no test code has hurt the player, so the heart
    // must start without an injury.
    EXPECT_TRUE(life.Heart_audioSource->isPlaying()) << "the heart beats from the start";
    EXPECT_EQ(life.controller.get(), player->m_CharacterController.get());
    auto& stamina = *root->getComponent<Noct_Stamina>();
    EXPECT_TRUE(ownPart(stamina.Breath_AudioSource.get()));
    // Compared with the spawned controller itself, which a reference left on the template would
    // fail.
    EXPECT_EQ(stamina.Player.get(), player);
    EXPECT_EQ(root->getComponent<Noct_CameraStates>()->Player.get(), player);
}

}  // namespace
}  // namespace skraal::test
