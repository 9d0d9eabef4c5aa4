// test-labels: threads
#include "foundation/NoltWWWLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "foundation/Debuger.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/NoltFolderNames.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

using nolt::Debuger;
using nolt::NoltWWWLoader;
using nolt::test::LocalHttpServer;
using nolt::test::LogCapture;
namespace fs = std::filesystem;

// What a completion callback saw. The defaults describe a failure with no body, so a success can
// only come from a callback, and calls tells an answer from no answer at all.
struct Result {
    int calls = 0;
    bool ok = false;
    bool null = true;
    std::string body;
};

class NoltWWWLoaderTest : public nolt::test::FreshWorld {
protected:
    // The loader's routines live on a NoltCoroutineManager, so one has to exist before the first
    // Download.
    void SetUp() override {
        FreshWorld::SetUp();
        engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
        Debuger::SetWorking();
    }

    static NoltWWWLoader& loader() { return NoltWWWLoader::Singleton(); }

    // The callback keeps a reference to result, which therefore has to outlive the request. A null
    // body and an empty one both give an empty string; the null field keeps them apart.
    static NoltWWWLoader::CompleteCallback Record(Result& result) {
        return [&result](const std::string&, bool ok, const NoltWWWLoader::Bytes& bytes) {
            ++result.calls;
            result.ok = ok;
            result.null = bytes == nullptr;
            result.body = bytes ? std::string(bytes->begin(), bytes->end()) : "";
        };
    }

    // Returns false when the callback has not run within maxFrames. The defaults cover 3000 / 60 =
    // 50 s of game time; a larger dt reaches the loader's time-outs in fewer frames.
    bool Finish(const Result& result, int maxFrames = 3000, float dt = 1.0f / 60.0f) {
        return StepUntil([&] { return result.calls > 0; }, maxFrames, dt);
    }

    // A missing file also reads as an empty string, so tests that care about existence ask
    // fs::exists instead.
    std::string Cached(const std::string& name) const {
        std::ifstream in(fs::path(loader().cachePath()) / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Writes a body and a list that names this one entry, replacing any earlier list. Both streams
    // are temporaries, so each file is flushed and closed at the end of its statement, before the
    // loader can look at it.
    void Seed(const std::string& name, const std::string& version, const std::string& body) const {
        fs::create_directories(loader().cachePath());
        std::ofstream(fs::path(loader().cachePath()) / name, std::ios::binary) << body;
        std::ofstream(fs::path(loader().cachePath()) / "98.98")
            << "[{\"name\":\"" << name << "\",\"ver\":\"" << version << "\"}]";
    }

    // The test framework builds a new fixture for each test, so request counts start from zero.
    LocalHttpServer server;
};

TEST_F(NoltWWWLoaderTest, DownloadsAndReportsProgressThenCompletion) {
    server.Set("/base/a.json", {.body = "{\"a\":1}"});
    Result result;
    std::vector<float> progress;
    std::uint64_t received = 0;
    // received is overwritten while progress is appended to, so after completion received holds
    // the value of the final report.
    loader().Download(server.Url("/base/a.json"), Record(result),
                      [&](const std::string&, float p, std::uint64_t bytes) {
                          received = bytes;
                          progress.push_back(p);
                      });
    ASSERT_TRUE(Finish(result));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.body, "{\"a\":1}");
    EXPECT_EQ(received, 7U) << "the last report counts the whole body";
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(LogCapture::LoggedExactly("wwwnet下载：" + server.Url("/base/a.json")));
    EXPECT_FALSE(loader().IsLoading(server.Url("/base/a.json")));
    EXPECT_EQ(server.LastRequest("/base/a.json").target, "/base/a.json") << "no version, no query";
}

TEST_F(NoltWWWLoaderTest, VersionIsAppendedAsIs) {
    server.Set("/base/a.json", {.body = "v"});
    struct Case {
        std::string path;
        std::string version;
        std::string target;
    };
    // The version follows a bare question mark with no parameter name; an empty version adds
    // nothing, not even the question mark.
    const std::vector<Case> cases = {
        {"/base/a.json", "12", "/base/a.json?12"},
        {"/base/a.json", "", "/base/a.json"},
    };
    for (const auto& c : cases) {
        Result result;
        loader().Download(server.Url(c.path), Record(result), {}, c.version);
        // Each case has to finish before the next begins: a request for a path still in flight
        // joins the running transfer, and its own version would not be sent.
        ASSERT_TRUE(Finish(result)) << c.path;
        EXPECT_EQ(server.LastRequest("/base/a.json").target, c.target);
    }
}

TEST_F(NoltWWWLoaderTest, NotFoundCompletesWithFailureAndTheErrorLine) {
    server.Set("/none.json", {.status = 404, .body = "not here"});
    Result result;
    loader().Download(server.Url("/none.json"), Record(result));
    ASSERT_TRUE(Finish(result));
    EXPECT_FALSE(result.ok);
    // The server did send a text with the 404, but a failed request hands over null and not that
    // text.
    EXPECT_TRUE(result.null);
    EXPECT_TRUE(LogCapture::LoggedExactly("engine::WebException: HTTP/1.1 404 Not Found\n" + server.Url("/none.json")));
}

TEST_F(NoltWWWLoaderTest, TruncatedBodyFails) {
    server.Set("/cut.bin", {.body = std::string(20000, 'c'), .fault = LocalHttpServer::Fault::Truncate});
    Result result;
    loader().Download(server.Url("/cut.bin"), Record(result));
    ASSERT_TRUE(Finish(result));
    // Half a body must not pass for a whole one, even though the bytes that did arrive were
    // received without trouble.
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.null);
}

