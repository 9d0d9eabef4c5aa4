// test-labels: threads
#include "resources/NoltResManager.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/resources/ResourceWorld.h"

#include <functional>
#include <gmock/gmock.h>
#include <stdexcept>

namespace {

using nolt::NoltResManager;
using nolt::ResPriority;
using Callback = NoltResManager::Callback;

// Shared fixture for the manager tests. The manager is reached through static-style accessors and
// keeps its state outside the test object, so a test packs its bundles first, then makes requests,
// and compares reference counts, tables and logged lines as it goes. Logged counts add up through
// a test until Forget clears them, which is why a later check can expect the same number again to
// show that nothing new was logged.
class NoltResManagerTest : public nolt::test::ResourceWorld {
protected:
    // A callback that records each call.
    Callback recorder(const std::string& tag = {}) {
        // The tag is copied into the callback, but calls is reached through this, so a recorder
        // must not run after the fixture is gone. An empty name with the tag "empty:" is recorded
        // as "empty:".
        return Callback([this, tag](const std::string& name) { calls.push_back(tag + name); });
    }
    static std::string textOf(const nolt::ResObject& object) {
        // A wrong type or an empty object gives "none", so a failed load shows up as a text
        // mismatch instead of a null dereference.
        const auto text = object.As<engine::TextAsset>();
        return text ? std::string(text->text()) : "none";
    }
    static ResPriority queuedPriority(const std::string& key) {
        // The bundle queue is keyed by the name with ".9" added, while loadingTaskMap uses the
        // bare name. at() throws when the key is not queued, so a load that has already ended
        // fails the test here.
        return nolt::NoltBibManager::Singleton().loading().at(key)->priority;
    }

    std::vector<std::string> calls;
};

// --- requests, priorities and loading tasks ---

TEST_F(NoltResManagerTest, PriorityIsLegalFromTwoToFive) {
    // The values sit on both sides of each bound: 1 and 2 at the lower end, 5 and 6 at the upper.
    // The cast lets in numbers whether or not the enum names them.
    const std::vector<std::pair<int, bool>> cases{{0, false}, {1, false}, {2, true},  {3, true},
                                                  {4, true},  {5, true},  {6, false}, {-1, false}};
    for (const auto& [value, legal] : cases) {
        EXPECT_EQ(NoltResManager::PriorityLegal(static_cast<ResPriority>(value)), legal) << value;
    }
}

TEST_F(NoltResManagerTest, SyncRequestCompletesInsideTheCall) {
    Bundle("a");
    Pack();
    const auto task = manager().Request("a", ResPriority::Sync);
    EXPECT_TRUE(task.IsCompleted());
    ASSERT_NE(record("a"), nullptr);
    EXPECT_FALSE(record("a")->IsEmpty());
    EXPECT_EQ(refs("a"), 0) << "a request takes no reference";
    // The name is loaded by now, so the callback runs inside this call. It is the sole entry in
    // calls because the first request passed no callback.
    manager().Request("a", recorder(), ResPriority::Sync);
    EXPECT_THAT(calls, testing::ElementsAre("a"));
}

TEST_F(NoltResManagerTest, IllegalPriorityLoadsAtAsyncAndFiveIsHandedOn) {
    Bundle("slow");
    Bundle("five");
    Pack();
    manager().Request("slow", recorder(), ResPriority::Slow);
    EXPECT_EQ(Logged("the resource load priority is invalid"), 1);
    // The replaced priority is checked in both places that hold it, the manager's own task and the
    // queued bundle load, since a fix-up in one alone would leave the two out of step.
    EXPECT_EQ(manager().loadingTaskMap.at("slow")->priority(), ResPriority::Async);
    EXPECT_EQ(queuedPriority("slow.9"), ResPriority::Async);
    manager().Request("five", recorder(), static_cast<ResPriority>(5));
    EXPECT_EQ(Logged("the resource load priority is invalid"), 1) << "5 is legal";
    EXPECT_EQ(queuedPriority("five.9"), static_cast<ResPriority>(5));
    EXPECT_TRUE(calls.empty()) << "neither loads inside the call";
    ASSERT_TRUE(nolt::test::StepWhileLoading([] { return LoadsEnded(); }));
    // The two loads run at different priorities and nothing here settles which ends first, so the
    // order is left open.
    EXPECT_THAT(calls, testing::UnorderedElementsAre("slow", "five"));
}

TEST_F(NoltResManagerTest, UnitedPriorityOverridesSyncUntilLifted) {
    Bundle("a");
    Bundle("b");
    Pack();
    manager().UnitePriority(true, ResPriority::Slow);
    EXPECT_EQ(Logged("the resource load priority is invalid"), 1);
    EXPECT_FALSE(manager().isPriorityUnited) << "an illegal priority changes nothing";

    // While a legal united priority is set it replaces the one passed in, so even a Sync request
    // returns with its load still queued, and callers can't count on the result being there.
    manager().UnitePriority(true, ResPriority::Frame);
    const auto task = manager().Request("a", ResPriority::Sync);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(queuedPriority("a.9"), ResPriority::Frame);
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return task.IsCompleted(); }));

    // Lifting the override needs no priority argument, and the next request uses its own again.
    manager().UnitePriority(false);
    EXPECT_TRUE(manager().Request("b", ResPriority::Sync).IsCompleted());
}

