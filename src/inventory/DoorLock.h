#pragma once
// The lock every door and drawer shares: the key turns a locked one open, broken barricades free a
// jammed one, and its sounds play on the door's own source when it has one.
#include "inventory/SafeMode.h"
#include "platform/Audio.h"
#include "platform/Ref.h"

namespace DoorLock {

// Plays the clip once on the source; a door without a source or clip stays silent.
void play(const platform::Ref<platform::AudioSource>& source, platform::AudioClip* clip);
// Only a locked door opens, with the unlocked sound; any other state is left alone and silent.
// Whether it opened.
bool unlock(SafeMode& state, const platform::Ref<platform::AudioSource>& source,
            platform::AudioClip* unlocked);
// A jammed door opens once no barricade is left standing.
void freeWhenCleared(SafeMode& state, int barricadesStanding);

}  // namespace DoorLock
