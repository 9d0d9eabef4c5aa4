// test-labels: threads
#include "foundation/NoltThreadHandler.h"

#include "foundation/ThreadLoopHandler.h"
#include "tests/support/FreshWorld.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using nolt::NoltThreadHandler;

// Records which items ran, and on which thread; lets a test wait for the first one.
struct Journal {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;

    // The action captures this, so the Journal has to outlive the handlers that may run it; the
    // tests declare it before them. Number and thread id are added under one lock, so ran[i] and
    // threads[i] describe the same item.
    NoltThreadHandler::Action item(int n) {
        return [this, n](const std::any&) {
            std::lock_guard guard(lock);
            ran.push_back(n);
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
        };
    }
    // The predicate is checked before waiting, so items that ran before the call count too.
    void waitFor(std::size_t count) {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return ran.size() >= count; });
    }
    // Returns a copy made under the lock, because a worker may still be appending.
    std::vector<int> snapshot() {
        std::lock_guard guard(lock);
        return ran;
    }
};

class NoltThreadHandlerTest : public nolt::test::FreshWorld {};

TEST_F(NoltThreadHandlerTest, RunsOneItemPerPassAndStopRunsTheRestOnTheCaller) {
    Journal journal;
    // A pause far longer than the test: only the first pass can run before Stop.
    NoltThreadHandler handler(60'000);
    handler.PushHandler(journal.item(1));
    handler.PushHandler(journal.item(2));
    handler.PushHandler(journal.item(3));
    handler.Start(600'000);
    journal.waitFor(1);
    EXPECT_EQ(journal.snapshot(), std::vector<int>{1}) << "one item per pass";
    // The worker is in its pause when item 4 arrives, so the item is still in the add-queue when
    // Stop drains what is left: 2 and 3 first, then 4.
    handler.PushHandler(journal.item(4));
    handler.Stop();
    EXPECT_EQ(journal.snapshot(), (std::vector<int>{1, 2, 3, 4})) << "own queue first, add-queue items last";
    // Index 0 is item 1, run by the worker; index 1 is item 2, run inside Stop on this thread. All
    // four items have run by now, so threads can be read without the lock.
    EXPECT_NE(journal.threads[0], std::this_thread::get_id());
    EXPECT_EQ(journal.threads[1], std::this_thread::get_id());
    EXPECT_FALSE(handler.IsRunning());
}

TEST_F(NoltThreadHandlerTest, StartAfterStopRunsItemsPushedInBetween) {
    Journal journal;
    NoltThreadHandler handler(1);
    handler.Start(600'000);
    handler.Stop();
    handler.PushHandler(journal.item(7));
    EXPECT_TRUE(handler.IsFree()) << "an item still in the add-queue does not count";
    handler.Start(600'000);
    journal.waitFor(1);
    handler.Stop();
    EXPECT_EQ(journal.snapshot(), std::vector<int>{7});
}

TEST_F(NoltThreadHandlerTest, AFailingItemIsLoggedAndTheWorkerGoesOn) {
    Journal journal;
    NoltThreadHandler handler(1);
    handler.PushHandler([](const std::any&) { throw std::runtime_error("disk full"); });
    handler.PushHandler(nullptr);
    // Items run in push order, so this one is reached only after the throwing action and the empty
    // one have been passed.
    handler.PushHandler(journal.item(2));
    handler.Start(600'000);
    journal.waitFor(1);
    handler.Stop();
    EXPECT_EQ(journal.snapshot(), std::vector<int>{2});
}

TEST_F(NoltThreadHandlerTest, StopAllStopsHandlersAndLoopHandlers) {
    std::atomic<int> loops{0};
    // Included so that StopAll also meets a loop handler that has no thread to stop.
    nolt::ThreadLoopHandler neverStarted([](const std::any&) {}, 1);
    nolt::ThreadLoopHandler looping([&loops](const std::any& p) { loops += std::any_cast<int>(p); }, 1);
    looping.SetParam(1);
    looping.Start();
    NoltThreadHandler handler(1);
    handler.Start(600'000);
    // Three calls show that the action repeats and that the loop is really running when StopAll
    // comes.
    while (loops.load() < 3) {
        std::this_thread::yield();
    }
    NoltThreadHandler::StopAll();
    EXPECT_FALSE(handler.IsRunning());
    EXPECT_FALSE(looping.IsRunning());
    EXPECT_FALSE(neverStarted.IsRunning());
}

TEST_F(NoltThreadHandlerTest, StopAllRunsLeftoversThatMakeStartAndEndHandlers) {
    Journal journal;
    NoltThreadHandler handler(60'000);
    handler.PushHandler(journal.item(1));
    // Still queued when StopAll is called, this item starts and stops other handlers in the middle
    // of it. If StopAll held a non-recursive lock that those calls need, the test would hang here.
    handler.PushHandler([&journal](const std::any&) {
        NoltThreadHandler other(1);
        other.Start(600'000);
        other.PushHandler(journal.item(3));
        other.Stop();
        nolt::ThreadLoopHandler loop([](const std::any&) {}, 1);
        loop.Start();
        loop.Stop();
        journal.item(2)({});
    });
    handler.Start(600'000);
    journal.waitFor(1);
    NoltThreadHandler::StopAll();
    // 3 comes before 2 because other.Stop returns only once its queue is done, and item 2 is the
    // last statement of the leftover action.
    EXPECT_EQ(journal.snapshot(), (std::vector<int>{1, 3, 2})) << "the leftover item ran to its end";
    EXPECT_FALSE(handler.IsRunning());
}

TEST_F(NoltThreadHandlerTest, AnItemThatStopsItsOwnHandlerEndsItCleanly) {
    Journal journal;
    NoltThreadHandler handler(1);
    // Stop runs here on the worker's own thread, and a thread cannot join itself.
    handler.PushHandler([&handler](const std::any&) { handler.Stop(); });
    handler.PushHandler(journal.item(1));
    handler.Start(600'000);
    journal.waitFor(1);
    EXPECT_FALSE(handler.IsRunning());
    EXPECT_NE(journal.threads[0], std::this_thread::get_id()) << "the worker ran what was left itself";

    // Stop and Start in one item: the worker must neither end nor lose item 2, which is queued
    // behind it.
    handler.PushHandler([&handler](const std::any&) {
        handler.Stop();
        handler.Start(600'000);
    });
    handler.PushHandler(journal.item(2));
    handler.Start(600'000);
    journal.waitFor(2);
    EXPECT_TRUE(handler.IsRunning()) << "stopped and started again from its own worker, it goes on";
    handler.Stop();
    EXPECT_EQ(journal.snapshot(), (std::vector<int>{1, 2}));
}

TEST_F(NoltThreadHandlerTest, ALoopActionThatStopsItsOwnLoopEndsItCleanly) {
    std::atomic<int> calls{0};
    // The action needs the handler it is passed to, so the pointer is filled in after construction
    // and before Start.
    nolt::ThreadLoopHandler* self = nullptr;
    auto loop = std::make_unique<nolt::ThreadLoopHandler>(
        [&](const std::any&) {
            ++calls;
            self->Stop();
        },
        1);
    self = loop.get();
    loop->Start();
    while (loop->IsRunning()) {
        std::this_thread::yield();
    }
    loop->Start();
    // The count rises before Stop is called, so reaching 2 does not yet show that the loop has
    // ended; both conditions are needed.
    while (calls.load() < 2 || loop->IsRunning()) {
        std::this_thread::yield();
    }
    loop.reset();
    EXPECT_EQ(calls.load(), 2) << "each start ran the action once, and the handler ended without a join of itself";
}

} // namespace