// The early answers come before the rest of the request path. An empty name and a loaded name both
// complete at once, and the callback still runs for each.
TEST_F(NoltResManagerTest, LoadedOrEmptyNameAnswersAtOnceWithoutAReference) {
    Bundle("a");
    Pack();
    EXPECT_TRUE(manager().innerRequst("", recorder("empty:")).IsCompleted());
    EXPECT_EQ(Logged("ResManager.Request the resource name is empty"), 1);

    manager().Request("a", ResPriority::Sync);
    manager().AddRef("a");
    // The first request marked "a" as logic. Clearing the map makes the later check prove that the
    // second request adds no mark of its own.
    manager().logicMap.clear();
    // Both arguments would leave a trace if the request went further: Slow would log an invalid
    // priority and true would set the logic mark.
    const auto task = manager().innerRequst("a", recorder(), ResPriority::Slow, true);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_THAT(calls, testing::ElementsAre("empty:", "a"));
    EXPECT_EQ(refs("a"), 1);
    EXPECT_FALSE(manager().logicMap.contains("a")) << "a loaded name sets no logic mark";
    EXPECT_EQ(Logged("priority is invalid"), 0) << "nor is its priority tested";
}

// Requests that arrive during a load join the existing task, so there is one entry in the
// manager's map and one in the bundle queue however many callers wait.
TEST_F(NoltResManagerTest, TwoRequestsInFlightShareOneLoadAndCallBackInOrder) {
    Bundle("a");
    Pack();
    std::vector<std::string> order;
    manager().Request("a", Callback([&](const std::string& name) { order.push_back("first:" + name); }));
    const auto task = manager().Request("a", ResPriority::Frame);
    // The awaiter is attached before the second callback is added, yet it runs after it, because
    // the task completes once the stored callbacks have been called.
    task.ContinueWith([&](const engine::Task<>&) { order.push_back("awaiter"); });
    manager().Request("a", Callback([&](const std::string& name) { order.push_back("second:" + name); }));
    EXPECT_EQ(manager().loadingTaskMap.size(), 1u);
    EXPECT_EQ(nolt::NoltBibManager::Singleton().loading().size(), 1u);
    ASSERT_TRUE(nolt::test::StepWhileLoading([] { return LoadsEnded(); }));
    EXPECT_THAT(order, testing::ElementsAre("first:a", "second:a", "awaiter"))
        << "callbacks in request order, then the task";
    EXPECT_EQ(Logged("duplicated"), 0);
}

// A stronger priority on a waiting load must reach whatever that load is waiting for, or the
// dependency would keep holding it back at the old pace.
TEST_F(NoltResManagerTest, RaisedPriorityDeliversOnceAndLogsTheDuplicateAsk) {
    Bundle("a", {"dep"});
    Bundle("b", {"dep"});
    Bundle("dep");
    Pack();
    manager().Request("a", recorder(), ResPriority::Frame);
    EXPECT_EQ(queuedPriority("dep.9"), ResPriority::Frame);
    // This request has no callback, so calls later holds a single "a" although the name was asked
    // for twice.
    manager().Request("a", ResPriority::Async);
    EXPECT_EQ(manager().loadingTaskMap.at("a")->priority(), ResPriority::Async);
    EXPECT_EQ(queuedPriority("dep.9"), ResPriority::Async) << "the raise reaches the unfinished dependency";
    ASSERT_TRUE(nolt::test::StepWhileLoading([] { return LoadsEnded(); }));
    EXPECT_THAT(calls, testing::ElementsAre("a"));
    EXPECT_EQ(refs("dep"), 1) << "the second report of dep takes no reference";

    // A raise with every dependency in asks the router once per dependency.
    manager().Request("b", recorder(), ResPriority::Frame);
    // dep is already in, so b has nothing left to wait for except its own bundle. This is the
    // state in which a raise asks again for a load that is already queued.
    EXPECT_TRUE(manager().loadingTaskMap.contains("b"));
    // The Sync raise ends the load inside the call and answers both waiting callbacks, which gives
    // the two "b" entries. The count for dep goes to 2, one for a and one for b.
    manager().Request("b", recorder(), ResPriority::Sync);
    EXPECT_THAT(calls, testing::ElementsAre("a", "b", "b"));
    EXPECT_EQ(Logged("==========the resource load is duplicated？？？？:b"), 1);
    EXPECT_EQ(refs("dep"), 2);
    // Stepping on until all loads have ended shows that the earlier, slower ask delivers nothing
    // further. The three records are a, b and dep.
    ASSERT_TRUE(nolt::test::StepWhileLoading([] { return LoadsEnded(); }));
    EXPECT_EQ(manager().loadedAssetsMap.size(), 3u);
}

TEST_F(NoltResManagerTest, DependenciesLoadFirstAndEachHoldsOneReference) {
    // b is listed twice on purpose. Were each mention counted, b would end with two references and
    // never fall to zero when a is unloaded.
    Bundle("a", {"b", "c", "b"});
    Bundle("b");
    Bundle("c");
    Pack();
    manager().Request("b", ResPriority::Sync);
    manager().Request("a", recorder(), ResPriority::Async);
    // The reference is taken as soon as b reports, while a itself is still waiting for c, so b
    // can't be collected in between.
    EXPECT_EQ(refs("b"), 1) << "a loaded dependency reports at once";
    EXPECT_TRUE(manager().loadingTaskMap.contains("c"));
    EXPECT_FALSE(nolt::NoltBibManager::Singleton().loading().contains("a.9")) << "a waits for c";
    ASSERT_TRUE(nolt::test::StepWhileLoading([] { return LoadsEnded(); }));
    EXPECT_THAT(calls, testing::ElementsAre("a"));
    EXPECT_THAT(record("a")->dependences(), testing::ElementsAre("b", "c")) << "a repeated name counts once";
    EXPECT_EQ(refs("b"), 1);
    EXPECT_EQ(refs("c"), 1);
    EXPECT_FALSE(manager().logicMap.contains("c")) << "dependencies are not logic requests";
    EXPECT_TRUE(manager().logicMap.contains("a"));

    // Unload gives back the references the record took on its dependencies, so both counts go from
    // 1 to 0. The records of b and c remain.
    EXPECT_TRUE(record("a")->Unload());
    EXPECT_EQ(refs("b"), 0);
    EXPECT_EQ(refs("c"), 0);
}

