// Numbers beyond what a field can hold and nesting without end, given to every reader of outside JSON:
// each refuses them with the file, the JSON path and what it expected, and nothing escapes or crashes.
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/AnimationFileLoader.h"
#include "engine/input/InputBindings.h"
#include "engine/runtime/JsonText.h"
#include "engine/runtime/ObjectFileLoader.h"
#include "engine/runtime/ScriptedInput.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Puts one value at a time into a small JSON document and compares the reader's refusal with the
// text expected. docOf() gives the document, hostileCases() the values, and refusal() runs the
// reader and turns a thrown ContentError or an error string into one message, empty when the text
// was taken. Later tests nest children, templates and assets to the deepest count taken and one
// beyond it, or call parseJson, readContentFile and numberAs directly. A new reader needs an
// enumerator here, a document in docOf(), a branch in refusal() and a place in the lists of
// hostileCases().
enum class Reader { Scene, Template, Asset, Animation, BuildList, InputScript, Bindings };

// One document per reader, with "@" where the value goes.
struct ReaderDoc {
    const char* name;
    const char* text;
    const char* file;     // how its messages name it
    std::string path;     // the JSON path of "@"
    std::size_t depthAt;  // arrays and objects around "@"
};

// The path and depthAt must be kept in step with the text. In the scene, "@" lies inside the top
// object, the objects array, its object, the components array and the component, which makes 5. Of
// the 256 levels allowed, 251 are then left for the value's own brackets.
ReaderDoc docOf(Reader reader) {
    switch (reader) {
        case Reader::Scene:
            return {"scene",
                    R"({"objects": [{"name": "A", "components": [{"class": "Probe", "count": @}]}]})",
                    "/scenes/S.json: ", "objects[0].components[0].count", 5};
        case Reader::Template:
            return {"template", R"({"name": "T", "components": [{"class": "Probe", "count": @}]})",
                    "/templates/T.json: ", "components[0].count", 3};
        case Reader::Asset:
            return {"asset", R"({"class": "ProbeAsset", "count": @})", "/assets/A.json: ", "count", 1};
        case Reader::Animation:
            return {"animation", R"({"class": "AnimationClip", "wrapMode": @})",
                    "/animations/C.json: ", "wrapMode", 1};
        case Reader::BuildList:
            return {"buildlist", R"({"scenes": ["S", @]})", "/build.json: ", "scenes[1]", 2};
        case Reader::InputScript:
            return {"inputscript", R"({"frame": @, "key": "X", "state": "down"})", "moves.jsonl:1: ", "frame",
                    1};
        case Reader::Bindings:
            return {"bindings", R"({"bindings": [{"input": "key:J", "axis": "Vertical", "scale": @}]})",
                    "input settings: ", "bindings[0].scale", 3};
    }
    // Each enumerator returns inside the switch, so this only ends the function for a value
    // outside the enum.
    return {};
}

// The temporary stream closes at the end of its statement, so the text is on disk before a reader
// opens the file. A file already there is replaced, which lets one folder serve several calls.
void write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << text;
}

// Templates and assets are reached through a scene that names them, so these two small scenes are
// what gets loaded when the document under test is a template or an asset.
const char* kSceneOfTemplate = R"({"objects": [{"template": "T"}]})";
const char* kSceneOfAsset =
    R"({"objects": [{"name": "A", "components": [{"class": "Probe", "asset": "A"}]}]})";

// The reader's message for the document, or "" when it took it.
std::string refusal(Reader reader, const std::string& text, const std::string& content) {
    try {
        // Readers that take files get the document written under the content folder before the
        // context is made on it; the input script and the bindings take the text itself.
        switch (reader) {
            case Reader::Scene:
            case Reader::Template:
            case Reader::Asset: {
                if (reader == Reader::Scene) write(content + "/scenes/S.json", text);
                if (reader == Reader::Template) {
                    write(content + "/templates/T.json", text);
                    write(content + "/scenes/S.json", kSceneOfTemplate);
                }
                if (reader == Reader::Asset) {
                    write(content + "/assets/A.json", text);
                    write(content + "/scenes/S.json", kSceneOfAsset);
                }
                TestContext game{{content}};
                game.context().scenes().loadNow("S");
                return "";
            }
            case Reader::Animation: {
                write(content + "/animations/C.json", text);
                TestContext game{{content}};
                // The loader is called directly, so no scene or object with an animation is needed
                // to have the clip read.
                engine::AnimationFileLoader(game.context().assets()).load("animations/C");
                return "";
            }
            case Reader::BuildList: {
                write(content + "/build.json", text);
                // Making the context is what reads build.json, so a refusal is thrown from this
                // line and nothing needs to be loaded.
                TestContext game{{content}};
                return "";
            }
            case Reader::InputScript:
                // The name given is used for messages, which add the line number: the only line
                // here is reported as "moves.jsonl:1: ".
                platform::ScriptedInput::parse(text + "\n", "moves.jsonl");
                return "";
            case Reader::Bindings: {
                engine::InputBindings bindings = engine::InputBindings::defaults();
                std::string error;
                // Bindings report through a bool and an error string where the other readers
                // throw, so the result is brought to the same form here.
                return bindings.override(text, error) ? "" : error;
            }
        }
    } catch (const platform::ContentError& e) {
        // Only ContentError counts as a refusal. An exception of another type passes through and
        // fails the test, which is how a reader that lets one escape is noticed.
        return e.what();
    }
    return "";
}

