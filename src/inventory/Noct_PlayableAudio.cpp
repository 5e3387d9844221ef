/*
 * Plays one clip drawn at random from a list through a given audio source, and copies into a flag
 * each frame whether that source is sounding.
 */
#include "inventory/Noct_PlayableAudio.h"

#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/World.h"

void Noct_PlayableAudio::update() {
    isPlaying = SourceAudio && SourceAudio->isPlaying();
}

void Noct_PlayableAudio::PlaySound() {
    // An empty list has no index to draw, so the source keeps its clip and volume.
    if (!SourceAudio || Sounds.empty()) return;
    SourceAudio->clip = Sounds[world().random().range(0, static_cast<int>(Sounds.size()))];
    SourceAudio->volume = AudioVolume;
    SourceAudio->play();
}

SKRAAL_CLASS(Noct_PlayableAudio) {
    c.base<platform::Behaviour>();
    c.field("isPlaying", &Noct_PlayableAudio::isPlaying);
    c.field("AudioVolume", &Noct_PlayableAudio::AudioVolume);
    c.field("SourceAudio", &Noct_PlayableAudio::SourceAudio);
    c.field("Sounds", &Noct_PlayableAudio::Sounds);
    c.method("PlaySound", &Noct_PlayableAudio::PlaySound);
}
