#pragma once
// Installs the simulated advertising network, set up by <data dir>/ads.json (see AdsSettings.h) and
// seeded with the run's seed. Settings that are refused are said in the log; the network then keeps
// its defaults.
#include "engine/ads/AdsSettings.h"
#include "engine/runtime/Context.h"

namespace skraal::engine {

class SimulatedAdNetwork;

SimulatedAdNetwork& installAds(platform::Context& ctx);
// With these settings whatever the data directory holds (tests).
SimulatedAdNetwork& installAds(platform::Context& ctx, const AdsSettings& settings);

}  // namespace skraal::engine
