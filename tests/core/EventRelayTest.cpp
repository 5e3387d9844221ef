/*
 * Checks whom the static EventRelay calls, in what order and how often, including when a handler
 * changes the subscriptions or raises another event during a delivery. The tests subscribe
 * Listener components, raise an event with some behaviour as its sender, and compare the journal
 * with the expected lines. Since the listeners of a test write to one journal, a single comparison
 * covers receivers, order and repeats. Level states and object events go to handlers with
 * different signatures and are kept apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventRelay.h"
#include "tests/support/TestContext.h"

using GameState = EventRelay::GameState;
using Skraal::ObjectNames;

namespace {

// Writes "<name>:<event>" for every delivery into a journal shared by the test.
class Listener : public platform::Behaviour {
  public:
    // Not owned, and used without a null check: it must be set before the first delivery, which
    // the fixture's `listener` does.
    std::vector<std::string>* journal = nullptr;
    // An optional action run inside the delivery, after the journal line is written, so whatever
    // it raises is journalled after the event that caused it. Assigning to this field destroys the
    // function it held, which is why the handlers run a copy.
    std::function<void()> during;
    const platform::Behaviour* lastSender = nullptr;

    void onState(GameState state, platform::Behaviour& sender) {
        lastSender = &sender;
        journal->push_back(name() + ":" + std::string(platform::enumName(state)));
        if (auto act = during) act();  // a copy: the handler may replace itself
    }
    void onObject(ObjectNames objectNames, platform::Behaviour& sender) {
        lastSender = &sender;
        journal->push_back(name() + ":" + std::string(platform::enumName(objectNames)));
        if (auto act = during) act();  // a copy: the handler may replace itself
    }
};

class EventRelayTest : public ::testing::Test {
  protected:
    // Makes a new object on each call and leaves it unsubscribed; the test subscribes it to choose
    // the order and the handler.
    Listener& listener(const std::string& name) {
        auto& l = game.world().createObject(name).addComponent<Listener>();
        l.journal = &journal;
        return l;
    }
    // A sender is a Listener too, but as long as it is not subscribed it adds nothing to the
    // journal.
    platform::Behaviour& sender(const std::string& name) { return listener(name); }
    skraal::test::TestContext game;
    std::vector<std::string> journal;
};

TEST_F(EventRelayTest, DeliversInSubscriptionOrderWithTheSenderUnchanged) {
    // B is made and subscribed before A, so delivery sorted by name would fail the test.
    auto& second = listener("B");
    auto& first = listener("A");
    EventRelay::subscribe(second, &Listener::onState);
    EventRelay::subscribe(first, &Listener::onState);
    auto& raiser = sender("Raiser");
    EventRelay::eventRelay(GameState::SavePlayer, raiser);
    EXPECT_EQ(journal, (std::vector<std::string>{"B:SavePlayer", "A:SavePlayer"}));
    EXPECT_EQ(first.lastSender, &raiser);
    EXPECT_EQ(second.lastSender, &raiser);
}

TEST_F(EventRelayTest, DeliveryWalksTheListAsItWasWhenRaised) {
    auto& a = listener("A");
    auto& b = listener("B");
    auto& late = listener("Late");
    EventRelay::subscribe(a, &Listener::onState);
    EventRelay::subscribe(b, &Listener::onState);
    // During the first delivery A removes B and adds Late: B still hears it, Late does not.
    a.during = [&] {
        EventRelay::unsubscribe(b, &Listener::onState);
        EventRelay::subscribe(late, &Listener::onState);
        // Limits the action to the first event, so that the second one only walks the list as it
        // now stands: A, then Late.
        a.during = nullptr;
    };
    EventRelay::eventRelay(GameState::LeveFailed, sender("S"));
    EventRelay::eventRelay(GameState::LevelComplete, sender("S2"));
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LeveFailed", "B:LeveFailed", "A:LevelComplete",
                                                 "Late:LevelComplete"}));
}

TEST_F(EventRelayTest, AHandlerRaisingAnEventHasItDeliveredCompletelyFirst) {
    auto& a = listener("A");
    auto& b = listener("B");
    EventRelay::subscribe(a, &Listener::onState);
    EventRelay::subscribe(b, &Listener::onState);
    auto& raiser = sender("S");
    a.during = [&] {
        // Must come before the raise: the inner event reaches A again, and with the action still
        // set A would raise without end.
        a.during = nullptr;
        EventRelay::eventRelay(GameState::SavePlayer, raiser);
    };
    EventRelay::eventRelay(GameState::LeveFailed, raiser);
    // The inner SavePlayer goes to both A and B before the outer LeveFailed moves on from A to B.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A:LeveFailed", "A:SavePlayer", "B:SavePlayer", "B:LeveFailed"}));
}

TEST_F(EventRelayTest, DoubledSubscriptionDeliversTwiceAndUnsubscribeRemovesTheMostRecent) {
    auto& a = listener("A");
    auto& b = listener("B");
    EventRelay::subscribe(a, &Listener::onState);
    EventRelay::subscribe(b, &Listener::onState);
    EventRelay::subscribe(a, &Listener::onState);
    auto& raiser = sender("S");
    EventRelay::eventRelay(GameState::LevelFailWithCrash, raiser);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LevelFailWithCrash", "B:LevelFailWithCrash",
                                                 "A:LevelFailWithCrash"}));

    journal.clear();
    // The list was A, B, A. Taking away the last A leaves A, B; taking away the first would leave
    // B, A, which the journal below would show.
    EventRelay::unsubscribe(a, &Listener::onState);
    auto& stranger = listener("Stranger");
    EventRelay::unsubscribe(stranger, &Listener::onState);  // never subscribed: nothing changes
    EventRelay::eventRelay(GameState::LevelFailWithCrash, raiser);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LevelFailWithCrash", "B:LevelFailWithCrash"}));
}

TEST_F(EventRelayTest, RaisingWithoutSubscribersDoesNothing) {
    EventRelay::eventRelay(GameState::LevelComplete, sender("S"));
    EventRelay::objectEvent(ObjectNames::FUEL, sender("Player"));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventRelayTest, ObjectEventLogsMemberAndSenderBeforeDelivering) {
    auto& a = listener("A");
    auto& stateOnly = listener("StateOnly");
    EventRelay::subscribe(a, &Listener::onObject);
    EventRelay::subscribe(stateOnly, &Listener::onState);
    std::size_t linesSeenByHandler = 0;
    // Counts the log line from inside the handler: 1 means it was already written when the
    // delivery came, which a count taken afterwards could not prove.
    a.during = [&] { linesSeenByHandler = game.log().count("ObjectNames ==> BOX_DOOR caller ==> Player"); };
    auto& player = sender("Player");
    // Drops what the setup may have logged, so that only this event's line can be counted.
    game.log().clear();
    EventRelay::objectEvent(ObjectNames::BOX_DOOR, player);
    EXPECT_EQ(linesSeenByHandler, 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:BOX_DOOR"}))
        << "object events never reach state handlers";
    EXPECT_EQ(a.lastSender, &player);

    game.log().clear();
    EventRelay::eventRelay(GameState::LevelComplete, player);
    EXPECT_TRUE(game.log().records().empty()) << "level-state events are not logged";
}

TEST_F(EventRelayTest, ADestroyedReceiverThatNeverUnsubscribedIsNotCalled) {
    auto& gone = listener("Gone");
    auto& stays = listener("Stays");
    EventRelay::subscribe(gone, &Listener::onState);
    EventRelay::subscribe(stays, &Listener::onState);
    game.world().destroy(gone.gameObject());
    // Runs a frame between the destruction and the event, so the test says nothing about an event
    // raised in the same frame.
    game.frames(1);
    // The sender is also a subscriber here and still receives its own event.
    EventRelay::eventRelay(GameState::SavePlayer, stays);
    EXPECT_EQ(journal, (std::vector<std::string>{"Stays:SavePlayer"}));
}

}  // namespace
