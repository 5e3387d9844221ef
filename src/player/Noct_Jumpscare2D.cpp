/*
 * Shows a picture on a shared HUD image when the player enters, then swaps it for nullSprite after
 * showFor seconds. onTriggerEnter places and fills the image, raises active and starts HideSprite,
 * which lowers active again once the wait is over. Sound and shake are extras that do not affect
 * this cycle.
 */
#include "player/Noct_Jumpscare2D.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "player/JumpscareSteps.h"

void Noct_Jumpscare2D::start() {
    Player = world().find("Player");
}

void Noct_Jumpscare2D::onTriggerEnter(platform::Collider& other) {
    if (!JumpscareSteps::isPlayer(other)) return;
    if (deactivateColliderAfterCollision) JumpscareSteps::disableOwnCollider(*this);
    jumpScareObj = world().find("Jumpscare_sprite");
    jumpScareSpriteRenderer = jumpScareObj ? jumpScareObj->getComponent<platform::Image>() : nullptr;
    // While active is up the picture is still showing, so another entry neither restarts it nor
    // starts a second HideSprite. A valid image also proves that jumpScareObj is there for the
    // lines below.
    if (active || !jumpScareSpriteRenderer) return;
    platform::Transform& picture = jumpScareObj->transform();
    picture.setLocalPosition({spritePosition.x, spritePosition.y, 0.3f});
    picture.setLocalScale({spriteScale.x, spriteScale.y, 1});
    jumpScareSpriteRenderer->sprite = jumpScareSprite;
    jumpScareSpriteRenderer->color = spriteColor;
    active = true;
    JumpscareSteps::logFired(*this);
    if (ShakeEffect) JumpscareSteps::shake(Player, ShakeValue);
    // Started by its registered name, so this text and the c.routine entry must stay the same.
    startRoutine("HideSprite");
    if (JumpscareSound)
        if (auto* source = getComponent<platform::AudioSource>()) source->playOneShot(JumpscareSound);
}

platform::Routine Noct_Jumpscare2D::HideSprite() {
    co_await platform::waitSeconds(showFor);
    active = false;
    // Checked again because the image may have gone during the wait.
    if (jumpScareSpriteRenderer) jumpScareSpriteRenderer->sprite = nullSprite;
}

SKRAAL_CLASS(Noct_Jumpscare2D) {
    c.base<platform::Behaviour>();
    c.field("jumpScareSprite", &Noct_Jumpscare2D::jumpScareSprite);
    c.field("nullSprite", &Noct_Jumpscare2D::nullSprite);
    c.field("spritePosition", &Noct_Jumpscare2D::spritePosition);
    c.field("spriteScale", &Noct_Jumpscare2D::spriteScale);
    c.field("spriteColor", &Noct_Jumpscare2D::spriteColor);
    c.field("JumpscareSound", &Noct_Jumpscare2D::JumpscareSound);
    c.field("deactivateColliderAfterCollision", &Noct_Jumpscare2D::deactivateColliderAfterCollision);
    c.field("showFor", &Noct_Jumpscare2D::showFor);
    c.field("active", &Noct_Jumpscare2D::active);
    c.field("Player", &Noct_Jumpscare2D::Player);
    c.field("ShakeEffect", &Noct_Jumpscare2D::ShakeEffect);
    c.field("ShakeValue", &Noct_Jumpscare2D::ShakeValue);
    c.routine("HideSprite", &Noct_Jumpscare2D::HideSprite);
}
