// The quick reader of plain JSON builds exactly what the general parser builds (the kinds of numbers
// included), takes every content file the game ships, and leaves everything else to the general parser,
// so that what is refused, and why, does not change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/runtime/JsonText.h"
#include "engine/runtime/PlainJson.h"
#include "tests/support/SameJson.h"

namespace {

using nlohmann::json;

// Checks parsePlainJson against nlohmann's json::parse. An empty optional from the plain reader
// does not mean that the text is bad, only that it will not read it; parseJson then decides
// whether the text is taken or refused. The tests cover texts on each side of that line, the
// nesting bound where both readers stop, and the content files on disk.
TEST(PlainJson, PlainTextReadsAsTheGeneralParserReadsIt) {
    // The cases include a repeated key, where the later value 2.5 wins, and the largest unsigned
    // and smallest signed 64-bit integers.
    for (const char* text : {
             "{}",
             "[]",
             " \t\r\n{ \"a\" : [ true , false , null ] }\n",
             "{\"same\": 1, \"same\": 2.5}",
             "[0, -0, 7, -7, 0.5, -0.0, 1e3, 2E-2, 1.5e+2]",
             "[18446744073709551615, -9223372036854775808, 9223372036854775807]",
             "[\"tab\\tquote\\\"slash\\/back\\\\\", \"\\b\\f\\n\\r\"]",
             "{\"\": \"\", \"nested\": {\"deeper\": [[[{}]]]}}",
             "\"a text alone\"",
             "12",
         }) {
        SCOPED_TRACE(text);
        const std::optional<json> plain = platform::parsePlainJson(text);
        ASSERT_TRUE(plain.has_value());
        // Compared with sameJson because nlohmann's own equality takes 1 and 1.0 as equal, which
        // would hide a number read as the wrong kind.
        EXPECT_TRUE(skraal::test::sameJson(*plain, json::parse(text))) << plain->dump();
    }
}

TEST(PlainJson, AnythingElseIsLeftToTheGeneralParser) {
    // Some of these are malformed and some are valid JSON, such as an escaped letter, a byte order
    // mark or an integer one past the 64-bit range. The plain reader turns down both sorts alike.
    for (const char* text : {
             "",
             "   ",
             "{\"a\": 1,}",
             "[1,]",
             "[01]",
             "[1.]",
             "[.5]",
             "[1e]",
             "[+1]",
             "[-]",
             "[tru]",
             "{\"a\" 1}",
             "{a: 1}",
             "[1] [2]",
             "\"unended",
             "\"\\u0041\"",
             "\"\\x\"",
             "\"caf\xc3\xa9\"",
             "\"line\nbreak\"",
             "[1e400]",
             "[-1e400]",
             "[1e-400]",
             "[18446744073709551616]",
             "[-9223372036854775809]",
             "\xef\xbb\xbf{}",
             "// note\n{}",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(platform::parsePlainJson(text).has_value());
    }
    // What the general parser takes of those, the content readers still take, as the same values.
    for (const char* text : {"\"\\u0041\"", "\"caf\xc3\xa9\"", "[18446744073709551616]", "\xef\xbb\xbf{}"}) {
        SCOPED_TRACE(text);
        std::string error;
        const std::optional<json> read = platform::parseJson(text, error);
        ASSERT_TRUE(read.has_value()) << error;
        // json::parse throws on malformed text, so only valid texts belong in this second list.
        EXPECT_TRUE(skraal::test::sameJson(*read, json::parse(text)));
    }
}

TEST(PlainJson, NestingDeeperThanTheBoundIsLeftToTheGeneralParser) {
    // Exactly kMaxJsonDepth arrays inside each other, the deepest text still read; one more pair
    // of brackets below goes past the bound.
    const std::string deepest =
        std::string(platform::kMaxJsonDepth, '[') + std::string(platform::kMaxJsonDepth, ']');
    EXPECT_TRUE(platform::parsePlainJson(deepest).has_value());
    const std::string deeper = "[" + deepest + "]";
    EXPECT_FALSE(platform::parsePlainJson(deeper).has_value());
    std::string error;
    // parseJson keeps the same bound, so text this deep is refused with a message of its own.
    EXPECT_FALSE(platform::parseJson(deeper, error).has_value());
    EXPECT_NE(error.find("nested at most"), std::string::npos) << error;
}

TEST(PlainJson, EveryShippedContentFileIsPlainAndReadsTheSame) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SKRAAL_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // Binary mode keeps line ends as they are on disk, so both parsers see the file's exact
        // bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::optional<json> plain = platform::parsePlainJson(text);
        ASSERT_TRUE(plain.has_value());
        EXPECT_TRUE(skraal::test::sameJson(*plain, json::parse(text)));
        ++files;
    }
    // An empty folder would let the loop pass without checking anything.
    EXPECT_GT(files, 100);
}

}  // namespace