// No bundle is made for "gone". Its failure is kept as an empty record, so a can go on to load,
// and later requests find that record instead of starting the load again.
TEST_F(NoltResManagerTest, FailedBundleLeavesAnEmptyRecordAndIsNotRetried) {
    Bundle("a", {"gone"});
    Pack();
    manager().Request("a", recorder(), ResPriority::Sync);
    EXPECT_THAT(calls, testing::ElementsAre("a"));
    ASSERT_NE(record("gone"), nullptr);
    EXPECT_TRUE(record("gone")->IsEmpty());
    EXPECT_EQ(refs("gone"), 1) << "a failed dependency still reports and is referenced";
    EXPECT_FALSE(record("a")->IsEmpty());

    // The existing empty record counts as an answer: the task is complete on return and no loading
    // task is added.
    const auto task = manager().innerRequst("gone", recorder());
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(record("gone")->IsEmpty());
    EXPECT_FALSE(manager().loadingTaskMap.contains("gone"));
}

// Each form asks twice for each name. The first ask logs the error and leaves an empty record, and
// the second finds that record, so the error count stays at 1.
TEST_F(NoltResManagerTest, UnsafeNameFailsWithOneErrorAndLeavesNoTask) {
    using Ask = std::function<void(const std::string&)>;
    const std::vector<std::pair<std::string, Ask>> forms{
        {"callback request",
         [this](const std::string& name) { manager().Request(name, recorder(), ResPriority::Sync); }},
        {"task request", [](const std::string& name) { EXPECT_TRUE(manager().Request(name).IsCompleted()); }},
        {"LoadObjSync", [](const std::string& name) { EXPECT_EQ(manager().LoadObjSync(name), nullptr); }},
        {"LoadGoSync", [](const std::string& name) { EXPECT_EQ(manager().LoadGoSync(name, {}, {}), nullptr); }},
    };
    // The names cover a colon, a leading parent step, an absolute path, an empty segment, a
    // backslash, a leading dot segment and a trailing parent step.
    const std::vector<std::string> names{"a:b", "../x", "/abs", "x//y", "a\\b", "./x", "x/.."};
    for (const auto& [form, ask] : forms) {
        for (const auto& name : names) {
            const std::string where = form + " of \"" + name + "\"";
            // Clearing the log per name keeps the expected error count at 1 for each round. The
            // record is removed at the end of the round so that the next form starts without it.
            Forget();
            ASSERT_NO_THROW(ask(name)) << where;
            ASSERT_NO_THROW(ask(name)) << where << ", asked again";
            EXPECT_EQ(Logged("ResManager.Request the resource name cannot be used"), 1) << where;
            ASSERT_NE(record(name), nullptr) << where;
            EXPECT_TRUE(record(name)->IsEmpty()) << where;
            EXPECT_TRUE(record(name)->dependences().empty()) << where;
            EXPECT_TRUE(manager().loadingTaskMap.empty()) << where;
            (void)manager().loadedAssetsMap.Remove(name);
        }
    }
    // Just the callback form writes to calls. It asks twice for each of the 7 names, so 14 answers
    // are expected.
    EXPECT_EQ(calls.size(), 2 * names.size()) << "every callback request is answered";
}

// The table loader refuses unsafe names; set by hand, the table shows the manager's own check.
TEST_F(NoltResManagerTest, UnsafeDependencyFailsLikeAMissingOne) {
    Bundle("a");
    Pack();
    // The whole table is replaced after Pack, which puts the bad name straight in front of the
    // manager.
    nolt::NoltResDepManager::Singleton().depConfMap = {{"a", {"../x"}}};
    manager().Request("a", recorder(), ResPriority::Sync);
    EXPECT_THAT(calls, testing::ElementsAre("a"));
    EXPECT_FALSE(record("a")->IsEmpty());
    EXPECT_TRUE(record("../x")->IsEmpty());
    EXPECT_EQ(refs("../x"), 1) << "the failed dependency reports and is referenced";
    EXPECT_TRUE(manager().loadingTaskMap.empty());
}

// The table loader cuts cycles; these tables are set by hand to show the manager's own guard.
TEST_F(NoltResManagerTest, DependencyCycleFailsInsteadOfWaiting) {
    Bundle("a");
    Bundle("b");
    Bundle("self");
    Pack();
    auto& table = nolt::NoltResDepManager::Singleton().depConfMap;
    table = {{"a", {"b"}}, {"b", {"a"}}, {"self", {"self"}}};
    manager().Request("a", recorder(), ResPriority::Sync);
    EXPECT_THAT(calls, testing::ElementsAre("a"));
    EXPECT_EQ(Logged("the resource dependences form a cycle"), 1);
    // The request goes from a to b, and b then asks for a, which is still in flight. The logged
    // path starts and ends at b because that is where the loop closes.
    EXPECT_THAT(LinesWith("cycle"), testing::ElementsAre(testing::EndsWith("b -> a -> b")));
    EXPECT_TRUE(record("b")->IsEmpty()) << "the load that closes the cycle fails";
    EXPECT_TRUE(record("b")->dependences().empty()) << "it took no reference";
    EXPECT_FALSE(record("a")->IsEmpty());
    // b failed before taking a reference on a, so a stays at 0. a still holds its failed
    // dependency, so b stands at 1.
    EXPECT_EQ(refs("a"), 0);
    EXPECT_EQ(refs("b"), 1);

    // A name that depends on itself is the shortest cycle. It is answered inside the call even at
    // Async, with no step in between.
    manager().Request("self", recorder(), ResPriority::Async);
    EXPECT_THAT(calls, testing::ElementsAre("a", "self"));
    EXPECT_TRUE(record("self")->IsEmpty());
    EXPECT_TRUE(manager().loadingTaskMap.empty());
}

