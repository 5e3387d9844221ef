#pragma once
// Marks the chain of the boat in a scene; it has no behaviour of its own.
#include "platform/Behaviour.h"

namespace Skraal {

class ChainController : public platform::Behaviour {};

}  // namespace Skraal
