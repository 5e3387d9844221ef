// Scene and template files: what a good file builds, and how a bad one is refused without a trace.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Reflection.h"
#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::GameObject;

// SKRAAL_TEST_DATA has to expand to a string literal, because it is joined to "/content" by
// literal concatenation. The tests below build the expected start of error messages from this same
// text, so the loader must report paths with the content root spelled exactly as it was given.
const std::string kContent = SKRAAL_TEST_DATA "/content";

// Each test gets a new fixture and so a new game, but journal() is a free function whose lines are
// not part of the fixture. It is therefore emptied on both sides of a test.
class SceneFiles : public ::testing::Test {
  protected:
    // gtest destroys the fixture's members after TearDown, so a line written while the game is
    // torn down would still be in the journal when the next test starts. This clear removes it.
    void SetUp() override { journal().clear(); }
    void TearDown() override { journal().clear(); }
    TestContext game{{kContent}};
    // Bound to the game above, so it must stay declared after it: members are initialised in the
    // order of declaration.
    platform::World& world = game.world();
};

TEST_F(SceneFiles, BuildObjectsComponentsAndReferences) {
    // loadNow has finished building the scene when it returns, so the checks below need no frame
    // to run.
    game.context().scenes().loadNow("Refs");
    GameObject* hero = world.find("/Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->layer(), 8);
    EXPECT_EQ(hero->transform().position(), (platform::Vector3{1, 2, 3}));
    EXPECT_EQ(hero->transform().localScale(), (platform::Vector3{2, 2, 2}));
    // The angle is compared with a tolerance, while position and scale must come out exactly as
    // expected.
    EXPECT_NEAR(hero->transform().eulerAngles().y, 90, 1e-3f);
    auto* probe = hero->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->count, 4);
    EXPECT_FALSE(probe->enabled());
    // The referenced object is itself inactive. A reference in a file must resolve to it all the
    // same, and lead to the child of Hero rather than to any other object.
    EXPECT_FALSE(probe->target->activeSelf());
    EXPECT_EQ(probe->target->path(), "/Hero/Eye");
    // A reference to a component resolves to the Probe on Guard, not to the Guard object.
    EXPECT_EQ(probe->buddy.get(), world.find("Guard")->getComponent<Probe>());
    ASSERT_NE(probe->asset, nullptr);
    EXPECT_EQ(probe->asset->weight, 12);
    // Asking for the asset by its id afterwards gives the same pointer the scene's field holds, so
    // an asset is shared by its users rather than read once for each.
    EXPECT_EQ(probe->asset, game.context().assets().get<ProbeAsset>("Heavy"));
    EXPECT_EQ(world.find("Guard")->layer(), 9);
    EXPECT_TRUE(game.log().records().empty());
}

// Follows references in both directions: those inside a template must be redirected to each copy's
// own objects, while a reference to the template itself must keep pointing at the one prototype.
TEST_F(SceneFiles, TemplateInstancesAreCopiesWithTheirOwnReferences) {
    game.context().scenes().loadNow("Refs");
    GameObject* crate = world.find("/Crate1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform().position(), (platform::Vector3{5, 0, 0}));
    // Exactly one Probe, so the getComponent call below can mean no other.
    ASSERT_EQ(crate->getComponents<Probe>().size(), 1u);
    auto* probe = crate->getComponent<Probe>();
    EXPECT_EQ(probe->count, 9);
    // The target is this crate's own Lid. Had the reference been copied unchanged, it would still
    // point at the Lid of the prototype.
    EXPECT_EQ(probe->target.get(), world.find("/Crate1/Lid"));
    // A text without '/' names the template itself, which stays outside the scene.
    GameObject* prototype = world.find("Guard")->getComponent<Probe>()->target.get();
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype, game.context().assets().prototype("Crate"));
    EXPECT_FALSE(prototype->activeInHierarchy());
    // Copying at run time must redirect references just as loading does: the new object's target
    // is its own first child, neither the prototype's nor that of Crate1.
    GameObject& second = world.instantiate(*prototype);
    EXPECT_EQ(second.getComponent<Probe>()->target.get(), &second.transform().child(0)->gameObject());
}

