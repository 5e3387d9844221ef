/*
 * Turns the ad settings file into checked values. Reading passes the file's text to the parser,
 * which starts from the defaults and overwrites one member for each key, with a single table
 * supplying the accepted names, members and ranges. The first bad entry throws, so no partly read
 * settings reach the caller.
 */
#include "engine/ads/AdsSettings.h"

#include <cmath>
#include <filesystem>

#include "engine/runtime/JsonText.h"
#include "platform/Reflection.h"

namespace skraal::engine {

namespace {

// The member pointer lets one loop check and store every setting; both bounds are inclusive.
struct Bound {
    const char* key;
    double AdsSettings::*value;
    double min;
    double max;
};

constexpr Bound kBounds[] = {
    {"fillRate", &AdsSettings::fillRate, 0.0, 1.0},
    {"loadDelaySeconds", &AdsSettings::loadDelaySeconds, 0.0, 3600.0},
    {"showSeconds", &AdsSettings::showSeconds, 0.5, 600.0},
};

std::string range(const Bound& b) {
    auto text = [](double d) {
        std::string s = std::to_string(d);
        // std::to_string writes six decimals: 0.5 becomes "0.500000" and is cut to "0.5", while
        // 3600 is cut to "3600." and then loses its point.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.ends_with('.')) s.pop_back();
        return s;
    };
    return "a number from " + text(b.min) + " to " + text(b.max);
}

}  // namespace

AdsSettings AdsSettings::parse(std::string_view text, const std::string& source) {
    const nlohmann::json doc = platform::parseContent(text, source);
    if (!doc.is_object()) throw platform::ContentError(source + ": expected an object of ad settings");
    AdsSettings settings;
    for (const auto& [key, value] : doc.items()) {
        const Bound* bound = nullptr;
        for (const Bound& b : kBounds)
            if (key == b.key) bound = &b;
        if (!bound)
            throw platform::ContentError(source + ": unknown setting \"" + key +
                                         "\" (expected fillRate, loadDelaySeconds or showSeconds)");
        // A value that is not a number becomes NAN, which fails both comparisons below and so gets
        // the same range message.
        const double d = value.is_number() ? value.get<double>() : NAN;
        if (!(d >= bound->min && d <= bound->max))
            throw platform::ContentError(source + ": \"" + key + "\": expected " + range(*bound));
        settings.*(bound->value) = d;
    }
    return settings;
}

AdsSettings AdsSettings::read(const std::string& file) {
    // Only a file that is not there means the defaults; one that cannot be looked at is refused.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return {};
    return parse(platform::readContentFile(file), file);
}

}  // namespace skraal::engine
