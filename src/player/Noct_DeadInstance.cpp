/*
 * Plays the death sound, waits, fades a full-screen texture in and then loads the active scene
 * again. The Fade routine only waits secBeforeFade and sets fadeIn, which gates both update and
 * onGui. update turns the elapsed time into tempTime, and onGui uses that as the texture's
 * opacity.
 */
#include "player/Noct_DeadInstance.h"

#include "platform/Device.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Ui.h"

void Noct_DeadInstance::start() {
    playDieSound();
    startRoutine(Fade(), "Fade");
}

// A positioned one-shot on an object of its own, so the sound outlives nothing it depends on.
void Noct_DeadInstance::playDieSound() {
    if (!dieSound) return;
    auto& speaker = world().createObject("One shot audio");
    // Kept inactive until position, clip and blend are set, so that activation finds a complete
    // source.
    speaker.setActive(false);
    speaker.transform().setPosition(transform().position());
    auto& source = speaker.addComponent<platform::AudioSource>();
    source.clip = dieSound;
    source.spatialBlend = 1.0f;
    speaker.setActive(true);
    // The speaker is removed once the clip has had time to play through.
    world().destroy(speaker, dieSound->length());
}

platform::Routine Noct_DeadInstance::Fade() {
    co_await platform::waitSeconds(secBeforeFade);
    fadeIn = true;
}

void Noct_DeadInstance::update() {
    if (!fadeIn) return;
    if (time < fadeTime) time += world().time().deltaTime();
    // With fadeTime 5, two seconds of fading give 0.4. The last step may overshoot fadeTime, and
    // the clamp holds the result at 1.
    tempTime = platform::mathf::clamp01(time / fadeTime);
    if (tempTime >= 1) world().scenes().load(world().scenes().activeScene().buildIndex);
}

void Noct_DeadInstance::onGui() {
    if (!fadeIn) return;
    auto& ui = world().ui();
    const auto screen = world().device().screen();
    // The colour is state of the shared ui, so it is put back after drawing; otherwise later
    // drawing would take on this fade's opacity.
    const platform::Color before = ui.guiColor();
    ui.setGuiColor({1, 1, 1, tempTime});
    ui.drawTexture({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}, fadeTexture);
    ui.setGuiColor(before);
}

SKRAAL_CLASS(Noct_DeadInstance) {
    c.base<platform::Behaviour>();
    c.field("secBeforeFade", &Noct_DeadInstance::secBeforeFade);
    c.field("fadeTime", &Noct_DeadInstance::fadeTime);
    c.field("fadeTexture", &Noct_DeadInstance::fadeTexture);
    c.field("fadeIn", &Noct_DeadInstance::fadeIn);
    c.field("tempTime", &Noct_DeadInstance::tempTime);
    c.field("time", &Noct_DeadInstance::time);
    c.field("dieSound", &Noct_DeadInstance::dieSound);
    c.routine("Fade", &Noct_DeadInstance::Fade);
}