// One refused scene. All three texts are looked for in the same message: the scene gives the file
// name it must start with, the other two may stand anywhere after that.
struct BadFile {
    std::string scene;
    std::string where;     // the JSON path, as the message gives it
    std::string expected;  // what the message says was expected
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of BadFile.
// Without it a failing case is shown as a dump of the struct's bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.scene;
}

// Does not derive from SceneFiles, so each case creates its own game and clears the journal by
// hand.
class BadSceneFiles : public ::testing::TestWithParam<BadFile> {};

// Each file is loaded twice, first with loadNow, which throws, then with load, which logs. Both
// ways must give the same message and leave the scene "Two" as it was.
TEST_P(BadSceneFiles, RefusedWithOneMessageAndNothingReachesTheWorld) {
    journal().clear();
    TestContext game{{kContent}};
    // A good scene has to be running first, otherwise there would be nothing to show that a
    // refused load leaves the world alone.
    game.context().scenes().loadNow("Two");
    journal().clear();
    const BadFile& c = GetParam();
    const std::string file = kContent + "/scenes/" + c.scene + ".json";
    std::string message;
    try {
        game.context().scenes().loadNow(c.scene);
        ADD_FAILURE() << "loaded";
    } catch (const platform::ContentError& e) {
        message = e.what();
    }
    // The message starts with the scene that was asked for even when the fault is in a template.
    // For SelfTemplate it starts with the path of SelfTemplate.json, and "templates/Loop.json:
    // children[0].template:" follows further on.
    EXPECT_TRUE(message.starts_with(file + ": ")) << message;
    EXPECT_NE(message.find(c.where), std::string::npos) << message;
    EXPECT_NE(message.find("expected " + c.expected), std::string::npos) << message;

    // The same file loaded during play: one error line, the running scene stays.
    game.context().scenes().load(c.scene);
    // load only notes the request, and the frame carries it out. Here the error cannot be thrown
    // to the caller, so it ends up in the log.
    game.frames(1);
    ASSERT_EQ(game.log().records().size(), 1u);
    EXPECT_EQ(game.log().records()[0].text, "scene not loaded: " + message);
    EXPECT_EQ(game.context().scenes().activeScene().name, "Two");
    // An ASSERT rather than an EXPECT, because the next line indexes into the list.
    ASSERT_EQ(game.world().objects().size(), 2u);
    EXPECT_EQ(game.world().objects()[0]->name(), "First");
    // The journal cannot be expected to be empty, since the objects of "Two" may write lines
    // during the frame. Lines begin with the name of the object, so the check looks for names that
    // "Two" does not have.
    for (const std::string& line : journal())
        EXPECT_FALSE(line.starts_with("Early") || line.starts_with("X."));
    journal().clear();
}

// The last argument names each case after its scene, so scene names must be unique and hold only
// characters gtest allows in a test name. Most places start with ": " to match the separator after
// the file path, which ties them to the start of the JSON path: ": base:" would not match a "base"
// deeper in the file. "Missing" has no JSON to point into, so its place is the file path itself.
INSTANTIATE_TEST_SUITE_P(
    Runtime, BadSceneFiles,
    ::testing::Values(
        BadFile{"BadJson", "not valid JSON", "'[', '{', or a literal"},
        BadFile{"NoObjects", "(top)", "an object with \"objects\""},
        BadFile{"UnknownType", ": objects[1].components[1].class:", "a component type"},
        BadFile{"UnknownField", ": objects[1].components[0].sped:", "a field of Probe"},
        BadFile{"WrongKind", ": objects[1].components[0].speed:", "a number"},
        BadFile{"WrongVector", ": objects[1].position:", "[x, y, z]"},
        BadFile{"UnknownKey", ": objects[1].colour:", "one of name, tag, layer"},
        BadFile{"BadLayer", ": objects[1].layer:", "a layer name"},
        BadFile{"BadPath", ": objects[1].components[0].target:", "the path of an object in this file"},
        BadFile{"MissingTemplate", ": objects[1].template:", "a template that loads"},
        BadFile{"MissingAsset", ": objects[1].components[0].asset:", "an asset id that loads"},
        BadFile{"SelfTemplate",
                "templates/Loop.json: children[0].template:", "a template that does not contain itself"},
        BadFile{"SelfTemplateByRef",
                "templates/LoopByRef.json: components[0].target:", "a template that does not contain itself"},
        BadFile{"Missing", kContent + "/scenes/Missing.json", "a scene file"},
        BadFile{"BaseMissing", ": base:", "the name of a scene (there is no scene named \"Nope\")"},
        BadFile{"BaseSelf", ": base:", "a base that does not lead back to this scene (BaseSelf -> BaseSelf)"},
        BadFile{"BasePath", ": base:", "the name of a scene, without \"/\""},
        BadFile{"BaseBadOverride", ": overrides[0].path:", "the path of an object of the base scene"},
        BadFile{"BaseOverrideKey", ": overrides[0].template:", "one of path, tag, layer"},
        BadFile{"OverridesWithoutBase", ": overrides:", "overrides only in a scene with a \"base\""}),
    [](const auto& param) { return param.param.scene; });

