#include "ai/ZombieVoice.h"

#include "ai/Noct_AIZombieStateMachine.h"
#include "platform/Reflection.h"

void ZombieVoice::start() {
    brain_ = getComponentInParent<Noct_AIZombieStateMachine>();
}

void ZombieVoice::update() {
    const Noct_AIZombieStateMachine* brain = brain_.get();
    platform::AudioSource* voice = groan.get();
    if (brain && voice && brain->health() <= 0 && voice->isPlaying()) voice->stop();
}

SKRAAL_CLASS(ZombieVoice) {
    c.base<platform::Behaviour>();
    c.field("groan", &ZombieVoice::groan);
}
