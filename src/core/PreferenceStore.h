#pragma once
// The preferences store of the running game, for the class-wide facades that have no scene object.
#include "platform/Prefs.h"
#include "platform/World.h"

inline platform::Prefs& preferenceStore() {
    return platform::World::current()->prefs();
}
