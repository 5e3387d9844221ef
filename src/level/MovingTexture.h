#pragma once
// Scrolls the main texture of its renderer's material sideways with game time (water, flowing mist).
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/render/Renderer.h"

class MovingTexture : public platform::Behaviour {
  public:
    // Texture widths per second.
    float scrollSpeed = 0.5f;
    // Taken from its own object when it first becomes active.
    platform::Ref<platform::Renderer> rend;

    void awake() override;
    void update() override;
};
