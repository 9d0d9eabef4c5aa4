/*
 * Checks how the dispatcher orders, snapshots, removes and isolates handlers, with plain actions
 * and event handlers subscribed under numeric ids. Handlers append names to a shared list, which a
 * test compares with the expected order after each dispatch and clears before the next. A dispatch
 * runs the plain handlers first and takes the list of event handlers only afterwards, which
 * decides what changes made by a running handler affect. Failures inside handlers are read back
 * from the logger's queue of pending lines.
 */
#include "foundation/EventDispatcher.h"

#include "foundation/Debuger.h"
#include "foundation/GED.h"
#include "tests/support/FreshWorld.h"

#include <algorithm>
#include <any>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nolt::BaseEventID;
using nolt::EventDispatcher;
using nolt::GED;
using nolt::Base::Event;

// The same value as BaseEventID::ServerListLoaded, so handlers added under this number are reached
// by dispatching either one.
constexpr int kId = -1000;

class EventDispatcherTest : public nolt::test::FreshWorld {
protected:
    engine::Action record(std::string name) {
        // The name is copied into the action, but the call list is reached through the fixture, so
        // the action must not outlive the test. Each call makes a new action that does not equal
        // earlier ones.
        return [this, name] { calls.push_back(name); };
    }
    EventDispatcher::EventHandler recordEvent(std::string name) {
        return [this, name](const Event& evt) { calls.push_back(name + ":" + std::to_string(evt.EventId)); };
    }
    static std::vector<std::string> errorLines() {
        std::vector<std::string> found;
        for (const auto& line : nolt::Debuger::PendingLines()) {
            // Error lines are told from the rest by their colour.
            if (line.color == nolt::Debuger::colorErr) {
                found.push_back(line.text);
            }
        }
        return found;
    }

    EventDispatcher dispatcher;
    std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, PlainHandlersRunBeforeEventHandlersEachInTheOrderAdded) {
    dispatcher.addListener(kId, recordEvent("e1"));
    dispatcher.addListener(kId, record("p1"));
    dispatcher.addListener(kId, recordEvent("e2"));
    dispatcher.addListener(kId, record("p2"));
    // An empty action is accepted without effect: it neither shows up in the calls nor leads to a
    // logged error in the dispatch below.
    dispatcher.addListener(kId, engine::Action());
    dispatcher.dispatchEvent(BaseEventID::ServerListLoaded);
    EXPECT_EQ(calls, (std::vector<std::string>{"p1", "p2", "e1:-1000", "e2:-1000"}));

    calls.clear();
    dispatcher.dispatchEvent(-999);
    EXPECT_TRUE(calls.empty()) << "an id without subscribers";
    EXPECT_TRUE(errorLines().empty());
    EXPECT_FALSE(dispatcher.eventHandlers().contains(-999)) << "dispatching creates no entry";
}

TEST_F(EventDispatcherTest, TheEventCarriesItsIdAndData) {
    std::any seen;
    dispatcher.addListener(7, EventDispatcher::EventHandler([&](const Event& evt) { seen = evt.Data; }));
    dispatcher.dispatchEvent(7, std::string("payload"));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(std::any_cast<std::string>(seen), "payload");
    // The second event has no data, so the handler overwrites the earlier payload with an empty
    // value.
    dispatcher.dispatchEvent(Event{7, {}});
    EXPECT_FALSE(seen.has_value());
    EXPECT_EQ(Event::Null.EventId, 0);
    EXPECT_FALSE(Event::Null.Data.has_value());
}

TEST_F(EventDispatcherTest, RemovingOrAddingDuringADispatchChangesOnlyLaterTurns) {
    // Declared before it is assigned so that the lambda can refer to the very action it has to
    // remove.
    engine::Action self;
    self = [&] {
        calls.push_back("self");
        dispatcher.removeListener(kId, self);
    };
    const auto later = record("later");
    dispatcher.addListener(kId, self);
    dispatcher.addListener(kId, engine::Action([&] {
                               calls.push_back("remover");
                               // The running dispatch works on its own copy of the plain list, so
                               // "later" still runs this time and "added" has to wait for the next
                               // dispatch.
                               dispatcher.removeListener(kId, later);
                               dispatcher.addListener(kId, record("added"));
                               dispatcher.addListener(kId, recordEvent("eventAdded"));
                           }));
    dispatcher.addListener(kId, later);

    dispatcher.dispatchEvent(kId);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover", "later", "eventAdded:-1000"}))
        << "the plain list is a snapshot; the event list is taken after the plain handlers ran";

    calls.clear();
    dispatcher.dispatchEvent(kId);
    // The event handler appears twice because the remover added another one during this dispatch,
    // before the event list was taken. The second "added" is plain and therefore waits.
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added", "eventAdded:-1000", "eventAdded:-1000"}))
        << "the removed handlers are gone, the added ones run in the next dispatch";
}

