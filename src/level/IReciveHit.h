#pragma once
// Something that reacts to being hit (the barrel, the animal); whatever does the hitting calls getHit().
class IReciveHit {
  public:
    virtual ~IReciveHit() = default;
    virtual void getHit() = 0;
};