TEST_F(NoltResManagerTest, AsyncCycleThroughThreeLoadsFails) {
    Bundle("a");
    Bundle("b");
    Bundle("c");
    Pack();
    nolt::NoltResDepManager::Singleton().depConfMap = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}};
    manager().Request("a", recorder());
    // The cycle is found while the requests are being made, before any stepping. c is the last
    // link reached, so c fails, b then loads with an empty c, and a loads after b.
    EXPECT_THAT(LinesWith("cycle"), testing::ElementsAre(testing::EndsWith("c -> a -> b -> c")));
    ASSERT_TRUE(nolt::test::StepWhileLoading([] { return LoadsEnded(); }));
    EXPECT_THAT(calls, testing::ElementsAre("a"));
    EXPECT_TRUE(record("c")->IsEmpty());
    EXPECT_FALSE(record("a")->IsEmpty());
}

// Exceptions from outside code must not escape into the load. If either one did, the task could
// stay in loadingTaskMap and later requests for the name would wait on it.
TEST_F(NoltResManagerTest, ThrowingCallbackAndHookAreLoggedAndTheLoadGoesOn) {
    Bundle("a");
    Bundle("b");
    Pack();
    manager().SetGCPolicy(engine::Action([] { throw std::runtime_error("hook broke"); }));
    manager().Request("a", Callback([](const std::string&) { throw std::runtime_error("requester broke"); }),
                      ResPriority::Sync);
    EXPECT_EQ(Logged("hook broke"), 1);
    EXPECT_EQ(Logged("requester broke"), 1);
    EXPECT_TRUE(manager().loadingTaskMap.empty());
    ASSERT_NE(record("a"), nullptr);

    // Passing null brings back the built-in counting policy. The count of 1 afterwards is b's
    // load.
    manager().SetGCPolicy(nullptr);
    manager().Request("b", recorder(), ResPriority::Sync);
    EXPECT_THAT(calls, testing::ElementsAre("b"));
    EXPECT_EQ(manager().tryGCNum, 1) << "the simple policy is back";
}

// The built-in policy counts new loads and collects on the 20th. Here old and n0 to n17 make 19,
// and n18 is the one that triggers it.
TEST_F(NoltResManagerTest, EveryTwentiethNewLoadRunsTheSimplePolicy) {
    for (int i = 0; i < 21; ++i) {
        Bundle("n" + std::to_string(i));
    }
    Bundle("old");
    Pack();
    manager().Request("old", ResPriority::Sync);
    // 700 seconds is beyond the longest idle threshold of 600, so old qualifies while the records
    // loaded afterwards do not.
    Step(700);
    for (int i = 0; i < 18; ++i) {
        manager().Request("n" + std::to_string(i), ResPriority::Sync);
    }
    // Asking for a loaded name neither adds to the count nor refreshes its idle time: old is still
    // collected below.
    manager().Request("old", ResPriority::Sync);
    EXPECT_EQ(manager().tryGCNum, 19) << "a loaded name does not count";
    EXPECT_TRUE(manager().IsResLoaded("old"));
    // Collection runs before the new load is stored and the counter goes back to 0, so n18 can't
    // be collected by its own request and n19 counts as 1.
    manager().Request("n18", ResPriority::Sync);
    EXPECT_EQ(manager().tryGCNum, 0);
    EXPECT_FALSE(manager().IsResLoaded("old")) << "collected by idle time before the 20th load";
    EXPECT_TRUE(manager().IsResLoaded("n18"));
    manager().Request("n19", ResPriority::Sync);
    EXPECT_EQ(manager().tryGCNum, 1);
}

TEST_F(NoltResManagerTest, AFreshWorldCancelsLoadsInFlight) {
    Bundle("a");
    Pack();
    const auto object = manager().LoadObjAsync("a");
    const auto plain = manager().Request("a");
    ASSERT_FALSE(plain.IsCompleted());
    // Reset faults the pending request, and the object load waiting on it faults in turn, with the
    // cancellation thrown when its result is read.
    engine::World::Reset();
    EXPECT_TRUE(plain.IsFaulted());
    EXPECT_TRUE(object.IsFaulted()) << "its awaiter ends instead of waiting forever";
    EXPECT_THROW((void)object.Result(), engine::OperationCanceledException);
}

// --- objects and references ---

TEST_F(NoltResManagerTest, GetLoadedObjTakesAReferenceEvenForNothing) {
    Bundle("a", {}, [](nolt::pack::BundleBuilder& b) { b.AddText("other", "other text"); });
    Pack();
    // With no record there is nothing to count on, so this call logs and takes no reference.
    EXPECT_EQ(manager().GetLoadedObj("a"), nullptr);
    EXPECT_EQ(Logged("If you don't have the resources you want, please request them first:a,"), 1);
    manager().Request("a", ResPriority::Sync);
    EXPECT_EQ(textOf(manager().GetLoadedObj("a")), "a");
    EXPECT_EQ(textOf(manager().GetLoadedObj("a", "other")), "other text");
    EXPECT_EQ(manager().GetLoadedObj<engine::TextAsset>("a", "other")->name(), "other");
    EXPECT_EQ(manager().GetLoadedObj("a", "absent"), nullptr);
    EXPECT_EQ(Logged("a there is no resource in：absent"), 1);
    EXPECT_EQ(manager().GetLoadedObj<engine::Prefab>("a"), nullptr) << "the typed form gives only a T";
    // The five calls made after the load each add one: the default asset, "other" twice, the
    // absent asset and the wrong type. A caller therefore owes a ReturnObj even when it got null.
    EXPECT_EQ(refs("a"), 5);
    manager().ReturnObj("a");
    EXPECT_EQ(refs("a"), 4);
    EXPECT_EQ(manager().GetLoadedObj(""), nullptr);
    EXPECT_EQ(Logged("ResManager.GetLoadedObj the resource name is empty"), 1);
}

