/*
 * Writes the player's m_CanRun flag each frame from the backing state, the class-wide footsteps
 * flag and the stamina value. start() looks up both controllers and sets the breathing clip
 * playing.
 */
#include "player/Noct_Stamina.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "player/FirstPersonController.h"
#include "player/Noct_Footsteps.h"

namespace {
constexpr float kLeastToRun = 20;
constexpr float kMost = 100;
}  // namespace

void Noct_Stamina::start() {
    own_ = getComponent<FirstPersonController>();
    if (platform::GameObject* player = world().find("Player"))
        Player = player->getComponent<FirstPersonController>();
    if (auto* source = Breath_AudioSource.get(); source && BreathSound) {
        source->clip = BreathSound;
        source->play();
    }
}

void Noct_Stamina::update() {
    if (FirstPersonController* player = Player.get()) {
        // Backing away is tested first, so it wins even at full stamina. If neither branch
        // applies, m_CanRun keeps its last value; stamina of exactly 20 is enough to grant it.
        if (own_ && own_->Backwards)
            player->m_CanRun = false;
        else if (Noct_Footsteps::CanRun && stamina >= kLeastToRun)
            player->m_CanRun = true;
    }
    // Caps only the top: 120 becomes 100.
    if (stamina >= kMost) stamina = kMost;
}

SKRAAL_CLASS(Noct_Stamina) {
    c.base<platform::Behaviour>();
    c.field("speedDecrease", &Noct_Stamina::speedDecrease);
    c.field("speedIncrease", &Noct_Stamina::speedIncrease);
    c.field("stamina", &Noct_Stamina::stamina);
    c.field("BarRect", &Noct_Stamina::BarRect);
    c.field("BreathSound", &Noct_Stamina::BreathSound);
    c.field("Breath_AudioSource", &Noct_Stamina::Breath_AudioSource);
    c.method("Busy", &Noct_Stamina::Busy);
}
