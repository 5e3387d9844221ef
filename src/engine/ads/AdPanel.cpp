/*
 * Hands the close button's call, registered as "Close", to the network showing the ad; without a
 * network it does nothing.
 */
#include "engine/ads/AdPanel.h"

#include "engine/ads/SimulatedAdNetwork.h"
#include "platform/Reflection.h"

namespace skraal::engine {

void AdPanel::Close() {
    if (network) network->closeShowing();
}

SKRAAL_CLASS_AS(AdPanel, "AdPanel") {
    c.base<platform::Behaviour>();
    c.method("Close", &AdPanel::Close);
}

}  // namespace skraal::engine
