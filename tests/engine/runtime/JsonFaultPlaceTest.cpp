// A text that is not JSON is refused at the place of its fault: the line and column where the bad token
// starts, and the text from there, whatever the parser read past it before giving up.
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/JsonText.h"
#include "tests/support/CaseNames.h"

namespace skraal::test {
namespace {

struct BadText {
    const char* name;
    std::string text;
    std::string message;
};
void PrintTo(const BadText& c, std::ostream* os) {
    *os << c.name;
}

class JsonFaultPlace : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonFaultPlace, NamesTheLineColumnAndTextWhereTheFaultStarts) {
    std::string error;
    EXPECT_FALSE(platform::parseJson(GetParam().text, error));
    EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, JsonFaultPlace,
    ::testing::Values(
        // The parser reads the literal up to the blank after it, and quotes all it read since the key.
        BadText{"LiteralCutShort", "{\"a\": 1,\n \"b\": tru }",
                "not valid JSON at line 2, column 7 ('tru }'): syntax error while parsing value - invalid "
                "literal"},
        BadText{"MissingComma", "{\"a\": 1\n \"b\": 2}",
                "not valid JSON at line 2, column 2 ('\"b\": 2}'): syntax error while parsing object - "
                "unexpected string literal; expected '}'"},
        BadText{"TrailingComma", "{\n  \"a\": [1, 2,\n  ]\n}",
                "not valid JSON at line 3, column 3 (']'): syntax error while parsing value - unexpected "
                "']'; expected '[', '{', or a literal"},
        BadText{"NumberWithoutDigits", "{\"a\": 1.}",
                "not valid JSON at column 7 ('1.}'): syntax error while parsing value - invalid number; "
                "expected digit after '.'"},
        BadText{"NotUtf8", "{\"a\": \"x\xff\"}",
                "not valid JSON at column 7 ('\"x\\xFF\"}'): syntax error while parsing value - invalid "
                "string: ill-formed UTF-8 byte"},
        BadText{"UnclosedString", "{\"a\": \"abc",
                "not valid JSON at column 7 ('\"abc'): syntax error while parsing value - invalid string: "
                "missing closing quote"},
        BadText{"CutOff", "{\"a\": [1,\n  2",
                "not valid JSON at line 2, column 4 (the end of the text): syntax error while parsing array "
                "- unexpected end of input; expected ']'"},
        BadText{"AfterTheEnd", "[1, 2]\n\tx",
                "not valid JSON at line 2, column 2 ('x'): syntax error while parsing value - invalid "
                "literal; expected end of input"},
        BadText{"LongLine", "{\"name\": \"A\" \"components\": [{\"class\": \"Probe\"}]}",
                "not valid JSON at column 14 ('\"components\": [{\"class\":'...): syntax error while "
                "parsing object - unexpected string literal; expected '}'"},
        BadText{"ControlCharacter", "[\"a\tb\"]",
                "not valid JSON at column 2 ('\"a\\x09b\"]'): syntax error while parsing value - invalid "
                "string: control character U+0009 (HT) must be escaped to \\u0009 or \\t"}),
    PrintedCaseName{});

}  // namespace
}  // namespace skraal::test
