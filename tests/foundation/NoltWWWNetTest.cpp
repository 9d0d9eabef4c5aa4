// test-labels: threads
#include "foundation/NoltWWWNet.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebException.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"

#include <fstream>

namespace {

using nolt::NoltWWWNet;
using nolt::test::LocalHttpServer;

// Each test gets its own local HTTP server as a member, so request counts and configured paths
// start fresh and carry nothing from one test to the next.
class NoltWWWNetTest : public nolt::test::FreshWorld {
protected:
    // Steps the world until the transfer reports its end. Callers assert the result, because the
    // checks after it read the ended state and mean nothing before that.
    bool Finish(const NoltWWWNet& net) {
        return StepUntil([&] { return net.isDone(); }, 2000);
    }

    LocalHttpServer server;
};

// A null body becomes "<null>", so a failed comparison shows a missing body as something other
// than an empty one, and the null pointer is not dereferenced.
std::string Text(const NoltWWWNet::Bytes& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<null>";
}

TEST_F(NoltWWWNetTest, NewObjectHasNothingYet) {
    NoltWWWNet net(server.Url("/a"));
    EXPECT_EQ(net.progress(), 0.0f);
    EXPECT_FALSE(net.isDone());
    EXPECT_EQ(net.error(), "");
    EXPECT_EQ(net.bytes(), nullptr);
    EXPECT_EQ(net.url(), server.Url("/a"));
    EXPECT_EQ(server.TotalRequests(), 0) << "nothing is sent before a start";
}

TEST_F(NoltWWWNetTest, StartAsyncCompletesWithTheBodyAndKeepsOneTask) {
    server.Set("/doc.json", {.body = "{\"k\":\"中文\"}"});
    NoltWWWNet net(server.Url("/doc.json"));
    auto first = net.StartAsync();
    // No step lies between the two calls, so the transfer is still under way when the second one
    // asks for it.
    auto second = net.StartAsync();
    EXPECT_EQ(first.AsOperation(), second.AsOperation()) << "a second call returns the task in flight";
    ASSERT_TRUE(StepUntil([&] { return first.IsCompleted(); }, 2000));
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(net.isDone());
    EXPECT_EQ(net.error(), "");
    EXPECT_EQ(Text(net.bytes()), "{\"k\":\"中文\"}");
    EXPECT_EQ(net.progress(), 1.0f);
    const std::string& text = net.text();
    EXPECT_EQ(text, "{\"k\":\"中文\"}");
    // The addresses are compared, not the contents: a second decoding into a new string would have
    // equal text but fail here.
    EXPECT_EQ(&net.text(), &text) << "the decoded text is kept";
    // Starting after the end hands out a different task that is already complete. The request
    // count of 1 below shows that nothing was sent again.
    auto after = net.StartAsync();
    EXPECT_TRUE(after.IsCompleted());
    EXPECT_NE(after.AsOperation(), first.AsOperation());
    EXPECT_EQ(server.RequestCount("/doc.json"), 1);
}

TEST_F(NoltWWWNetTest, NotFoundEndsWithTheClientErrorAndNoBody) {
    // The server does send a body with the 404, so the null bytes below show that an error
    // response's body is withheld, not that there was none.
    server.Set("/none", {.status = 404, .body = "missing"});
    NoltWWWNet net(server.Url("/none"));
    auto task = net.StartAsync();
    ASSERT_TRUE(Finish(net));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(net.bytes(), nullptr);
    EXPECT_EQ(net.error(), "engine::WebException: HTTP/1.1 404 Not Found");
}

TEST_F(NoltWWWNetTest, RoutineFormEndsWhenTheTransferHasEnded) {
    server.Set("/r", {.body = "routine"});
    NoltWWWNet net(server.Url("/r"));
    bool resumed = false;
    // The coroutine reaches net and resumed through the lambda's captures, so the named lambda
    // must live as long as the coroutine runs. Calling a temporary lambda here would leave the
    // captures dangling.
    auto waiting = [&]() -> engine::Coroutine {
        co_yield net.Start();
        resumed = true;
    };
    auto* runner = engine::GameObject::Create("runner")->AddComponent<engine::Behaviour>();
    runner->StartCoroutine(waiting());
    ASSERT_TRUE(StepUntil([&] { return resumed; }, 2000));
    EXPECT_TRUE(net.isDone());
    EXPECT_EQ(Text(net.bytes()), "routine");
    EXPECT_FALSE(net.Start()->MoveNext()) << "a finished transfer's routine ends at once";
}

TEST_F(NoltWWWNetTest, SynchronousFormReturnsTheBodyOrThrows) {
    server.Set("/s", {.body = "sync"});
    server.Set("/gone", {.status = 410, .body = ""});
    NoltWWWNet good(server.Url("/s"));
    good.StartWaitComplete();
    EXPECT_TRUE(good.isDone());
    EXPECT_EQ(Text(good.bytes()), "sync");
    NoltWWWNet bad(server.Url("/gone"));
    // Here the failure is thrown to the caller and isDone stays false, whereas the 404 in the
    // asynchronous form ends as done with an error text.
    EXPECT_THROW(bad.StartWaitComplete(), engine::WebException);
    EXPECT_FALSE(bad.isDone());
}

TEST_F(NoltWWWNetTest, FileUrlOfAnExistingFileEndsWithItsBytes) {
    const auto file = dataFolder() / "f.bin";
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the transfer opens it.
    std::ofstream(file, std::ios::binary) << "file body";
    NoltWWWNet net("file://" + file.string());
    net.StartAsync();
    ASSERT_TRUE(Finish(net));
    EXPECT_EQ(Text(net.bytes()), "file body");
}

TEST_F(NoltWWWNetTest, ProgressMovesInWholePercentAndCancelEndsWithCanceld) {
    // The stall holds the transfer at 11800 of 40000 bytes, a fixed point at which progress can be
    // read and the cancel is sure to come before the end.
    server.Set("/big", {.body = std::string(40000, 'b'), .fault = LocalHttpServer::Fault::Stall, .stallAt = 11800});
    NoltWWWNet net(server.Url("/big"));
    net.StartAsync();
    ASSERT_TRUE(StepUntil([&] { return net.receivedBytes() == 11800; }, 2000));
    // 11800 / 40000 is 0.295, which is cut down to 0.29; rounding to the nearest percent could
    // give 0.30.
    EXPECT_FLOAT_EQ(net.progress(), 0.29f) << "29.5 % reads as 29 %";
    net.Cancel();
    ASSERT_TRUE(Finish(net));
    // The text is compared exactly, with this spelling, so code that tests for it must use the
    // same one.
    EXPECT_EQ(net.error(), "canceld");
    EXPECT_EQ(net.bytes(), nullptr);
}

} // namespace