TEST_F(EventDispatcherTest, AHandlerThatDropsTheEntryEndsTheDispatchSafely) {
    // Drops the whole entry while it is being dispatched. The copied plain list still finishes,
    // and the later lookup of the event list must cope with finding nothing.
    dispatcher.addListener(kId, engine::Action([&] { dispatcher.removeListeners(kId); }));
    dispatcher.addListener(kId, record("p2"));
    dispatcher.addListener(kId, recordEvent("e1"));
    dispatcher.dispatchEvent(kId);
    EXPECT_EQ(calls, std::vector<std::string>{"p2"}) << "the plain snapshot completes; no event list is left";
    EXPECT_FALSE(dispatcher.eventHandlers().contains(kId));
}

TEST_F(EventDispatcherTest, AThrowingHandlerIsLoggedOnceAndTheOthersStillRun) {
    dispatcher.addListener(kId, engine::Action([] { throw std::runtime_error("boom"); }));
    dispatcher.addListener(kId, record("p2"));
    dispatcher.addListener(kId, record("p3"));
    dispatcher.addListener(kId, recordEvent("e1"));
    EXPECT_NO_THROW(dispatcher.dispatchEvent(kId));
    EXPECT_EQ(calls, (std::vector<std::string>{"p2", "p3", "e1:-1000"}));
    const auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    // Only the start is compared, since more text may follow the id and the exception's message.
    EXPECT_EQ(errors[0].rfind("evtId=-1000 boom", 0), 0u) << errors[0];

    calls.clear();
    dispatcher.dispatchEvent(kId);
    EXPECT_EQ(calls.size(), 3u) << "later dispatches run normally";
}

TEST_F(EventDispatcherTest, RemovalTakesTheLastEqualHandlerAndKeepsTheEntry) {
    // Kept in a variable because removal goes by equality: copies of one action are equal, while a
    // second call of record would give a different one.
    const auto twice = record("twice");
    dispatcher.addListener(kId, twice);
    dispatcher.addListener(kId, twice);
    dispatcher.removeListener(kId, twice);
    dispatcher.dispatchEvent(kId);
    EXPECT_EQ(calls, std::vector<std::string>{"twice"}) << "added twice, removed once: runs once";

    // Removing an unknown action, an empty one or one under an unused id changes nothing.
    dispatcher.removeListener(kId, record("never added"));
    dispatcher.removeListener(kId, engine::Action());
    dispatcher.removeListener(12345, twice);
    dispatcher.removeListener(kId, twice);
    ASSERT_TRUE(dispatcher.eventHandlers().contains(kId)) << "an emptied id keeps its entry";
    EXPECT_TRUE(dispatcher.eventHandlers().at(kId).handler1.empty());
    calls.clear();
    dispatcher.dispatchEvent(kId);
    EXPECT_TRUE(calls.empty());

    dispatcher.addListener(1, record("a"));
    dispatcher.clear();
    EXPECT_TRUE(dispatcher.eventHandlers().empty());
}

// Has a plain member function to bind, and a counter that shows how often it was called through
// any dispatcher.
struct Subscriber {
    void onLoaded() { ++count; }
    int count = 0;
};

TEST_F(EventDispatcherTest, BoundMethodsCompareEqualAndTheGlobalDispatchersAreSeparate) {
    Subscriber subscriber;
    GED::ED().addListener(kId, engine::Action::Bind(&subscriber, &Subscriber::onLoaded));
    GED::NED().addListener(kId, engine::Action::Bind(&subscriber, &Subscriber::onLoaded));
    GED::ED().dispatchEvent(BaseEventID::ServerListLoaded);
    EXPECT_EQ(subscriber.count, 1) << "NED, NED2 and GuideED are other dispatchers";
    // Binding the same object and method again gives an equal action, so a subscriber need not
    // store the one it added.
    GED::ED().removeListener(kId, engine::Action::Bind(&subscriber, &Subscriber::onLoaded));
    GED::ED().dispatchEvent(kId);
    GED::NED2().dispatchEvent(kId);
    GED::GuideED().dispatchEvent(kId);
    EXPECT_EQ(subscriber.count, 1) << "a fresh binding of the same method removes the handler";
    // The removal touched only ED, so the handler in NED is still there and brings the count to 2.
    GED::NED().dispatchEvent(kId);
    EXPECT_EQ(subscriber.count, 2);
}

} // namespace
