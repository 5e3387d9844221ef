#pragma once
// What the scene's registry knows of a player: the body's collider, the view camera and the melee zone.
#include "platform/Ref.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

struct PlayerInfo {
    platform::Ref<platform::Collider> collider;
    platform::Ref<platform::Camera> camera;
    platform::Ref<platform::CapsuleCollider> meleeTrigger;
};
