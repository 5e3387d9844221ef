#include "inventory/DoorLock.h"

namespace DoorLock {

void play(const platform::Ref<platform::AudioSource>& source, platform::AudioClip* clip) {
    if (source && clip) source->playOneShot(clip);
}

bool unlock(SafeMode& state, const platform::Ref<platform::AudioSource>& source,
            platform::AudioClip* unlocked) {
    if (state != SafeMode::Locked) return false;
    state = SafeMode::Open;
    play(source, unlocked);
    return true;
}

void freeWhenCleared(SafeMode& state, int barricadesStanding) {
    // Below 0 when more planks name the door than it lists: it is just as free.
    if (state == SafeMode::Jammed && barricadesStanding <= 0) state = SafeMode::Open;
}

}  // namespace DoorLock