TEST_F(NoltWWWLoaderTest, StalledTransferTimesOutAfterFiveSecondsAndIsEnded) {
    server.Set("/stall.bin", {.body = std::string(20000, 's'), .fault = LocalHttpServer::Fault::Stall});
    Result result;
    int progressCalls = 0;
    loader().Download(server.Url("/stall.bin"), Record(result),
                      [&](const std::string&, float, std::uint64_t) { ++progressCalls; });
    // The server holds back the second half, 10000 of 20000 bytes. Waiting for that point in small
    // steps of 0.01 s makes stalledAt lie close to the moment the silence begins.
    ASSERT_TRUE(StepUntil([&] { return server.SentBytes("/stall.bin") == 10000; }, 2000, 0.01f));
    const float stalledAt = engine::Time::time();
    // With steps of 0.05 s, the window from 5.0 to 5.5 s leaves room for ten frames, so a poll
    // that falls a little late still passes.
    ASSERT_TRUE(Finish(result, 2000, 0.05f));
    EXPECT_GT(engine::Time::time() - stalledAt, 5.0f);
    EXPECT_LT(engine::Time::time() - stalledAt, 5.5f);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(LogCapture::LoggedExactly("自定义超时>,5," + server.Url("/stall.bin")));
    // Twenty further frames of 0.1 s, 2 s in all, must bring no more progress calls once
    // completion has been reported.
    const int callsAtTimeout = progressCalls;
    StepFrames(20, 0.1f);
    EXPECT_EQ(progressCalls, callsAtTimeout);
    EXPECT_TRUE(StepUntil([] { return engine::WebRequest::ActiveCount() == 0; }))
        << "the given-up transfer holds no connection";
}

TEST_F(NoltWWWLoaderTest, SlowTransferThatKeepsReceivingIsNotCutOff) {
    struct Case {
        std::string name;
        bool unknownLength;
    };
    // 200 bytes every 2 s: the whole percentage stays put for longer than the time-out.
    for (const auto& c : std::vector<Case>{{"/slow-known.bin", false}, {"/slow-unknown.bin", true}}) {
        const std::string body(100000, 'w');
        server.Set(
            c.name,
            {.body = body, .fault = LocalHttpServer::Fault::Stall, .stallAt = 1000, .unknownLength = c.unknownLength});
        Result result;
        loader().Download(server.Url(c.name), Record(result));
        // Eight rounds of 2 s make 16 s, well past the 5 s time-out. The transfer starts at 1000
        // of 100000 bytes, 1 percent, and reaches 2 percent only in round five, after 10 s. A
        // stall check that watched whole percentages would end it before that, while one that
        // watches bytes sees 200 more in each round.
        for (int step = 1; step <= 8; ++step) {
            StepFrames(20, 0.1f);
            server.LetThrough(c.name, 200);
            // Steps of 0.001 s let the real socket catch up while game time hardly moves: 2000
            // frames add at most 2 s, so with the 2 s before them a round stays below the
            // time-out.
            ASSERT_TRUE(StepUntil([&] { return server.SentBytes(c.name) == 1000u + 200u * step; }, 2000, 0.001f));
            ASSERT_EQ(result.calls, 0) << c.name << " was cut off after " << 2 * step << " s";
        }
        // More than what is left, so the rest of the body goes out at once.
        server.LetThrough(c.name, body.size());
        ASSERT_TRUE(Finish(result)) << c.name;
        EXPECT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.body.size(), body.size());
    }
}