// The count is a plain signed number with no floor: one AddRef and two returns give 1, 0, then -1.
TEST_F(NoltResManagerTest, ReturnsMayGoBelowZeroAndMakeTheRecordCollectable) {
    Bundle("a");
    Pack();
    manager().Request("a", ResPriority::Sync);
    manager().AddRef("a");
    manager().ReturnObj("a");
    manager().ReturnObj("a");
    EXPECT_EQ(refs("a"), -1);
    manager().ReturnObj("nothing");
    EXPECT_EQ(Logged("the returned resource is not in the resource list：nothing"), 1);
    manager().ReturnObj("");
    EXPECT_EQ(Logged("ResManager.ReturnObj 资源名字为空"), 1);
    manager().AddRef("nothing");
    EXPECT_EQ(Logged("No resources could be found and references could not be added > nothing"), 1);
    // Collection has to accept a negative count as well as zero, or a record returned too often
    // would stay loaded for good.
    manager().GCObj("a");
    EXPECT_FALSE(manager().IsResLoaded("a"));
}

TEST_F(NoltResManagerTest, LoadObjSyncOfAnUndeliverableBundle) {
    Bundle("a");
    Pack();
    EXPECT_EQ(textOf(manager().LoadObjSync("a")), "a");
    EXPECT_EQ(refs("a"), 1);
    EXPECT_TRUE(manager().logicMap.contains("a"));

    // The failed load leaves an empty record, so the lookup passes the "is it requested" check and
    // fails later with a different message. The reference is taken all the same.
    EXPECT_EQ(manager().LoadObjSync("gone"), nullptr);
    EXPECT_EQ(Logged("If you don't have the resources"), 0) << "the empty record exists";
    EXPECT_EQ(Logged("ResManager.LoadObjSync no resources found >> gone"), 1);
    EXPECT_EQ(refs("gone"), 1);
}

TEST_F(NoltResManagerTest, LoadObjAsyncCompletesAfterTheLoad) {
    Bundle("a");
    PrefabBundle("hero");
    Pack();
    auto text = manager().LoadObjAsync<engine::TextAsset>("a");
    auto hero = manager().LoadObjAsync<engine::GameObject>("hero");
    // An empty asset name stands for the asset named like the bundle. This Sync request joins the
    // load that text is waiting for and finishes it, so both tasks are complete on return.
    auto plain = manager().LoadObjAsync("a", "", {}, ResPriority::Sync);
    ASSERT_TRUE(plain.IsCompleted());
    EXPECT_EQ(textOf(plain.Result()), "a");
    EXPECT_TRUE(text.IsCompleted()) << "the Sync request finished the shared load";
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return hero.IsCompleted(); }));
    EXPECT_EQ(text.Result()->text(), "a");
    ASSERT_TRUE(hero.Result());
    EXPECT_EQ(hero.Result()->name(), "hero");
    // Each finished LoadObjAsync holds its own reference: text and plain make 2 on "a", and hero
    // makes 1.
    EXPECT_EQ(refs("a"), 2);
    EXPECT_EQ(refs("hero"), 1);
}

TEST_F(NoltResManagerTest, TemplatesBecomeInstancesAtTheGivenPlace) {
    PrefabBundle("hero");
    Pack();
    const engine::Vector3 pos{1, 2, 3};
    const auto rot = engine::Quaternion::Euler(0, 90, 0);
    auto* go = manager().LoadGoSync("hero", pos, rot);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "hero");
    EXPECT_EQ(go->transform()->position(), pos);
    EXPECT_EQ(go->transform()->rotation(), rot);
    // A prefab is handed out as a new instance on each call, with a reference for each, so the
    // count follows the copies and not the callers' names.
    auto* second = manager().GetLoadedObj("hero").gameObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, go);
    EXPECT_EQ(refs("hero"), 2);

    const auto task = manager().LoadGoAsync("hero", {}, {}, ResPriority::Async);
    ASSERT_TRUE(task.IsCompleted()) << "a loaded name needs no wait";
    EXPECT_NE(task.Result().get(), nullptr);
    EXPECT_EQ(manager().LoadGoSync("", {}, {}), nullptr);
    // The message names LoadObjSync because LoadGoSync passes the empty name on to it.
    EXPECT_EQ(Logged("ResManager.LoadObjSync the resource name is empty"), 1);
}

// The override turns the request asynchronous, so there is no object yet when LoadGoSync has to
// return. The load itself goes on, but nobody is left to receive an instance.
TEST_F(NoltResManagerTest, LoadGoSyncGivesNothingWhileRequestsAreUnitedToAsync) {
    PrefabBundle("hero");
    Pack();
    manager().UnitePriority(true, ResPriority::Async);
    EXPECT_EQ(manager().LoadGoSync("hero", {}, {}), nullptr);
    ASSERT_TRUE(nolt::test::StepWhileLoading([] { return LoadsEnded(); }));
    EXPECT_EQ(refs("hero"), 0) << "no instance was made later";
    // The priority is still united here. The call succeeds because a loaded name is answered
    // before priority matters.
    EXPECT_NE(manager().LoadGoSync("hero", {}, {}), nullptr);
}

