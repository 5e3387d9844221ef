#pragma once
// How the simulated advertising network behaves, from <data dir>/ads.json, e.g.
//   {"fillRate": 0.8, "loadDelaySeconds": 2, "showSeconds": 5}
// fillRate: the chance (0 to 1) that a load brings an ad; loadDelaySeconds: real seconds a load takes
// (0 to 3600); showSeconds: how long a full-screen ad plays (0.5 to 600). Missing keys keep their defaults.
#include <string>
#include <string_view>

namespace skraal::engine {

struct AdsSettings {
    double fillRate = 1.0;
    double loadDelaySeconds = 2.0;
    double showSeconds = 5.0;

    // The settings in the text; a ContentError naming `source` and what is wrong otherwise.
    static AdsSettings parse(std::string_view text, const std::string& source);
    // The file's settings; the defaults when there is no such file. Throws ContentError like parse.
    static AdsSettings read(const std::string& file);
};

}  // namespace skraal::engine