// Arrays inside each other with nothing in the innermost: nested(3) is "[[[]]]".
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string repeated(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

// One value for one reader, and one test of its own in the suite below.
struct Hostile {
    Reader reader;
    std::string value;
    // What the message says after the JSON path (or, where a reader words it its own way, all of it);
    // empty when the value fits.
    std::string expected;
};

// GoogleTest finds this by the argument's type and prints the case with it. Twenty characters hold
// the longest number tried, 18446744073709551616, and cut the 600 brackets of kDeep.
void PrintTo(const Hostile& c, std::ostream* os) {
    *os << docOf(c.reader).name << " " << c.value.substr(0, 20);
}

// 300 is over the limit of 256 before the containers around the value are counted, so one value
// serves all the readers.
const std::string kDeep = nested(300);
// An expected text that starts with ": " is joined to the JSON path of the value by the test; one
// without it must hold its own path, or none, and is looked for as it stands.
const std::string kDouble = ": expected a number within the range of a double, not 1e999";
const std::string kDepth = ": expected arrays and objects nested at most 256 deep";
const std::string kInt = ": expected an integer from -2147483648 to 2147483647";
const std::string kWrapMode = ": expected a member name or an integer from 0 to 3";
const std::string kText = ": expected a text";
const std::string kFrameUp = "expected a \"frame\" number up to 2147483647";
const std::string kFrame = "expected an object with a \"frame\" number of 0 or more";
const std::string kScale = "bindings[0]: \"scale\" must be a number from -3.4e+38 to 3.4e+38";

std::vector<Hostile> hostileCases() {
    std::vector<Hostile> cases;
    for (Reader r : {Reader::Scene, Reader::Template, Reader::Asset, Reader::Animation, Reader::BuildList,
                     Reader::InputScript, Reader::Bindings}) {
        // 1e999 is beyond a double, so it is no number for a field of any type, and all the
        // readers are expected to give the same words after the path.
        cases.push_back({r, "1e999", kDouble});
        cases.push_back({r, "-1e999", ": expected a number within the range of a double, not -1e999"});
        cases.push_back({r, kDeep, kDepth});
    }
    // 2147483648 and -2147483649 are one step outside an int at either end, 18446744073709551616
    // is one more than 64 unsigned bits hold, and 2.5 is in range but not whole.
    for (Reader r : {Reader::Scene, Reader::Template, Reader::Asset})
        for (const char* v : {"2147483648", "-2147483649", "1e19", "18446744073709551616", "2.5"})
            cases.push_back({r, v, kInt});
    // The accepted members run from 0 to 3, so 4 and -1 are the nearest whole numbers outside.
    for (const char* v : {"2147483648", "-2147483649", "1e19", "4", "-1", "1.5"})
        cases.push_back({Reader::Animation, v, kWrapMode});
    // Scene names are texts, so a number of any size is refused for its type and not for its
    // range.
    for (const char* v : {"2147483648", "1e19"}) cases.push_back({Reader::BuildList, v, kText});
    cases.push_back({Reader::InputScript, "2147483648", kFrameUp});
    // A negative frame and 1e19 get the general message; only 2147483648 above is told the upper
    // limit.
    cases.push_back({Reader::InputScript, "-2147483649", kFrame});
    cases.push_back({Reader::InputScript, "1e19", kFrame});
    // These fit a double, so the text parses, and it is the conversion to float that refuses them.
    for (const char* v : {"1e39", "-1e39", "1e300"}) cases.push_back({Reader::Bindings, v, kScale});
    // What fits is taken.
    for (Reader r : {Reader::Scene, Reader::Template, Reader::Asset})
        for (const char* v : {"2147483647", "-2147483648", "2e9"}) cases.push_back({r, v, ""});
    cases.push_back({Reader::Animation, "3", ""});
    cases.push_back({Reader::InputScript, "2147483647", ""});
    // The scale is a float, so numbers too large for an int are taken here, up to the 3.4e38 named
    // in the refusals.
    for (const char* v : {"2147483648", "1e19", "3.4e38"}) cases.push_back({Reader::Bindings, v, ""});
    // 250 arrays and the 3 containers around them make 253, within the 256 allowed, so the value
    // gets past the depth check and is refused because it is no number.
    cases.push_back({Reader::Bindings, nested(250), "bindings[0]: \"scale\" must be a number"});
    return cases;
}

class HostileValues : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileValues, AreRefusedWithTheFileThePathAndWhatWasExpected) {
    const Hostile& c = GetParam();
    const ReaderDoc doc = docOf(c.reader);
    std::string text = doc.text;
    // The documents hold one "@" each, and the value goes in as raw JSON, without quotes.
    text.replace(text.find('@'), 1, c.value);
    TempDir content;
    const std::string message = refusal(c.reader, text, content.path());
    // An accepted value has no message, so the searches for file and path below must not be
    // reached.
    if (c.expected.empty()) {
        EXPECT_EQ(message, "");
        return;
    }
    // The file is searched for and not compared from the start, since the temporary folder's path
    // comes before it in the message.
    EXPECT_NE(message.find(doc.file), std::string::npos) << message;
    // The depth is passed inside the value: the path goes on into it.
    const std::string path =
        c.expected == kDepth ? doc.path + repeated("[0]", platform::kMaxJsonDepth - doc.depthAt) : doc.path;
    const std::string wanted = c.expected.starts_with(": ") ? path + c.expected : c.expected;
    EXPECT_NE(message.find(wanted), std::string::npos) << message << "\nwanted: " << wanted;
}

