#include "core/ComfortSettings.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/PreferenceStore.h"
#include "platform/Log.h"

namespace {
// The out-of-range values already reported in this world, so a value read every frame warns once.
struct Reported {
    const platform::World* world = nullptr;
    std::map<std::string, int, std::less<>> values;
};

void reportOutOfRange(const ComfortSetting& setting, int stored, int used) {
    static Reported reported;
    platform::World* world = platform::World::current();
    if (reported.world != world) reported = {world, {}};
    auto it = reported.values.find(setting.key);
    if (it != reported.values.end() && it->second == stored) return;
    reported.values[std::string(setting.key)] = stored;
    world->log().warning("ComfortSettings: stored " + std::string(setting.key) + " " +
                         std::to_string(stored) + " is outside " + std::to_string(setting.minimum) + ".." +
                         std::to_string(setting.maximum) + "; using " + std::to_string(used));
}
}  // namespace

const ComfortSetting* comfort::find(std::string_view key) {
    for (const ComfortSetting& setting : all)
        if (setting.key == key) return &setting;
    return nullptr;
}

namespace {
bool same(const ComfortSetting& a, const ComfortSetting& b) {
    // The table's settings share their key's text, so its address mostly answers.
    const bool sameKey = a.key.data() == b.key.data() ? a.key.size() == b.key.size() : a.key == b.key;
    return sameKey && a.minimum == b.minimum && a.maximum == b.maximum && a.fallback == b.fallback;
}

// What was read since the store last changed. The behaviours that move the view read their settings
// every frame; the store's version says when a value may differ, whoever changed it.
struct KnownValues {
    const platform::World* world = nullptr;
    const platform::Prefs* store = nullptr;
    std::uint64_t version = 0;
    struct Known {
        ComfortSetting setting;
        int used;
    };
    std::vector<Known> values;

    const int* find(const ComfortSetting& setting) {
        const platform::World* w = platform::World::current();
        const platform::Prefs& s = w->prefs();
        if (w != world || &s != store || s.version() != version) {
            world = w;
            store = &s;
            version = s.version();
            values.clear();
        }
        for (const Known& known : values)
            if (same(known.setting, setting)) return &known.used;
        return nullptr;
    }
};
}  // namespace

int ComfortSettings::read(const ComfortSetting& setting) {
    static KnownValues known;
    if (const int* used = known.find(setting)) return *used;
    const int stored = preferenceStore().getInt(setting.key, setting.fallback);
    const int used = std::clamp(stored, setting.minimum, setting.maximum);
    if (used != stored) reportOutOfRange(setting, stored, used);
    known.values.push_back({setting, used});
    return used;
}

int ComfortSettings::write(const ComfortSetting& setting, int value) {
    const int stored = std::clamp(value, setting.minimum, setting.maximum);
    preferenceStore().setInt(setting.key, stored);
    return stored;
}
