// The quick reader of plain JSON against the general parser: whatever text it takes, the general parser
// must take too and build the same value, of the same kinds. A difference aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/JsonText.h"
#include "engine/runtime/PlainJson.h"
#include "tests/support/SameJson.h"

using nlohmann::json;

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
    if (!skraal::test::sameJson(*plain, general)) std::abort();
    return 0;
}