// The number at the front of each message tells which check failed: 1 an empty name, 2 no record,
// 3 an empty record, 4 a dependency that is not complete.
TEST_F(NoltResManagerTest, IsResCompleteLoadedNamesTheMissingLevel) {
    Bundle("a", {"b"});
    Bundle("ok");
    Missing("b");
    Pack();
    EXPECT_FALSE(manager().IsResCompleteLoaded("a"));
    manager().Request("ok", ResPriority::Sync);
    EXPECT_TRUE(manager().IsResCompleteLoaded("ok"));
    manager().Request("a", ResPriority::Sync);
    Forget();
    EXPECT_FALSE(manager().IsResCompleteLoaded("a"));
    // The check goes down into b first, which reports level 3 for its empty record. On the way
    // back a reports level 4, naming b and not itself.
    EXPECT_THAT(LinesWith("未加载"), testing::ElementsAre("3依赖资源 b 未加载", "4依赖资源 b 未加载"));
    EXPECT_FALSE(manager().IsResCompleteLoaded("gone"));
    EXPECT_FALSE(manager().IsResCompleteLoaded(""));
    EXPECT_EQ(Logged("2依赖资源 gone 未加载"), 1);
    EXPECT_EQ(Logged("1依赖资源  未加载"), 1);
}

// The check follows the table as it is now, not as it was at load time. With a needing b and b
// needing a, it has to remember the names it has visited or it would never return.
TEST_F(NoltResManagerTest, IsResCompleteLoadedEndsOnACyclicTable) {
    Bundle("a", {"b"});
    Bundle("b");
    Pack();
    manager().Request("a", ResPriority::Sync);
    // The table changes after the load and now says b needs a.
    nolt::NoltResDepManager::Singleton().depConfMap["b"] = {"a"};
    EXPECT_TRUE(manager().IsResCompleteLoaded("a"));
    EXPECT_TRUE(manager().IsResCompleteLoaded("b"));
}

// The callback is run on each path, including a name with no record and an empty name, so a caller
// waiting for it is not left hanging.
TEST_F(NoltResManagerTest, RequestDepWarmsTheAssetThenCallsBack) {
    Bundle("a");
    Pack();
    std::vector<std::string> got;
    const auto callback = NoltResManager::AssetCallback(
        [&](const std::string& res, const std::string& dep, const nolt::ResType&) { got.push_back(res + "/" + dep); });
    manager().RequestDep("gone", "", {}, callback);
    EXPECT_EQ(Logged("the resource is not loaded please firstRequest,gone"), 1);
    manager().RequestDep("", "x", {}, callback);
    EXPECT_THAT(got, testing::ElementsAre("gone/", "/x"));

    manager().Request("a", ResPriority::Sync);
    // An empty asset name is replaced by the bundle name, so the answer reads "a/a". The illegal
    // Slow is logged and the load goes ahead.
    manager().RequestDep("a", "", {}, callback, ResPriority::Slow);
    EXPECT_EQ(Logged("the resource load priority is invalid"), 1);
    // The temporary reference keeps the bundle from being collected under the running asset load.
    // It is given back by the time the callback has been seen.
    EXPECT_EQ(refs("a"), 1) << "held while the asset loads";
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return got.size() == 3; }));
    EXPECT_EQ(got.back(), "a/a");
    EXPECT_EQ(refs("a"), 0);
    manager().RequestDep("a", "a", {}, callback);
    EXPECT_EQ(got.size(), 4u) << "a warmed asset answers at once";
}

// --- the pool ---

TEST_F(NoltResManagerTest, PooledInstanceComesBackWithoutAReference) {
    PrefabBundle("hero");
    Pack();
    auto* go = manager().LoadGoSync("hero", {}, {});
    auto* parent = engine::GameObject::Create("parent");
    // The parent is set so that recycling has something to detach. A pooled object left under it
    // would be destroyed along with it.
    go->transform()->SetParent(parent->transform());
    manager().RecycleObj(go);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(refs("hero"), 2) << "the taker's and the pool's";
    manager().RecycleObj(go);
    EXPECT_EQ(refs("hero"), 2) << "an instance is pooled once";
    EXPECT_TRUE(manager().HasCache("hero"));

    // The pool is looked at before the asset name and type, so even a request for a text asset
    // returns the pooled instance.
    EXPECT_EQ(manager().GetLoadedObj("hero", "hero", nolt::ResObject::TypeOf<engine::TextAsset>()).gameObject(), go)
        << "the pool answers whatever depName and type say";
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(refs("hero"), 2);
    EXPECT_FALSE(manager().HasCache("hero"));

    manager().RecycleObj(go);
    // The last argument allows the pool to be used. The instance that comes out is moved to the
    // position asked for, not left where it was recycled.
    const auto task = manager().LoadGoAsync("hero", {4, 5, 6}, {}, ResPriority::Async, true);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().get(), go);
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{4, 5, 6}));
    EXPECT_EQ(refs("hero"), 3) << "recycled twice, taken twice";
    manager().RecycleObj(nullptr);
}

// The default limit is 10 for each name. Eleven loads give 11 references and ten pooled instances
// add 10, hence 21; the one that does not fit is destroyed and adds none.
TEST_F(NoltResManagerTest, PoolLimitsDestroyAndTrim) {
    PrefabBundle("hero");
    Pack();
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 11; ++i) {
        made.push_back(manager().LoadGoSync("hero", {}, {}));
    }
    for (auto* go : made) {
        manager().RecycleObj(go);
    }
    EXPECT_TRUE(made.back()->IsDestroyed()) << "the 11th does not fit";
    EXPECT_EQ(manager().cachePool.at("hero").size(), 10u);
    EXPECT_EQ(refs("hero"), 21);

    // Trimming gives back one reference for each instance destroyed: 10 to 8 takes 21 to 19, and 8
    // to 5 takes it to 16.
    manager().ClearCache(8);
    EXPECT_EQ(refs("hero"), 19);
    manager().ClearCache(5);
    EXPECT_EQ(manager().cachePool.at("hero").size(), 5u);
    EXPECT_EQ(refs("hero"), 16);
    EXPECT_TRUE(made[9]->IsDestroyed()) << "the latest pooled go first";
    // Lowering the limit trims at once instead of waiting for the next recycle: 5 to 2 takes the
    // count from 16 to 13.
    manager().SetMaxCacheNum(2);
    EXPECT_EQ(manager().cachePool.at("hero").size(), 2u);
    EXPECT_EQ(refs("hero"), 13);
    // A negative number acts as 0 and empties the pool. The 11 references left belong to the
    // original loads, which recycling did not return.
    manager().ClearCache(-3);
    EXPECT_EQ(manager().cachePool.at("hero").size(), 0u);
    EXPECT_EQ(refs("hero"), 11);
    EXPECT_TRUE(made[0]->IsDestroyed());
}

