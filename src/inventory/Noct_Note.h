#pragma once
// A readable note in the world: the UI panel that shows it (faded in and out while reading).
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_Note : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> UI_Note;
};