TEST_F(NoltWWWLoaderTest, TwoRequestsForOnePathShareOneTransferInOrder) {
    server.Set("/same.json", {.body = "shared", .delay = std::chrono::milliseconds(50)});
    std::vector<std::string> order;
    // Builds a callback that notes who was answered, so that order shows the sequence of
    // completions and not only their number.
    const auto note = [&order](std::string who) {
        return [&order, who](const std::string&, bool ok, const NoltWWWLoader::Bytes& bytes) {
            order.push_back(who + (ok ? ":" : ":fail:") + std::string(bytes->begin(), bytes->end()));
        };
    };
    loader().Download(server.Url("/same.json"), note("first"), {}, "12");
    loader().Download(server.Url("/same.json"), note("second"), {}, "12");
    // A transfer is identified by its path without the version, so this request joins the one for
    // version 12 and gets its body. The second request has the same version and joins silently;
    // only this one causes the log line.
    loader().Download(server.Url("/same.json"), note("third"), {}, "13");
    ASSERT_TRUE(StepUntil([&] { return order.size() == 3; }, 3000));
    EXPECT_EQ(order, (std::vector<std::string>{"first:shared", "second:shared", "third:shared"}));
    EXPECT_EQ(server.RequestCount("/same.json"), 1);
    EXPECT_EQ(server.LastRequest("/same.json").target, "/same.json?12");
    EXPECT_EQ(LogCapture::CountExactly("There are already different www with the same version number loading,12"), 1);
}

TEST_F(NoltWWWLoaderTest, WorkersStartOnlyWhileMorePathsWaitThanWorkersExist) {
    for (int i = 0; i < 39; ++i) {
        server.Set("/w" + std::to_string(i), {.body = "0123456789", .fault = LocalHttpServer::Fault::Stall});
    }
    // A new path joins the list, and a worker starts if the list is then longer than the number of
    // workers; it takes one path at once. Path 1 gives 1 > 0, so worker 1 starts and the list is
    // empty again. Path 2 gives 1 > 1, so none starts. Path 3 gives 2 > 1, so worker 2 starts and
    // one path waits. Every second path adds a worker, which makes 11 workers and 10 waiting paths
    // after 21.
    for (int i = 0; i < 21; ++i) {
        loader().Download(server.Url("/w" + std::to_string(i)), {});
    }
    EXPECT_EQ(loader().nowCorNum(), 11);
    EXPECT_EQ(loader().loadingList().size(), 10u);
    // By the same count the 37th path starts worker 19 and the 38th only waits, which leaves 19 in
    // the list.
    for (int i = 21; i < 38; ++i) {
        loader().Download(server.Url("/w" + std::to_string(i)), {});
    }
    EXPECT_EQ(loader().nowCorNum(), 19);
    // The list grows to 20 against 19 workers, so one more starts and takes a path, and 19 wait
    // again.
    loader().Download(server.Url("/w38"), {});
    EXPECT_EQ(loader().nowCorNum(), 20) << "the 39th path reaches the limit";
    EXPECT_EQ(loader().loadingList().size(), 19u);
    loader().Download(server.Url("/w39"), {});
    EXPECT_EQ(loader().nowCorNum(), NoltWWWLoader::MaxCorNum);
}

