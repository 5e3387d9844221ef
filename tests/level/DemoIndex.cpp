/*
 * Turns the text of the demo index into DemoEntry values and refuses it at the first thing that is
 * wrong. parseDemoIndex checks the outer array and hands each element to readEntry, which pulls
 * the fields out through an EntryReader. The place of the entry is passed down as text, so each
 * error names the source, the entry's index and the fault. Nothing is returned from a partly good
 * index, because errors leave as DemoIndexError.
 */
#include "tests/level/DemoIndex.h"

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace skraal::test {

namespace {

using nlohmann::json;

// Typed access to one JSON object. It keeps a reference to the entry, so the parsed index must
// outlive it.
class EntryReader {
  public:
    EntryReader(const json& entry, std::string where) : entry_(entry), where_(std::move(where)) {}

    [[noreturn]] void fail(const std::string& what) const { throw DemoIndexError(where_ + ": " + what); }

    const json& field(const char* key) const {
        // Looking up a missing key with operator[] on a const json is undefined, so the key is
        // checked first.
        if (!entry_.contains(key)) fail(std::string("no \"") + key + "\"");
        return entry_[key];
    }
    std::string text(const char* key) const {
        const json& value = field(key);
        if (!value.is_string() || value.get<std::string>().empty())
            fail(std::string("expected \"") + key + "\" to be a text that is not empty");
        return value.get<std::string>();
    }
    std::int64_t whole(const char* key, std::int64_t least, std::int64_t most) const {
        const json& value = field(key);
        // The type test comes first: "10" in quotes or 2.5 is refused before any conversion to an
        // integer.
        if (!value.is_number_integer() || value.get<std::int64_t>() < least ||
            value.get<std::int64_t>() > most)
            fail(std::string("expected \"") + key + "\" to be a whole number from " + std::to_string(least) +
                 " to " + std::to_string(most));
        return value.get<std::int64_t>();
    }
    // Refuses a misspelt key by its name instead of silently ignoring it.
    void onlyKnownKeys() const {
        static const std::set<std::string> known{"input", "scene", "frames", "seed", "progress", "expect"};
        for (const auto& [key, value] : entry_.items())
            if (!known.count(key)) fail("unknown key \"" + key + "\"");
    }

  private:
    const json& entry_;
    std::string where_;
};

DemoEntry readEntry(const json& entry, const std::string& where, const std::string& root) {
    // The reader looks up keys, so anything but an object has to be turned away before it is
    // built.
    if (!entry.is_object()) throw DemoIndexError(where + ": expected an object");
    EntryReader read(entry, where);
    // Runs before the fields are read, so "frame" written for "frames" is reported as an unknown
    // key and not as a missing one.
    read.onlyKnownKeys();
    DemoEntry demo;
    demo.input = read.text("input");
    // The path is resolved against root for this check only; the entry keeps it as written.
    if (!std::filesystem::is_regular_file(std::filesystem::path(root) / demo.input))
        read.fail("no input file " + demo.input);
    demo.scene = read.text("scene");
    // The upper limit passed to whole() is the largest int, so the cast cannot cut the value.
    demo.frames = static_cast<int>(read.whole("frames", 1, std::numeric_limits<int>::max()));
    demo.seed = static_cast<std::uint64_t>(read.whole("seed", 0, std::numeric_limits<std::int64_t>::max()));
    const json& progress = read.field("progress");
    if (!progress.is_object()) read.fail("expected \"progress\" to be an object of preference keys");
    for (const auto& [key, value] : progress.items()) {
        // The range is tested on the 64-bit value. 4294967296 is therefore refused, where a direct
        // read as a 32-bit int could turn it into 0.
        if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<std::int64_t>() <= std::numeric_limits<int>::max())
            demo.progress[key] = static_cast<int>(value.get<std::int64_t>());
        else if (value.is_string())
            demo.progress[key] = value.get<std::string>();
        else
            read.fail("progress \"" + key + "\": expected a 32-bit whole number or a text");
    }
    const json& expect = read.field("expect");
    if (!expect.is_array()) read.fail("expected \"expect\" to be an array of log texts");
    for (const json& line : expect) {
        if (!line.is_string() || line.get<std::string>().empty())
            read.fail("expected every \"expect\" entry to be a log text that is not empty");
        demo.expect.push_back(line.get<std::string>());
    }
    return demo;
}

}  // namespace

std::vector<DemoEntry> parseDemoIndex(const std::string& text, const std::string& source,
                                      const std::string& root) {
    // The last argument switches exceptions off, so bad text comes back as a discarded value and
    // can be reported as a DemoIndexError.
    const json index = json::parse(text, nullptr, false);
    if (index.is_discarded()) throw DemoIndexError(source + ": not valid JSON");
    if (!index.is_array()) throw DemoIndexError(source + ": expected an array of demo entries");
    std::vector<DemoEntry> demos;
    std::set<std::string> inputs;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const std::string where = source + ": entry " + std::to_string(i);
        demos.push_back(readEntry(index[i], where, root));
        // insert() reports false in second when the input was there already, and the error then
        // names the later of the two entries.
        if (!inputs.insert(demos.back().input).second)
            throw DemoIndexError(where + ": " + demos.back().input + " is listed twice");
    }
    return demos;
}

}  // namespace skraal::test