// One destroyed instance makes the manager drop the whole stack for that name instead of searching
// it for a usable one.
TEST_F(NoltResManagerTest, DestroyedPooledInstanceEmptiesItsStackAndGivesBackReferences) {
    PrefabBundle("hero");
    Pack();
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(manager().LoadGoSync("hero", {}, {}));
    }
    for (auto* go : made) {
        manager().RecycleObj(go);
    }
    EXPECT_EQ(refs("hero"), 6);
    // made[2] was pooled last, so it is the first one the next take meets.
    engine::Object::Destroy(made[2]);
    auto* fresh = manager().GetLoadedObj("hero").gameObject();
    EXPECT_EQ(Logged("the go in the cache has been destroyed: hero"), 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, made[0]);
    EXPECT_TRUE(made[0]->IsDestroyed() && made[1]->IsDestroyed()) << "dropped instances are destroyed";
    EXPECT_TRUE(manager().cachePool.at("hero").empty());
    // Three loads and three recycles give 6. Dropping the stack gives back 3, and the fresh copy
    // adds 1, which makes 4.
    EXPECT_EQ(refs("hero"), 4) << "the three takers and the new copy; the pool holds nothing";
}

// --- collection ---

class NoltResManagerGCTest : public NoltResManagerTest {
protected:
    // count loaded records r0.. that nothing references.
    void loadIdle(int count, bool logic = true) {
        for (int i = 0; i < count; ++i) {
            Bundle("r" + std::to_string(i));
        }
        Pack();
        // Some tests load more than the 20 names that would start the built-in policy. The high
        // trigger keeps it from collecting records before the test does.
        manager().gcTriggerNum = 1000;
        for (int i = 0; i < count; ++i) {
            // A request takes no reference, so these records are collectable from the start. With
            // logic set to false they would also be passed over by GCByTime.
            manager().Request("r" + std::to_string(i), ResPriority::Sync, logic);
        }
    }
    static int loaded() { return static_cast<int>(manager().loadedAssetsMap.size()); }
};

// The result tells whether the call stopped at its limit, so true means more may be left and a
// caller can go on stepping until it gets false.
TEST_F(NoltResManagerGCTest, StepGCStopsAtItsLimit) {
    loadIdle(5);
    manager().AddRef("r0");
    EXPECT_TRUE(manager().StepGC(2));
    EXPECT_EQ(loaded(), 3);
    EXPECT_FALSE(manager().IsResLoaded("r1")) << "in table order, skipping referenced ones";
    EXPECT_FALSE(manager().IsResLoaded("r2"));
    // The limit is tested after an unload, so 0 still removes r3. The next call removes r4, falls
    // short of its limit of 2 and returns false.
    EXPECT_TRUE(manager().StepGC(0)) << "0 still unloads one";
    EXPECT_EQ(loaded(), 2);
    EXPECT_FALSE(manager().StepGC(2)) << "only r4 was left";
    EXPECT_EQ(loaded(), 1);
    EXPECT_FALSE(manager().StepGC());
    EXPECT_TRUE(manager().IsResLoaded("r0"));
}

// All 30 records are past the longest threshold. The count is compared after each unload and has
// to exceed 20, so 21 go and 9 stay.
TEST_F(NoltResManagerGCTest, GCByTimeTakesAtMostOneMoreThanAskedIdleLongestFirst) {
    loadIdle(30);
    Step(700);
    manager().GCByTime(20);
    EXPECT_EQ(loaded(), 9);
    // The thresholds are stored in ascending order although they are applied from the longest
    // down, and the walk must leave the list as it found it.
    EXPECT_EQ(manager().gcTimeList, (std::vector<float>{60, 180, 300, 600}));
}

TEST_F(NoltResManagerGCTest, GCByTimeThresholdsAreStrictAndOnlyForLogicRecords) {
    // This bundle has to be declared before loadIdle, because loadIdle calls Pack.
    Bundle("dep");
    loadIdle(3);
    manager().Request("dep", ResPriority::Sync, false);
    manager().AddRef("r2");
    manager().ReturnObj("r2");
    manager().AddConstRes("r1");
    Step(60);
    // Taking and returning a reference restarts the idle time. At the first collection, 120
    // seconds in, r0 has been idle for 60 and r2 for 120, and the test is strictly greater than
    // 60.
    manager().AddRef("r0");
    manager().ReturnObj("r0");
    Step(60);
    manager().GCByTime();
    EXPECT_TRUE(manager().IsResLoaded("r0")) << "idle exactly 60 s";
    EXPECT_TRUE(manager().IsResLoaded("r1")) << "constant";
    EXPECT_FALSE(manager().IsResLoaded("r2"));
    EXPECT_TRUE(manager().IsResLoaded("dep")) << "never requested as logic";
    // One more second brings r0 to 61, just past the threshold.
    Step(1);
    manager().GCByTime();
    EXPECT_FALSE(manager().IsResLoaded("r0"));
    manager().RemoveConstRes("r1");
    manager().GCByTime();
    EXPECT_FALSE(manager().IsResLoaded("r1"));
}