TEST_F(NoltWWWLoaderTest, PriorityRequestIsTheNextOneAWorkerTakes) {
    for (int i = 0; i < 21; ++i) {
        server.Set("/p" + std::to_string(i), {.body = "0123456789", .fault = LocalHttpServer::Fault::Stall});
    }
    server.Set("/urgent", {.body = "now"});
    for (int i = 0; i < 21; ++i) {
        // Eleven workers take p0 to p10, which leaves p11 to p20 in the list.
        loader().Download(server.Url("/p" + std::to_string(i)), {});
    }
    ASSERT_EQ(loader().loadingList().size(), 10u);
    Result urgent;
    // The last two arguments leave the cache out and ask for priority, which puts the path at the
    // front of the list instead of the end.
    loader().Download(server.Url("/urgent"), Record(urgent), {}, "", false, true);
    EXPECT_EQ(loader().loadingList().front(), server.Url("/urgent"));
    // p0 is held at 5 of its 10 bytes. Letting the other 5 through ends that transfer and frees a
    // single worker, whose next path is the one at the front.
    ASSERT_TRUE(StepUntil([&] { return server.SentBytes("/p0") == 5; }, 2000));
    server.LetThrough("/p0", 5);
    ASSERT_TRUE(Finish(urgent));
    EXPECT_TRUE(urgent.ok);
    EXPECT_EQ(server.RequestCount("/p11"), 0) << "the waiting paths come after the urgent one";
}

TEST_F(NoltWWWLoaderTest, IdleWorkerEndsAfterThirtySecondsAndWorkResetsItsIdleTime) {
    server.Set("/one", {.body = "1"});
    server.Set("/two", {.body = "2"});
    Result first;
    loader().Download(server.Url("/one"), Record(first));
    ASSERT_TRUE(Finish(first));
    // 29 s of idling stays just below the limit of 30 s, so the worker is still there to take the
    // second request.
    StepFrames(29, 1.0f);
    ASSERT_EQ(loader().nowCorNum(), 1);
    Result second;
    loader().Download(server.Url("/two"), Record(second));
    EXPECT_EQ(loader().nowCorNum(), 1) << "the idle worker takes it";
    ASSERT_TRUE(Finish(second));
    // Counted from the first completion this would be more than 57 s, so the worker can only be
    // alive if the second request set its idle time back to zero.
    StepFrames(28, 1.0f);
    EXPECT_EQ(loader().nowCorNum(), 1) << "work reset the idle time";
    // 28 + 5 = 33 s without work, which is past the limit.
    StepFrames(5, 1.0f);
    EXPECT_EQ(loader().nowCorNum(), 0);
}

TEST_F(NoltWWWLoaderTest, TimeScaleZeroStopsPolling) {
    server.Set("/frozen", {.body = "ice"});
    engine::Time::SetTimeScale(0);
    Result result;
    loader().Download(server.Url("/frozen"), Record(result));
    // The transfer itself does not depend on game time and ends at scale 0; what stands still is
    // the polling that would notice it.
    ASSERT_TRUE(StepUntil([] { return engine::WebRequest::ActiveCount() == 0; }));
    StepFrames(100);
    EXPECT_EQ(result.calls, 0) << "the body has arrived, but no poll ran";
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(Finish(result));
    EXPECT_EQ(result.body, "ice");
}

TEST_F(NoltWWWLoaderTest, CallbackErrorsAreLoggedAndTheOthersStillRun) {
    server.Set("/x", {.body = "x"});
    Result later;
    loader().Download(server.Url("/x"), [](const std::string&, bool, const NoltWWWLoader::Bytes&) {
        throw std::runtime_error("callback broke");
    });
    // Joins the transfer of the request above, so both callbacks belong to one completion and the
    // throwing one comes first.
    loader().Download(server.Url("/x"), Record(later));
    ASSERT_TRUE(Finish(later));
    EXPECT_TRUE(later.ok);
    EXPECT_TRUE(LogCapture::LoggedExactly("completion callback of " + server.Url("/x") +
                                          ": callback broke,std::runtime_error"));
}

