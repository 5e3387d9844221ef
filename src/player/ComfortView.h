#pragma once
// Hands the player's view, look and volume settings to the platform: the main camera's drawn field of
// view, the look speed of the mouse and of the sticks, and each sound source's share of the volumes.
// The pause manager follows them every frame, so a change made in a settings panel shows at once and a
// level starts with the stored choice; a settings panel applies everything at once after a change.
#include "platform/Object.h"

namespace platform {
class World;
}

class ComfortView {
  public:
    // The view, the look and every source's volume, now.
    static void apply(platform::World& world);

    // The view and the look every frame. The volumes reach the sources only when they differ from what
    // this follower gave them last, or when an object was made since its last call (a scene load or a
    // spawn may have brought sources of its own); sources start as designed, so while every volume is
    // as designed only a change has anything to hand out.
    void follow(platform::World& world);

  private:
    struct Volumes {
        float music = 1;
        float effects = 1;
        bool operator==(const Volumes&) const = default;
        bool designed() const { return *this == Volumes{}; }
    };
    static Volumes storedVolumes();
    static void applyView(platform::World& world);
    static void applyVolumes(platform::World& world, Volumes volumes);

    Volumes given_;
    platform::InstanceId newestSeen_ = 0;
};
