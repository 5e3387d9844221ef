// Calls by method name: to one object, up the parent chain, down to the children.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Reflection.h"
#include "platform/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::GameObject;
using platform::MessageArg;
using platform::SendOptions;

// Root > Middle > Leaf, each with a probe, and a Plain object without any receiver.
class Messages : public ::testing::Test {
  protected:
    // The member initialisers have already made three probes by now, and their awake and onEnable
    // lines would mix with the messages.
    void SetUp() override { journal().clear(); }
    void TearDown() override { journal().clear(); }
    // A null parent makes a root object. The game has to be declared before the objects, since
    // their initialisers call this.
    GameObject& withProbe(const std::string& name, GameObject* parent) {
        GameObject& o = game.world().createObject(name, parent ? &parent->transform() : nullptr);
        o.addComponent<Probe>();
        return o;
    }
    // Drops the lines that waking and switching objects leave behind. Start, the frame passes and
    // onDestroy are not filtered, so a test that runs a frame has to clear the journal before it
    // sends.
    std::vector<std::string> received() {
        std::vector<std::string> out;
        for (const std::string& line : journal())
            if (!line.ends_with(".awake") && !line.ends_with(".onEnable") && !line.ends_with(".onDisable"))
                out.push_back(line);
        return out;
    }

    TestContext game;
    GameObject& root = withProbe("Root", nullptr);
    GameObject& middle = withProbe("Middle", &root);
    GameObject& leaf = withProbe("Leaf", &middle);
    GameObject& plain = game.world().createObject("Plain");
};

TEST_F(Messages, RouteToTheObjectUpwardsOrDownwards) {
    EXPECT_TRUE(middle.sendMessage("Ping"));
    EXPECT_EQ(received(), (std::vector<std::string>{"Middle.Ping"}));
    journal().clear();
    EXPECT_TRUE(leaf.sendMessageUpwards("Ping"));
    EXPECT_EQ(received(), (std::vector<std::string>{"Leaf.Ping", "Middle.Ping", "Root.Ping"}));
    journal().clear();
    EXPECT_TRUE(root.broadcastMessage("Ping"));
    EXPECT_EQ(received(), (std::vector<std::string>{"Root.Ping", "Middle.Ping", "Leaf.Ping"}));
}

TEST_F(Messages, BroadcastSkipsInactiveChildren) {
    // Leaf is active itself but hangs below Middle, so the broadcast misses it too.
    middle.setActive(false);
    journal().clear();
    EXPECT_TRUE(root.broadcastMessage("Ping"));
    EXPECT_EQ(received(), (std::vector<std::string>{"Root.Ping"}));
}

TEST_F(Messages, InactiveObjectReceivesNothing) {
    leaf.setActive(false);
    journal().clear();
    EXPECT_FALSE(leaf.sendMessage("Ping"));
    EXPECT_TRUE(received().empty());
}

TEST_F(Messages, DisabledBehaviourStillReceives) {
    leaf.getComponent<Probe>()->setEnabled(false);
    journal().clear();
    EXPECT_TRUE(leaf.sendMessage("Ping"));
    EXPECT_EQ(received(), (std::vector<std::string>{"Leaf.Ping"}));
}

// One message to a lone probe and what should come of it.
struct ArgCase {
    std::string method;
    MessageArg arg;
    std::string expected;  // the receiver's journal line, or empty when it must refuse
};
// Names the case in test listings.
void PrintTo(const ArgCase& c, std::ostream* os) {
    // Indexed by the alternative the argument holds, so the names must stay in the order of
    // MessageArg's alternatives, one for each.
    const char* kinds[] = {"nothing", "a bool", "an int", "a float", "a text", "a vector", "an object"};
    *os << c.method << " with " << kinds[c.arg.index()] << (c.expected.empty() ? " refused" : " answered");
}

class MessageArguments : public ::testing::TestWithParam<ArgCase> {};

TEST_P(MessageArguments, ConvertNumbersAndRefuseMismatches) {
    journal().clear();
    TestContext game;
    GameObject& o = game.world().createObject("O");
    o.addComponent<Probe>();
    // Adding the probe has just written its awake and onEnable lines.
    journal().clear();
    const ArgCase& c = GetParam();
    // True even for a refused argument: the result says that a receiver of that name was found,
    // not that its method ran. A refusal shows only in the log.
    EXPECT_TRUE(o.sendMessage(c.method, c.arg));
    if (c.expected.empty()) {
        EXPECT_TRUE(journal().empty());
        EXPECT_TRUE(game.log().contains("message \"" + c.method +
                                        "\" to \"O\" has an argument its receiver does not take"));
    } else {
        EXPECT_EQ(journal(), std::vector<std::string>{c.expected});
        EXPECT_TRUE(game.log().records().empty());
    }
    journal().clear();
}

// Numbers convert both ways: the int 3 reaches Hit as 3.000000, and 4.75 reaches Count cut to 4,
// not rounded to 5. A text for Hit is refused, and so is no argument at all.
INSTANTIATE_TEST_SUITE_P(
    Runtime, MessageArguments,
    ::testing::Values(ArgCase{"Ping", {}, "O.Ping"}, ArgCase{"Hit", 2.5f, "O.Hit 2.500000"},
                      ArgCase{"Hit", 3, "O.Hit 3.000000"}, ArgCase{"Count", 4, "O.Count 4"},
                      ArgCase{"Count", 4.75f, "O.Count 4"}, ArgCase{"Say", std::string("boo"), "O.Say boo"},
                      ArgCase{"Hit", std::string("x"), ""}, ArgCase{"Hit", {}, ""}),
    PrintedCaseName{});