TEST_F(NoltWWWLoaderTest, AProgressCallbackThatThrowsAnythingLeavesNoPathInFlight) {
    server.Set("/p", {.body = "p"});
    const std::string url = server.Url("/p");
    Result first;
    // An int is not a std::exception, so a handler for that type alone would let it through and
    // end the routine before it could clear the path.
    loader().Download(url, Record(first), [](const std::string&, float, std::uint64_t) { throw 42; });
    ASSERT_TRUE(Finish(first));
    EXPECT_TRUE(first.ok) << "the routine runs on past the throwing callback";
    EXPECT_FALSE(loader().IsLoading(url));
    EXPECT_TRUE(LogCapture::Logged("progress callback of " + url + ": callback threw a non-standard exception"));
    Result again;
    // If the path were still marked as loading, this request would join a transfer that nobody
    // drives any more and would get no answer.
    loader().Download(url, Record(again));
    ASSERT_TRUE(Finish(again)) << "a later request of the path is answered";
    EXPECT_TRUE(again.ok);
}

TEST_F(NoltWWWLoaderTest, ARequestWhoseTaskManagerGoesAwayLeavesNoPathInFlight) {
    server.Set("/held", {.body = std::string(20000, 'h'), .fault = LocalHttpServer::Fault::Stall});
    const std::string url = server.Url("/held");
    Result dropped;
    loader().Download(url, Record(dropped));
    // Waits for the first bytes, so the manager goes away in the middle of a transfer and not
    // before it has begun.
    ASSERT_TRUE(StepUntil([&] { return server.SentBytes("/held") > 0; }, 2000, 0.01f));
    // Destroying the object takes its manager and the running routines with it. The path and the
    // worker count have to be released on that way out too, although the routines do not reach
    // their normal end.
    engine::Object::Destroy(engine::GameObject::Find("launcher"));
    StepFrames(2);
    EXPECT_FALSE(loader().IsLoading(url));
    EXPECT_EQ(loader().nowCorNum(), 0) << "the ended worker no longer counts";
    EXPECT_EQ(dropped.calls, 0) << "nobody is called back while the routines are torn down";

    engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
    // The new answer differs from the held one, so its text proves that the later request did not
    // receive anything from the dropped transfer.
    server.Set("/held", {.body = "served"});
    Result later;
    loader().Download(url, Record(later));
    ASSERT_TRUE(Finish(later)) << "a later request starts a new transfer";
    EXPECT_EQ(later.body, "served");
}

TEST_F(NoltWWWLoaderTest, ByteAndTextAdaptersPassBodyOrNothing) {
    server.Set("/t.txt", {.body = "文字"});
    server.Set("/bad.txt", {.status = 500, .body = ""});
    NoltWWWLoader::Bytes bytes;
    bool bytesCalled = false;
    // text starts empty and failedText starts with a marker. The wait below can then tell a
    // callback that delivered nothing from one that has not run yet.
    std::optional<std::string> text, failedText = "unset";
    // Naming the callback type selects the overload that passes raw bytes; the next request asks
    // for the same path as text.
    loader().DownLoad(server.Url("/t.txt"), NoltWWWLoader::BytesCallback([&](const NoltWWWLoader::Bytes& b) {
                          bytes = b;
                          bytesCalled = true;
                      }));
    loader().DownLoad(server.Url("/t.txt"),
                      NoltWWWLoader::TextCallback([&](const std::optional<std::string>& t) { text = t; }));
    loader().DownLoad(server.Url("/bad.txt"),
                      NoltWWWLoader::TextCallback([&](const std::optional<std::string>& t) { failedText = t; }));
    ASSERT_TRUE(StepUntil([&] { return bytesCalled && text && failedText != "unset"; }, 3000));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "文字");
    EXPECT_EQ(text, "文字");
    // The failed request gives no value at all, which a caller can tell from an empty text.
    EXPECT_EQ(failedText, std::nullopt);
}