// b was loaded only as a dependency and has no logic mark, so it would not be taken for its own
// idle time. It goes because unloading a drops its last reference.
TEST_F(NoltResManagerGCTest, GCByTimeTakesDependenciesWithTheirDependents) {
    Bundle("a", {"b"});
    Bundle("b");
    Pack();
    manager().Request("a", ResPriority::Sync);
    Step(100);
    manager().GCByTime();
    EXPECT_FALSE(manager().IsResLoaded("a"));
    EXPECT_FALSE(manager().IsResLoaded("b"));
}

TEST_F(NoltResManagerGCTest, GCFreesDependencyChainsPassByPass) {
    Bundle("a", {"b"});
    Bundle("b", {"c"});
    Bundle("c");
    Bundle("keep");
    Pack();
    manager().Request("a", ResPriority::Sync);
    manager().Request("keep", ResPriority::Sync);
    manager().AddConstRes("keep");
    // With false there is a single pass: a is unloaded, which brings b to 0, but b is left in
    // place. The default call repeats until a pass finds nothing, so b goes and then c.
    manager().GC(false);
    EXPECT_FALSE(manager().IsResLoaded("a"));
    EXPECT_EQ(refs("b"), 0) << "freed but left for the next pass";
    manager().GC();
    EXPECT_EQ(manager().loadedAssetsMap.size(), 1u);
    EXPECT_TRUE(manager().IsResLoaded("keep"));
}

TEST_F(NoltResManagerGCTest, GCCanClearThePoolFirst) {
    PrefabBundle("hero");
    Pack();
    auto* go = manager().LoadGoSync("hero", {}, {});
    manager().RecycleObj(go);
    // The load and the recycle made 2 references. Returning the taker's leaves 1, the pool's, and
    // that alone keeps the record.
    manager().ReturnObj("hero");
    manager().GC();
    EXPECT_TRUE(manager().IsResLoaded("hero")) << "the pool holds a reference";
    // The second argument clears the pool before collecting. In the other order the pool's
    // reference would still protect the record during the passes.
    manager().GC(true, true);
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_FALSE(manager().IsResLoaded("hero"));
}

TEST_F(NoltResManagerGCTest, GCByNameMatchesWholeOrPartOfTheName) {
    Bundle("ui_main", {"ui_atlas"});
    Bundle("ui_atlas");
    Bundle("ui_bag");
    Bundle("map");
    Pack();
    for (const auto* name : {"ui_main", "ui_bag", "map"}) {
        manager().Request(name, ResPriority::Sync);
    }
    // The second argument asks for the whole name, so a mere prefix matches nothing.
    manager().GCByName("ui_ma", true);
    EXPECT_TRUE(manager().IsResLoaded("ui_main"));
    manager().GCByName("ui_main", true, true);
    EXPECT_FALSE(manager().IsResLoaded("ui_main"));
    EXPECT_FALSE(manager().IsResLoaded("ui_atlas")) << "its dependency went with it";
    manager().AddRef("ui_bag");
    // Without it any name containing the text matches. Both ui_bag and map contain "a", and the
    // reference is what saves ui_bag.
    manager().GCByName("a");
    EXPECT_TRUE(manager().IsResLoaded("ui_bag")) << "referenced";
    EXPECT_FALSE(manager().IsResLoaded("map"));
    manager().GCByName("");
    EXPECT_EQ(Logged("ResManager.GCByName 资源名字为空"), 1);
}

TEST_F(NoltResManagerGCTest, GCObjCollectsOnlyUnreferencedUnprotectedRecords) {
    Bundle("a", {"b"});
    Bundle("b");
    Pack();
    manager().Request("a", ResPriority::Sync);
    manager().GCObj("b");
    EXPECT_TRUE(manager().IsResLoaded("b")) << "a holds it";
    // Constant protection is separate from the count: a has no references, yet it stays until
    // RemoveConstRes.
    manager().AddConstRes("a");
    manager().GCObj("a");
    EXPECT_TRUE(manager().IsResLoaded("a"));
    manager().RemoveConstRes("a");
    // Unloading a drops b from 1 to 0, and b is collected in the same call.
    manager().GCObj("a");
    EXPECT_FALSE(manager().IsResLoaded("a"));
    EXPECT_FALSE(manager().IsResLoaded("b"));
    manager().GCObj("a");
    EXPECT_EQ(Logged("gc resources are not in the resource list：a"), 1);
    manager().AddConstRes("");
    EXPECT_EQ(Logged("ResManager.AddConstRes 资源名字为空"), 1);
}

// Unlike a failed load, which leaves a record behind, a collected name has none, so the next
// request loads it from the start.
TEST_F(NoltResManagerGCTest, CollectedNameLoadsAgain) {
    loadIdle(1);
    manager().GC();
    EXPECT_FALSE(manager().IsResLoaded("r0"));
    EXPECT_EQ(textOf(manager().LoadObjSync("r0")), "r0");
}

TEST_F(NoltResManagerGCTest, DebugAllRefNowListsEveryRecord) {
    loadIdle(2);
    manager().AddRef("r1");
    manager().DebugAllRefNow();
    EXPECT_EQ(Logged("current reference count：----------------------↓↓↓↓--------------------------,2"), 1);
    // The lines come out in table order. Time has not been stepped, so both last reference times
    // are 0, including that of r1 after its AddRef.
    EXPECT_THAT(LinesWith("resName:"),
                testing::ElementsAre("resName:r0\trefNum: 0\tlastRefTime:0", "resName:r1\trefNum: 1\tlastRefTime:0"));
}

} // namespace
