#pragma once
// Marks an item whose child light is its own, not a highlight: the player's hand leaves it alone.
#include "platform/Behaviour.h"

class Noct_WithNoEmission : public platform::Behaviour {};