TEST_F(NoltWWWLoaderTest, EngineTransportServesTheSameWay) {
    NoltWWWLoader::useWWW = true;
    server.Set("/e.bin", {.body = "engine"});
    server.Set("/e-stall.bin", {.body = std::string(100, 'e'), .fault = LocalHttpServer::Fault::Stall});
    Result ok, stalled;
    loader().Download(server.Url("/e.bin"), Record(ok));
    loader().Download(server.Url("/e-stall.bin"), Record(stalled));
    // The flag is static, so it is set back before the first assertion that could leave the test
    // early. Both requests still log the engine transport's own lines, although no frame has been
    // stepped yet.
    NoltWWWLoader::useWWW = false;
    ASSERT_TRUE(Finish(ok));
    EXPECT_EQ(ok.body, "engine");
    ASSERT_TRUE(Finish(stalled, 2000, 0.1f));
    EXPECT_FALSE(stalled.ok);
    EXPECT_TRUE(LogCapture::LoggedExactly("www下载：" + server.Url("/e.bin")));
    EXPECT_TRUE(LogCapture::LoggedExactly("custom timeouts>,5," + server.Url("/e-stall.bin")));
}

TEST_F(NoltWWWLoaderTest, DeviceIdsAndPasswordsStayOutOfTheDayLog) {
    server.Set("/mark", {.body = "{}"});
    Result result;
    loader().Download(server.Url("/mark?channel=7&deviceId=SECRET-DEVICE&pwd=hunter2&x=1"), Record(result));
    ASSERT_TRUE(Finish(result));
    // The server must get the values unchanged; masking applies to the log and not to the request.
    EXPECT_EQ(server.LastRequest("/mark").target, "/mark?channel=7&deviceId=SECRET-DEVICE&pwd=hunter2&x=1");
    std::string logs;
    // Joins all files of the log folder, so the checks do not depend on how a log file is named.
    for (const auto& file :
         fs::directory_iterator(dataFolder() / nolt::NoltFolderNames::Name(nolt::NoltFolderNames::Folder::Log,
                                                                           nolt::Debuger::ErrNextFrame))) {
        std::ifstream in(file.path(), std::ios::binary);
        logs += std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The masked line has to be found as well, otherwise the two checks below would also pass on
    // an empty log. Parameters that are not masked, such as channel and x, keep their values.
    EXPECT_NE(logs.find("/mark?channel=7&deviceId=***&pwd=***&x=1"), std::string::npos) << logs;
    EXPECT_EQ(logs.find("SECRET-DEVICE"), std::string::npos);
    EXPECT_EQ(logs.find("hunter2"), std::string::npos);
}

class NoltWWWLoaderCacheTest : public NoltWWWLoaderTest {
protected:
    // The base SetUp comes first, because the cache must be switched on in the new world and not
    // before it is set up.
    void SetUp() override {
        NoltWWWLoaderTest::SetUp();
        loader().SetUseCache(true);
    }

    // The callback refers to the local result, so the request is waited for before returning.
    // EXPECT is used because the ASSERT macros only work in functions that return void.
    Result Fetch(const std::string& path, const std::string& version, bool fromCache = true) {
        Result result;
        loader().Download(server.Url(path), Record(result), {}, version, fromCache);
        EXPECT_TRUE(Finish(result)) << path;
        return result;
    }
};

TEST_F(NoltWWWLoaderCacheTest, ListedEntryOfTheSameVersionIsReadFromDisk) {
    Seed("a.json", "12", "from disk");
    server.Set("/base/a.json", {.body = "from server"});
    const std::string list = Cached("98.98");
    // The query is not part of the cache key: a.json is found although the address ends in ?x=1.
    const auto result = Fetch("/base/a.json?x=1", "12");
    EXPECT_EQ(result.body, "from disk");
    EXPECT_EQ(server.TotalRequests(), 0);
    EXPECT_TRUE(LogCapture::LoggedExactly("read from cache ,file://" + loader().cachePath() + "a.json"));
    EXPECT_EQ(Cached("98.98"), list) << "a cache read writes nothing";
    EXPECT_EQ(Fetch("/base/a.json", "13").body, "from server") << "another version is fetched";
}

TEST_F(NoltWWWLoaderCacheTest, StoresBodiesUpToOneMebibyteAndListsThem) {
    // 1024 * 1024 = 1048576 bytes is the largest body that is stored; the second one is a single
    // byte longer.
    server.Set("/exact.bin", {.body = std::string(1048576, 'e')});
    server.Set("/over.bin", {.body = std::string(1048577, 'o')});
    Fetch("/exact.bin", "1");
    Fetch("/over.bin", "1");
    EXPECT_EQ(Cached("exact.bin").size(), 1048576u);
    EXPECT_FALSE(fs::exists(fs::path(loader().cachePath()) / "over.bin"));
    // The list in memory and the one on disk are checked separately, since a later start has only
    // the file to go by.
    EXPECT_EQ(loader().cacheVersionMap(), (std::vector<std::pair<std::string, std::string>>{{"exact.bin", "1"}}));
    const auto list = nolt::JSONNode::Parse(Cached("98.98"));
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Get(0)->Get("name")->Value(), "exact.bin");
    EXPECT_EQ(list->Get(0)->Get("ver")->Value(), "1");
    EXPECT_EQ(Fetch("/exact.bin", "1").body.size(), 1048576u);
    EXPECT_EQ(server.RequestCount("/exact.bin"), 1) << "the second read came from disk";
}

