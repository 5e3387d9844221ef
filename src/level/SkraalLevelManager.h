#pragma once
// A marker behaviour of the boat-repair scenes, distinct from the global LevelManager that runs the
// stages. Scene files name it "Skraal.LevelManager".
#include "platform/Behaviour.h"

namespace Skraal {

class LevelManager : public platform::Behaviour {};

}  // namespace Skraal