INSTANTIATE_TEST_SUITE_P(Runtime, HostileValues, ::testing::ValuesIn(hostileCases()), PrintedCaseName{});

// Float fields, vectors and colours convert through the same check as integers.
TEST(FloatFields, AndVectorsRefuseWhatAFloatCannotHold) {
    TempDir content;
    EXPECT_NE(
        refusal(Reader::Scene, R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})", content.path())
            .find("objects[0].position[1]: expected a number from -3.4e+38 to 3.4e+38"),
        std::string::npos);
    EXPECT_NE(refusal(Reader::Scene,
                      R"({"objects": [{"name": "A", "components": [{"class": "Probe", "speed": -1e39}]}]})",
                      content.path())
                  .find("objects[0].components[0].speed: expected a number from -3.4e+38 to 3.4e+38"),
              std::string::npos);
    // The script is parsed from the string, so no content folder is needed and "" is passed.
    EXPECT_NE(refusal(Reader::InputScript, R"({"frame": 1, "axis": "Vertical", "value": 1e39})", "")
                  .find("moves.jsonl:1: expected an axis \"value\" of a number from -3.4e+38 to 3.4e+38"),
              std::string::npos);
}

// Children deeper than the loader takes, and templates or assets inside each other without end.
std::string sceneNested(int depth) {
    // Built from the innermost object outwards, with depth counting the outermost one too: 1 is a
    // lone object, and 3 wraps it twice.
    std::string text = R"({"name": "L"})";
    for (int i = 1; i < depth; ++i) text = R"({"name": "L", "children": [)" + text + "]}";
    return R"({"objects": [)" + text + "]}";
}

TEST(ContentNesting, ChildrenNestAtMostTheLoadersDepth) {
    const int limit = platform::ObjectFileLoader::kMaxChildDepth;
    TempDir content;
    EXPECT_EQ(refusal(Reader::Scene, sceneNested(limit), content.path()), "");
    // With a limit of 64 this nests 65 objects. The outermost is objects[0], so the refused one is
    // 64 steps of ".children[0]" below it. The wording checked has 64 written out and must change
    // with kMaxChildDepth.
    const std::string message = refusal(Reader::Scene, sceneNested(limit + 1), content.path());
    EXPECT_NE(message.find("/scenes/S.json: objects[0]" + repeated(".children[0]", limit) +
                           ": expected children nested at most 64 deep"),
              std::string::npos)
        << message;
}