TEST_F(NoltWWWLoaderCacheTest, EleventhEntryEmptiesTheWholeCache) {
    for (int i = 0; i < 11; ++i) {
        server.Set("/c" + std::to_string(i) + ".bin", {.body = "body" + std::to_string(i)});
    }
    // Ten entries are the most the cache holds, and they are all still listed after this loop.
    for (int i = 0; i < 10; ++i) {
        Fetch("/c" + std::to_string(i) + ".bin", "1");
    }
    ASSERT_EQ(loader().cacheVersionMap().size(), 10u);
    Fetch("/c10.bin", "1");
    // The eleventh entry goes too: nothing is kept, neither its own body nor the list file.
    EXPECT_TRUE(loader().cacheVersionMap().empty());
    EXPECT_FALSE(fs::exists(fs::path(loader().cachePath()) / "98.98"));
    for (int i = 0; i < 11; ++i) {
        EXPECT_FALSE(fs::exists(fs::path(loader().cachePath()) / ("c" + std::to_string(i) + ".bin"))) << i;
    }
}

TEST_F(NoltWWWLoaderCacheTest, UnreadableCachedFileIsDroppedAndFetchedFromTheServer) {
    Seed("u.bin", "3", "");
    const auto cached = fs::path(loader().cachePath()) / "u.bin";
    fs::remove(cached);
    // This file can be opened, but reading it from the start fails, so the loader meets a read
    // error and not a missing file.
    fs::create_symlink("/proc/self/mem", cached);
    server.Set("/u.bin", {.body = "fresh"});
    const auto result = Fetch("/u.bin", "3");
    EXPECT_EQ(result.body, "fresh");
    EXPECT_EQ(server.RequestCount("/u.bin"), 1);
    const auto lines = LogCapture::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("cache 转从服务器拉,u.bin,cannot read");
    }));
    // Looks at the link itself, where fs::exists would follow it; the entry must have been removed
    // or replaced by a regular file.
    EXPECT_FALSE(fs::is_symlink(cached));
}

TEST_F(NoltWWWLoaderCacheTest, PartialBodyLeftByACrashIsNeverAHit) {
    // A crash mid-write leaves an unlisted temporary or partial file; only a listed whole body counts.
    fs::create_directories(loader().cachePath());
    // The file has the right name but no list entry, so the first fetch goes to the server and
    // overwrites it. The second fetch is the hit, which keeps the request count at 1.
    std::ofstream(fs::path(loader().cachePath()) / "crash.bin") << "par";
    server.Set("/crash.bin", {.body = "whole body"});
    EXPECT_EQ(Fetch("/crash.bin", "1").body, "whole body");
    EXPECT_EQ(Cached("crash.bin"), "whole body");
    EXPECT_EQ(Fetch("/crash.bin", "1").body, "whole body");
    EXPECT_EQ(server.RequestCount("/crash.bin"), 1);
}

