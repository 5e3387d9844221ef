#pragma once
// The player's squint: a narrower view while zoomed; others take the zoom away while they own the view.
#include "platform/Behaviour.h"

class Noct_MouseZoom : public platform::Behaviour {
  public:
    bool isZoomed = false;
    // The player may toggle the zoom.
    bool canZoom = false;
};
