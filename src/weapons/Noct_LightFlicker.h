#pragma once
// Modulates a light over time with a wave. Lamps with a flickering light and the flashlight switch it on
// and off; while off, the light keeps the value it had last.
#include "platform/Behaviour.h"

class Noct_LightFlicker : public platform::Behaviour {};