// Night builds on Refs: Refs' objects come first, its overrides change them, its own objects follow.
TEST_F(SceneFiles, ASceneBuildsOnItsBaseAndOverridesIt) {
    game.context().scenes().loadNow("Night");
    std::vector<std::string> roots;
    // Only active objects without a parent count as roots here, and they are taken in the order in
    // which the world lists them.
    for (const auto& object : world.objects())
        if (!object->transform().parent() && object->activeInHierarchy()) roots.push_back(object->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Hero", "Guard", "Crate1", "Walker"}));
    GameObject* hero = world.find("/Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->transform().position(), (platform::Vector3{7, 0, 0}));
    // The override must change the Probe that Hero already has. If it added another one, the size
    // would be 2 and the checks below might read the wrong component.
    ASSERT_EQ(hero->getComponents<Probe>().size(), 1u);
    auto* probe = hero->getComponent<Probe>();
    // Refs gives this field 2.5, as the first test of the fixture shows, so 9.5 can only come from
    // the override.
    EXPECT_EQ(probe->speed, 9.5f);
    EXPECT_EQ(probe->count, 4) << "fields the override leaves alone keep the base's values";
    EXPECT_EQ(probe->target->path(), "/Hero/Eye");
    // Inactive in Refs, active here: an override also reaches a child of a base object.
    EXPECT_TRUE(world.find("/Hero/Eye")->activeSelf());
    auto* lamp = world.find("/Hero/Lamp")->getComponent<Probe>();
    EXPECT_EQ(lamp->target.get(), world.find("/Guard"));
    EXPECT_EQ(world.find("/Crate1/Lid")->getComponent<Probe>()->label, "lid");
    // An object of the derived scene may refer to one of its base, and gets the very component
    // that the override changed.
    EXPECT_EQ(world.find("/Walker")->getComponent<Probe>()->buddy.get(), probe);
    EXPECT_TRUE(game.log().records().empty());
}

TEST_F(SceneFiles, BasesChainUpToTheirBound) {
    game.context().scenes().loadNow("NightOverNight");
    EXPECT_EQ(world.find("/Walker")->getComponent<Probe>()->count, 3);
    // The speed is the one Night sets over Refs, so an override made in the middle of a chain
    // still holds in the scene on top of it.
    EXPECT_EQ(world.find("/Hero")->getComponent<Probe>()->speed, 9.5f);

    // Deep2 has four bases below it, the most a scene may have; Deep1 one more.
    game.context().scenes().loadNow("Deep2");
    std::vector<std::string> names;
    for (const auto& object : world.objects())
        if (object->activeInHierarchy()) names.push_back(object->name());
    // Five names for Deep2 and its four bases, with the deepest base first and the loaded scene
    // last.
    EXPECT_EQ(names, (std::vector<std::string>{"D6", "D5", "D4", "D3", "D2"}));
}

// Here the file named by the message may differ from the scene that was loaded, which BadFile does
// not allow for.
struct BadBase {
    std::string scene;
    std::string file;      // the file the message names: the one with the fault
    std::string expected;  // what the message says was expected
};

void PrintTo(const BadBase& c, std::ostream* os) {
    *os << c.scene;
}

// Covers only loadNow. What a refused load leaves in the log is checked by BadSceneFiles.
class BadBases : public ::testing::TestWithParam<BadBase> {};

// A fault in a base, or in the chain of bases, names the file where it is; nothing reaches the world.
TEST_P(BadBases, RefusedNamingTheFileWithTheFault) {
    TestContext game{{kContent}};
    game.context().scenes().loadNow("Two");
    const BadBase& c = GetParam();
    std::string message;
    try {
        game.context().scenes().loadNow(c.scene);
        ADD_FAILURE() << "loaded";
    } catch (const platform::ContentError& e) {
        message = e.what();
    }
    // The file must stand at the very start of the message, so a text that named the loaded scene
    // first and the faulty base later would fail here.
    EXPECT_TRUE(message.starts_with(kContent + "/scenes/" + c.file + ".json: ")) << message;
    EXPECT_NE(message.find("expected " + c.expected), std::string::npos) << message;
    EXPECT_EQ(game.context().scenes().activeScene().name, "Two");
    EXPECT_EQ(game.world().objects().size(), 2u);
}

// A chain is refused at the file whose own base is one too many. Deep0 may have Deep1 to Deep4
// below it, so the fault is the "base" in Deep4; starting from Deep1 the same count ends at Deep5.
// In the loop, BaseLoopB is named because its base leads back to BaseLoopA, where the load began.
INSTANTIATE_TEST_SUITE_P(
    Runtime, BadBases,
    ::testing::Values(BadBase{"BaseLoopA", "BaseLoopB",
                              "a base that does not lead back to this scene (BaseLoopA -> BaseLoopB -> "
                              "BaseLoopA)"},
                      BadBase{"Deep0", "Deep4", "bases at most 4 deep"},
                      BadBase{"Deep1", "Deep5", "bases at most 4 deep"},
                      BadBase{"BaseOfBad", "UnknownField", "a field of Probe"}),
    [](const auto& param) { return param.param.scene; });

// Unlike a scene given to loadNow, a template or asset that cannot be found does not throw: the
// caller gets null and each request adds one record to the log.
TEST_F(SceneFiles, MissingTemplateOrAssetAskedForInPlayIsLoggedAndNull) {
    EXPECT_EQ(game.context().assets().prototype("Nope"), nullptr);
    EXPECT_EQ(game.context().assets().get<ProbeAsset>("Nope"), nullptr);
    EXPECT_EQ(game.log().records().size(), 2u);
}

// Broken refers to Partner, Partner back to Broken, and a later field of Broken is bad.
TEST_F(SceneFiles, AnAssetThatFailsTakesWhatWasReadForItAlong) {
    platform::Assets& assets = game.context().assets();
    // Loaded before the failure, to show later that only what was read for Broken is dropped.
    ProbeAsset* heavy = assets.get<ProbeAsset>("Heavy");
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(assets.get<ProbeAsset>("Broken"), nullptr);
    // Partner is read again, and fails for its reference, rather than kept pointing at the lost Broken.
    EXPECT_EQ(assets.get<ProbeAsset>("Partner"), nullptr);
    // The same pointer as before, so Heavy was neither dropped nor read again, and fields that
    // point to it stay valid.
    EXPECT_EQ(assets.get<ProbeAsset>("Heavy"), heavy);
    // One record for each of the two failed requests. The second must blame the field "other" in
    // Partner, which shows that Partner was read anew instead of being returned from the first
    // attempt.
    ASSERT_EQ(game.log().records().size(), 2u);
    EXPECT_NE(game.log().records()[1].text.find("Partner.json: other: expected an asset id that loads"),
              std::string::npos)
        << game.log().records()[1].text;
}

}  // namespace
}  // namespace skraal::test