// The text of a scene is read like its file, with the name given for messages (fuzzing reads bytes so).
TEST(ContentNesting, SceneTextIsReadLikeAFile) {
    TestContext game;
    platform::ObjectFileLoader loader(game.world(), game.context().assets());
    // Loading gives back the nodes and places nothing: the world is still found empty at the end,
    // although this text was taken.
    EXPECT_EQ(loader.loadSceneText(sceneNested(3), "bytes").nodes.size(), 3u);
    for (auto [text, message] :
         {std::pair<std::string, std::string>{sceneNested(65),
                                              "bytes: objects[0]" + repeated(".children[0]", 64) +
                                                  ": expected children nested at most 64 deep"},
          {R"({"objects": [{"name": "A", "scale": [1, 1, 1e999]}]})", "bytes: objects[0].scale[2]" + kDouble},
          {"{\"objects\": [" + nested(300) + "]}", "bytes: objects[0]" + repeated("[0]", 254) + kDepth}}) {
        // Here the whole message is compared, so "bytes" must stand exactly where a file's path
        // would. In the last text the top object and the objects array use up 2 of the 256 levels,
        // which leaves 254 steps of "[0]".
        try {
            loader.loadSceneText(text, "bytes");
            ADD_FAILURE() << message;
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    EXPECT_TRUE(game.world().objects().empty()) << "nothing of a refused text reaches the world";
}

TEST(ContentNesting, TemplatesPlacedInsideEachOtherAreBounded) {
    // T0 places T1, which places T2, ... up to the last, which is plain.
    auto chain = [](const std::string& dir, int length) {
        // Each chain starts from an empty folder, so no template of an earlier call can be found
        // by this one.
        std::filesystem::remove_all(dir + "/templates");
        for (int i = 0; i < length; ++i) {
            const std::string inside =
                i + 1 < length ? R"(, "children": [{"template": "T)" + std::to_string(i + 1) + R"("}])" : "";
            write(dir + "/templates/T" + std::to_string(i) + ".json", R"({"name": "N")" + inside + "}");
        }
        write(dir + "/scenes/S.json", R"({"objects": [{"template": "T0"}]})");
        TestContext game{{dir}};
        try {
            game.context().scenes().loadNow("S");
            return std::string();
        } catch (const platform::ContentError& e) {
            return std::string(e.what());
        }
    };
    TempDir content;
    EXPECT_EQ(chain(content.path(), 16), "");
    // T0 to T15 are the 16 templates allowed. The 17th, T16, is refused at the place that asks for
    // it, so the message names the file T15.json.
    const std::string message = chain(content.path(), 17);
    EXPECT_NE(message.find("templates/T15.json: children[0].template: expected templates placed inside each "
                           "other at most 16 deep"),
              std::string::npos)
        << message;
}

TEST(ContentNesting, AssetsReferringToOthersAreBounded) {
    // A0 refers to A1, which refers to A2, ... up to the last, which refers to none.
    auto chain = [](const std::string& dir, int length) {
        std::filesystem::remove_all(dir + "/assets");
        for (int i = 0; i < length; ++i) {
            const std::string other = i + 1 < length ? R"(, "other": "A)" + std::to_string(i + 1) + "\"" : "";
            write(dir + "/assets/A" + std::to_string(i) + ".json", R"({"class": "ProbeAsset")" + other + "}");
        }
        // refusal() writes A.json as the head of the chain and a scene that uses it, so the chain
        // is one asset longer than `length`.
        return refusal(Reader::Asset, R"({"class": "ProbeAsset", "other": "A0"})", dir);
    };
    TempDir content;
    EXPECT_EQ(chain(content.path(), 31), "");
    // The 31 above make 32 with A.json, the most allowed. With 32, A30 is the 32nd asset, and its
    // reference to A31 is the one refused.
    const std::string message = chain(content.path(), 32);
    EXPECT_NE(message.find("assets/A30.json: other: expected assets referring to others at most 32 deep"),
              std::string::npos)
        << message;
}

// A depth that is refused comes with the place it began, and texts may hold brackets freely.
TEST(JsonText, CountsOnlyTheBracketsOutsideTexts) {
    std::string error;
    // The escaped quote in the middle must not end the text, or the 1000 braces after it would
    // count as nesting. Read back, it is one character: 1000 + 1 + 1000 = 2001.
    const std::string brackets = "\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"";
    auto parsed = platform::parseJson("{\"a\": " + brackets + "}", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ((*parsed)["a"].get<std::string>().size(), 2001u);
    EXPECT_FALSE(platform::parseJson(R"({"a": {"b": )" + nested(300) + "}}", error));
    EXPECT_EQ(error, "a.b" + repeated("[0]", 254) + kDepth);
    // The deepest a text may nest is read, one more is refused.
    EXPECT_TRUE(platform::parseJson(nested(256), error)) << error;
    EXPECT_FALSE(platform::parseJson(nested(257), error));
    // The 257th array is reached from the top by 256 steps, so that is the length of the path.
    EXPECT_EQ(error, repeated("[0]", 256) + kDepth);
    EXPECT_FALSE(platform::parseJson("[1, 2, 1e999]", error));
    EXPECT_EQ(error, "[2]" + kDouble);
    EXPECT_FALSE(platform::parseJson("1e999", error));
    // A value that is the whole text has no path, and "(top)" is written in its place.
    EXPECT_EQ(error, "(top)" + kDouble);
}

// Files given where they do not fit: folders, devices without end, names the system refuses, with its reason.
TEST(JsonText, FoldersAndEndlessFilesAreRefusedByName) {
    TempDir dir;
    // The reasons in brackets are the system's own words on Linux. /dev/zero never ends, so its
    // refusal has to come from a limit on what is read, and a name of 300 characters is longer
    // than common Linux file systems allow.
    for (auto [file, message] :
         {std::pair<std::string, std::string>{dir.path(), ": cannot be read (it is a folder)"},
          {"/dev/zero", ": expected a file of at most 64 MiB"},
          {dir.path() + "/" + std::string(300, 'x'), ": cannot be read (File name too long)"},
          {dir.path() + "/absent.json", ": cannot be read (No such file or directory)"}}) {
        try {
            platform::readContentFile(file);
            ADD_FAILURE() << file << " was read";
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), file + message);
        }
    }
}