TEST_F(NoltWWWLoaderCacheTest, ReplacedEntryIsUnlistedWhileItsBodyIsWritten) {
    Seed("r.bin", "1", "old body");
    // A folder where the body goes makes the write fail half way, as a crash would.
    server.Set("/r.bin", {.body = "new body"});
    fs::remove(fs::path(loader().cachePath()) / "r.bin");
    // A folder with something in it can be neither opened as a file nor replaced by renaming a
    // file over it.
    fs::create_directories(fs::path(loader().cachePath()) / "r.bin" / "blocker");
    // The caller still gets the new body: failing to store it does not turn the download into a
    // failure.
    EXPECT_EQ(Fetch("/r.bin", "2").body, "new body");
    const auto lines = LogCapture::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("WWWLoader 写文件失败 ,"); }));
    // The entry for version 1 has to be gone as well, or a later request for that version would
    // look for a body that no longer exists.
    EXPECT_TRUE(loader().cacheVersionMap().empty()) << "no entry names a body that is not on disk";
    EXPECT_EQ(Cached("98.98").find("r.bin"), std::string::npos);
}

TEST_F(NoltWWWLoaderCacheTest, KeysThatAreNoPlainFileNameBypassTheCache) {
    // The three keys are an empty name after the last slash, the name of the list file itself, and
    // a name with a backslash. Storing the second would overwrite the list with a server's answer.
    server.Set("/dir/", {.body = "index"});
    server.Set("/dir/98.98", {.body = "[\"not a list\"]"});
    server.Set("/dir/a\\b.json", {.body = "slash"});
    Seed("keep.bin", "1", "kept");
    for (const std::string path : {"/dir/", "/dir/98.98", "/dir/a\\b.json"}) {
        EXPECT_TRUE(Fetch(path, "1").ok) << path;
    }
    EXPECT_EQ(loader().cacheVersionMap(), (std::vector<std::pair<std::string, std::string>>{{"keep.bin", "1"}}));
    EXPECT_EQ(Cached("98.98"), "[{\"name\":\"keep.bin\",\"ver\":\"1\"}]");
    // Two files in the folder, keep.bin and the list, so none of the three bodies was written
    // under another name.
    EXPECT_EQ(std::distance(fs::directory_iterator(loader().cachePath()), fs::directory_iterator()), 2);
}

TEST_F(NoltWWWLoaderCacheTest, UnsafeNamesInTheListFileAreIgnored) {
    const auto outside = dataFolder() / "outside.txt";
    std::ofstream(outside) << "stay";
    fs::create_directories(loader().cachePath());
    // The list mixes a path that leads out of the folder, one name listed twice and a number where
    // an object belongs.
    std::ofstream(fs::path(loader().cachePath()) / "98.98")
        << R"([{"name":"../outside.txt","ver":"1"},{"name":"ok.bin","ver":"2"},7,{"name":"ok.bin","ver":"3"}])";
    NoltWWWLoader::Singleton().ClearCache();
    EXPECT_TRUE(fs::exists(outside)) << "clearing deletes only plain names inside the cache folder";
    // Written again, so the second half of the test reads a full list whatever ClearCache left
    // behind.
    std::ofstream(fs::path(loader().cachePath()) / "98.98")
        << R"([{"name":"../outside.txt","ver":"1"},{"name":"ok.bin","ver":"2"},7,{"name":"ok.bin","ver":"3"}])";
    loader().SetUseCache(true);
    // The outside path and the number are skipped, and of the two entries for ok.bin the later one
    // counts, hence version 3.
    EXPECT_EQ(loader().cacheVersionMap(), (std::vector<std::pair<std::string, std::string>>{{"ok.bin", "3"}}));
}

TEST_F(NoltWWWLoaderCacheTest, CacheStaysUnusedWithoutTheRequestFlagOrWhenSwitchedOff) {
    server.Set("/n.bin", {.body = "net"});
    // The cache is on but the request does not ask for it; further down the request asks while the
    // cache is off. Either one is enough to keep the body from being stored.
    Fetch("/n.bin", "1", false);
    EXPECT_TRUE(loader().cacheVersionMap().empty());
    loader().SetUseCache(false);
    Fetch("/n.bin", "1", true);
    EXPECT_TRUE(loader().cacheVersionMap().empty());
    // Both fetches reached the server, so the second one was not answered from disk either.
    EXPECT_EQ(server.RequestCount("/n.bin"), 2);
}

} // namespace
