#include "ai/ZombieVoice.h"

#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/Reflection.h"

void ZombieVoice::start() {
    brain_ = getComponentInParent<Noct_AIZombieStateMachine>();
}

void ZombieVoice::update() {
    // The groan is looked at only once the zombie is dead: a living crowd's voices stay out of the frame.
    const Noct_AIZombieStateMachine* brain = brain_.get();
    if (!brain || brain->health() > 0) return;
    if (platform::AudioSource* voice = groan.get(); voice && voice->isPlaying()) voice->stop();
}

SKRAAL_CLASS(ZombieVoice) {
    c.base<platform::Behaviour>();
    c.field("groan", &ZombieVoice::groan);
}