struct Conversion {
    double value;
    bool fits;
};

// Checks numberAs<T> for a list of doubles: an empty optional means that the value does not fit.
template <class T>
void expectConversions(std::initializer_list<Conversion> cases) {
    for (const Conversion& c : cases) {
        std::optional<T> v = platform::numberAs<T>(c.value);
        EXPECT_EQ(v.has_value(), c.fits) << c.value;
        // An integer must come back as exactly the number given. Floating types are left out,
        // since narrowing may round: 3.4e38 has no exact float.
        if constexpr (std::is_integral_v<T>) {
            if (v) {
                EXPECT_EQ(static_cast<double>(*v), c.value);
            }
        }
    }
}

TEST(NumberAs, TakesWhatTheTypeHoldsAndNothingElse) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    expectConversions<int>({{2147483647, true},
                            {-2147483648.0, true},
                            {2147483648.0, false},
                            {-2147483649.0, false},
                            {1e19, false},
                            {-1e19, false},
                            {0.5, false},
                            {nan, false},
                            {inf, false}});
    expectConversions<unsigned>({{4294967295.0, true}, {4294967296.0, false}, {-1, false}});
    expectConversions<std::int8_t>({{127, true}, {-128, true}, {128, false}, {-129, false}});
    // The largest int64 is 2^63 - 1, which a double can only round up to 2^63. A range check
    // against that rounded maximum would take 9223372036854775808, so this case guards the edge.
    expectConversions<std::int64_t>({{-9223372036854775808.0, true}, {9223372036854775808.0, false}});
    // 18446744073709549568 is 2^64 - 2048, the largest double below 2^64, so these two are
    // neighbours on either side of the limit.
    expectConversions<std::uint64_t>({{18446744073709549568.0, true}, {18446744073709551616.0, false}});
    // Too small is not out of range: 1e-50 is below the smallest float above zero and is still
    // taken, while 3.5e38 is just over the largest.
    expectConversions<float>({{3.4e38, true},
                              {-3.4e38, true},
                              {3.5e38, false},
                              {1e300, false},
                              {nan, false},
                              {inf, false},
                              {1e-50, true}});
    expectConversions<double>({{1.7e308, true}, {nan, false}, {-inf, false}});
    // The refusals expected above, such as kInt and kScale, hold these same words, so a change of
    // wording has to be made in both places.
    EXPECT_EQ(platform::numberRange<int>(), "an integer from -2147483648 to 2147483647");
    EXPECT_EQ(platform::numberRange<float>(), "a number from -3.4e+38 to 3.4e+38");
}

}  // namespace
}  // namespace skraal::test
