// The advertising network's settings (<data dir>/ads.json): any bytes give settings inside their bounds
// or are refused with a reason naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ads/AdsSettings.h"
#include "platform/Reflection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using skraal::engine::AdsSettings;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const AdsSettings s = AdsSettings::parse(text, "data/ads.json");
        if (!(s.fillRate >= 0 && s.fillRate <= 1) || !(s.loadDelaySeconds >= 0) || !(s.showSeconds >= 0.5))
            std::abort();
    } catch (const platform::ContentError& e) {
        if (std::string(e.what()).find("data/ads.json") == std::string::npos) std::abort();
    }
    return 0;
}