TEST_F(Messages, MissingRequiredReceiverWritesOneErrorLine) {
    EXPECT_FALSE(plain.sendMessage("Ping", {}, SendOptions::RequireReceiver));
    EXPECT_FALSE(plain.broadcastMessage("Ping", {}, SendOptions::RequireReceiver));
    // Root has no parent, so the search ends where it began, and the line names Root.
    EXPECT_FALSE(root.sendMessageUpwards("Nope", {}, SendOptions::RequireReceiver));
    ASSERT_EQ(game.log().records().size(), 3u);
    EXPECT_EQ(game.log().records()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(game.log().lines(), (std::vector<std::string>{"message \"Ping\" has no receiver on \"Plain\"",
                                                            "message \"Ping\" has no receiver on \"Plain\"",
                                                            "message \"Nope\" has no receiver on \"Root\""}));
}

TEST_F(Messages, MissingOptionalReceiverIsIgnored) {
    EXPECT_FALSE(plain.sendMessage("Ping"));
    // The probes are there but none has such a method. Without RequireReceiver, the false result
    // is the only sign of it.
    EXPECT_FALSE(root.broadcastMessage("Nope"));
    EXPECT_TRUE(game.log().records().empty());
}

// The receivers of a name are kept between messages, so they are looked for again whenever the
// object's components change: an added behaviour hears the next message, a destroyed one no longer.
TEST_F(Messages, AComponentAddedOrDestroyedChangesWhoHearsTheNextMessage) {
    // Sent before any probe exists, so that finding no receiver is the answer held for both names
    // when the first probe is added.
    EXPECT_FALSE(plain.sendMessage("Ping"));
    EXPECT_FALSE(plain.sendMessage("Hit", 1.0f));
    Probe& first = plain.addComponent<Probe>();
    journal().clear();
    EXPECT_TRUE(plain.sendMessage("Ping"));
    EXPECT_EQ(received(), (std::vector<std::string>{"Plain.Ping"}));
    plain.addComponent<Probe>();
    journal().clear();
    EXPECT_TRUE(plain.sendMessage("Ping"));
    EXPECT_TRUE(plain.sendMessage("Hit", 1.0f));
    // Both probes hear each message, and the first message reaches both before the second is sent.
    EXPECT_EQ(received(), (std::vector<std::string>{"Plain.Ping", "Plain.Ping", "Plain.Hit 1.000000",
                                                    "Plain.Hit 1.000000"}));
    game.world().destroy(first);
    // The destroyed probe goes only at the end of a frame. That frame also writes start and update
    // lines, hence the clear that follows.
    game.frames(1);
    journal().clear();
    EXPECT_TRUE(plain.sendMessage("Ping"));
    EXPECT_EQ(received(), (std::vector<std::string>{"Plain.Ping"}));
    // Destruction waits for the end of the frame, so the components remain valid while the loop
    // goes through them.
    for (platform::Component* c : plain.getComponents<Probe>()) game.world().destroy(*c);
    game.frames(1);
    journal().clear();
    EXPECT_FALSE(plain.sendMessage("Ping"));
    EXPECT_TRUE(received().empty());
}

// A button name answered with and without an argument, like a consent screen's button and its toggle.
class TwoWays : public platform::Behaviour {
  public:
    std::vector<std::string> heard;
    void Answer() { heard.push_back("none"); }
    void Answer(int value) { heard.push_back("int " + std::to_string(value)); }
};

TEST_F(Messages, OneNameWithAndWithoutAnArgumentReachesTheMethodThatTakesIt) {
    auto& two = plain.addComponent<TwoWays>();
    EXPECT_TRUE(plain.sendMessage("Answer"));
    EXPECT_TRUE(plain.sendMessage("Answer", 3));
    EXPECT_EQ(two.heard, (std::vector<std::string>{"none", "int 3"}));
    EXPECT_TRUE(game.log().records().empty());
    // A text fits neither method, so nothing is added to what was heard. The name does have
    // receivers, so the call returns true and the log gets a single line for the two methods.
    EXPECT_TRUE(plain.sendMessage("Answer", std::string("x")));
    EXPECT_EQ(two.heard.size(), 2u);
    EXPECT_EQ(game.log().lines(),
              (std::vector<std::string>{
                  "message \"Answer\" to \"Plain\" has an argument its receiver does not take"}));
}

}  // namespace
}  // namespace skraal::test

// Registers both overloads under one name, which lets sendMessage choose between them by the
// argument.
SKRAAL_CLASS_AS(skraal::test::TwoWays, "MessageTestTwoWays") {
    c.base<platform::Behaviour>();
    // The cast picks the overload; the bare name of an overloaded method would be ambiguous here.
    c.method("Answer", static_cast<void (skraal::test::TwoWays::*)()>(&skraal::test::TwoWays::Answer));
    c.method("Answer", static_cast<void (skraal::test::TwoWays::*)(int)>(&skraal::test::TwoWays::Answer));
}
