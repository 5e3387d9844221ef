// The quick reader of plain JSON against the general parser: whatever text it takes, the general parser
// must take too and build the same value, of the same kinds. A difference aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/JsonText.h"
#include "engine/runtime/PlainJson.h"

namespace {

using nlohmann::json;

bool sameValue(const json& a, const json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameValue(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<json> plain = platform::parsePlainJson(text);
    if (!plain) return 0;
    if (platform::jsonNesting(text) > platform::kMaxJsonDepth) std::abort();
    json general;
    try {
        general = json::parse(text);
    } catch (const json::exception&) {
        std::abort();
    }
    if (!sameValue(*plain, general)) std::abort();
    return 0;
}
