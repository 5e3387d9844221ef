#pragma once
// The full-screen panel of a simulated ad; its close button calls "Close".
#include "platform/Behaviour.h"

namespace skraal::engine {

class SimulatedAdNetwork;

class AdPanel final : public platform::Behaviour {
  public:
    // Set by the network that shows the panel; the panel goes before the network does.
    SimulatedAdNetwork* network = nullptr;

    void Close();
};

}  // namespace skraal::engine
