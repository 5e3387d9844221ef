#pragma once
// What level play asks of the front end's sound manager, found in the running world when present.
class SoundHook {
  public:
    virtual ~SoundHook() = default;
    virtual void playButtonSound() = 0;
    virtual void playBoatSound() = 0;
};
