// test-labels: threads
#include "engine/net/WebRequest.h"

#include "engine/core/MainThreadQueue.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <algorithm>
#include <fstream>
#include <httplib.h>
#include <thread>

namespace {

using engine::WebRequest;
using nolt::test::LocalHttpServer;

class WebRequestTest : public nolt::test::FreshWorld {
protected:
    bool Finish(const engine::WebRequestPtr& request, int maxFrames = 2000) {
        return StepUntil([&] { return request->isDone(); }, maxFrames);
    }

    LocalHttpServer server;
};

std::string Text(const WebRequest& request) {
    return {request.data().begin(), request.data().end()};
}

TEST_F(WebRequestTest, GetDeliversBodyStatusAndOneCompletionOnTheMainThread) {
    server.Set("/a.txt", {.body = "hello"});
    auto request = WebRequest::Get(server.Url("/a.txt"));
    int calls = 0;
    bool onMain = false;
    request->OnCompleted([&](WebRequest&) {
        ++calls;
        onMain = engine::MainThreadQueue::IsMainThread();
    });
    request->Send();
    EXPECT_FALSE(request->isDone()) << "the result is published by the frame loop, not by Send";
    ASSERT_TRUE(Finish(request));
    StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(Text(*request), "hello");
    EXPECT_EQ(request->downloadedBytes(), 5u);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, NonSuccessAnswersAndBrokenTransfersCarryAnErrorText) {
    server.Set("/missing", {.status = 404, .body = "nope"});
    server.Set("/broken", {.status = 500, .body = ""});
    server.Set("/closed", {.body = "", .fault = LocalHttpServer::Fault::Close});
    server.Set("/short", {.body = std::string(4096, 'x'), .fault = LocalHttpServer::Fault::Truncate});
    struct Case {
        std::string url;
        std::string errorStart;
        long status;
    };
    const std::vector<Case> cases = {
        {server.Url("/missing"), "HTTP/1.1 404 Not Found", 404},
        {server.Url("/broken"), "HTTP/1.1 500 Internal Server Error", 500},
        {server.Url("/closed"), "Server returned nothing", 0},
        {server.Url("/short"), "Transferred a partial file", 200},
        {"ftp://127.0.0.1/x", "Unsupported protocol", 0},
        {"file://" + dataFolder().string() + "/absent.bin", "Couldn't read a file:// file", 0},
    };
    for (const auto& c : cases) {
        auto request = WebRequest::Get(c.url);
        request->Send();
        ASSERT_TRUE(Finish(request)) << c.url;
        EXPECT_TRUE(request->error().starts_with(c.errorStart)) << c.url << " gave: " << request->error();
        EXPECT_EQ(request->responseCode(), c.status) << c.url;
        EXPECT_FALSE(request->isAborted());
    }
}

TEST_F(WebRequestTest, OnlyATransferThatFailedIsANetworkErrorWhateverTheStatus) {
    using Fault = LocalHttpServer::Fault;
    server.Set("/whole", {.status = 500, .body = "server says no"});
    server.Set("/short", {.status = 500, .body = std::string(4096, 'x'), .fault = Fault::Truncate, .stallAt = 100});
    server.Set("/stall", {.status = 503, .body = std::string(4096, 'x'), .fault = Fault::Stall, .stallAt = 0});
    server.Set("/closed", {.body = "", .fault = Fault::Close});
    struct Case {
        const char* path;
        float timeout;
        bool networkError;
        long status;
        const char* errorStart;
    };
    const Case cases[] = {
        {"/whole", 0, false, 500, "HTTP/1.1 500"},
        {"/short", 0, true, 500, "Transferred a partial file"},
        {"/stall", 0.2f, true, 503, "Timeout was reached"},
        {"/closed", 0, true, 0, "Server returned nothing"},
    };
    for (const auto& c : cases) {
        auto request = WebRequest::Post(server.Url(c.path), "q=1", "text/plain");
        request->SetTimeout(c.timeout);
        request->Send();
        ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return request->isDone(); })) << c.path;
        EXPECT_EQ(request->isNetworkError(), c.networkError) << c.path << " gave: " << request->error();
        EXPECT_EQ(request->responseCode(), c.status) << c.path;
        EXPECT_TRUE(request->error().starts_with(c.errorStart)) << c.path << " gave: " << request->error();
    }
}

TEST_F(WebRequestTest, ErrorAnswersKeepTheirBody) {
    server.Set("/missing", {.status = 404, .body = "nope"});
    auto request = WebRequest::Get(server.Url("/missing"));
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(Text(*request), "nope");
}

TEST_F(WebRequestTest, PostSendsTheBodyWithExactlyTheGivenContentType) {
    server.Set("/post", {.body = "ok"});
    const std::string payload(5000, 'p');
    auto request = WebRequest::Post(server.Url("/post?x=1"), payload, "application/json");
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(Text(*request), "ok");
    const auto seen = server.LastRequest("/post");
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/post?x=1");
    EXPECT_EQ(seen.contentType, "application/json") << "no charset or other parameter may be added";
    EXPECT_EQ(seen.body, payload);
}

TEST_F(WebRequestTest, HeadAsksForHeadersOnly) {
    server.Set("/big", {.body = std::string(10000, 'b')});
    auto request = WebRequest::Head(server.Url("/big"));
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_TRUE(request->data().empty());
    EXPECT_EQ(server.LastRequest("/big").method, "HEAD");
}

TEST_F(WebRequestTest, FileUrlsReadTheFile) {
    const auto file = dataFolder() / "local.bin";
    std::ofstream(file, std::ios::binary) << "on disk";
    auto request = WebRequest::Get("file://" + file.string());
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(Text(*request), "on disk");
}

TEST_F(WebRequestTest, RedirectsAreFollowedButNeverToALocalFile) {
    const auto file = dataFolder() / "secret.txt";
    std::ofstream(file) << "secret";
    server.Set("/target", {.body = "moved here"});
    server.SetHandler("/web", [this](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(server.Url("/target"));
    });
    server.SetHandler("/local", [file](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file://" + file.string());
    });
    auto web = WebRequest::Get(server.Url("/web"));
    auto local = WebRequest::Get(server.Url("/local"));
    web->Send();
    local->Send();
    ASSERT_TRUE(Finish(web));
    ASSERT_TRUE(Finish(local));
    EXPECT_EQ(Text(*web), "moved here");
    EXPECT_NE(local->error(), "");
    EXPECT_EQ(Text(*local).find("secret"), std::string::npos);
}

TEST_F(WebRequestTest, TimeoutEndsASlowAnswer) {
    server.Set("/slow", {.body = "late", .delay = nolt::test::kHangLimit});
    auto request = WebRequest::Get(server.Url("/slow"));
    request->SetTimeout(0.2f);
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->error().starts_with("Timeout was reached")) << request->error();
}

TEST_F(WebRequestTest, ProgressAndReceivedBytesMoveWhileTheBodyArrives) {
    const std::string body(100000, 'z');
    server.Set("/stall", {.body = body, .fault = LocalHttpServer::Fault::Stall, .stallAt = 25000});
    auto request = WebRequest::Get(server.Url("/stall"));
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return request->downloadedBytes() == 25000; }, 2000));
    EXPECT_FALSE(request->isDone());
    EXPECT_FLOAT_EQ(request->downloadProgress(), 0.25f);
    server.LetThrough("/stall", 75000);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->data().size(), body.size());
}

TEST_F(WebRequestTest, UnknownLengthKeepsProgressAtZeroButCountsBytes) {
    server.Set("/chunked",
               {.body = std::string(30000, 'c'), .fault = LocalHttpServer::Fault::Stall, .unknownLength = true});
    auto request = WebRequest::Get(server.Url("/chunked"));
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return request->downloadedBytes() == 15000; }, 2000));
    EXPECT_FLOAT_EQ(request->downloadProgress(), 0.0f);
    server.LetThrough("/chunked", 15000);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->data().size(), 30000u);
}

// Several at once, so that every network thread runs one of them.
TEST_F(WebRequestTest, AbortEndsStalledTransfersInTheNextFrame) {
    server.Set("/stall", {.body = std::string(10000, 's'), .fault = LocalHttpServer::Fault::Stall});
    std::vector<engine::WebRequestPtr> requests;
    std::vector<int> calls(4, 0);
    for (int& count : calls) {
        requests.push_back(WebRequest::Get(server.Url("/stall")));
        requests.back()->OnCompleted([&count](WebRequest&) { ++count; });
        requests.back()->Send();
    }
    ASSERT_TRUE(StepUntil(
        [&] {
            return std::ranges::all_of(requests,
                                       [](const auto& request) { return request->downloadedBytes() == 5000; });
        },
        2000));
    for (const auto& request : requests) {
        request->Abort();
        EXPECT_FALSE(request->isDone());
    }
    for (const auto& request : requests) {
        ASSERT_TRUE(Finish(request));
        EXPECT_TRUE(request->isAborted());
        EXPECT_EQ(request->error(), "Request aborted");
        EXPECT_TRUE(request->data().empty());
    }
    EXPECT_EQ(calls, std::vector<int>(4, 1));
}

TEST_F(WebRequestTest, AbortRightAsTheTransferEndsIsSafe) {
    server.Set("/quick", {.body = "q"});
    for (int round = 0; round < 200; ++round) {
        auto request = WebRequest::Get(server.Url("/quick"));
        request->Send();
        // The body is in; the network thread is about to hand the request over, or has.
        for (int spin = 0; spin < 10000000 && request->downloadedBytes() == 0; ++spin) {
            std::this_thread::yield();
        }
        request->Abort();
        ASSERT_TRUE(Finish(request));
        EXPECT_TRUE(request->isAborted()) << "an abort before the result is published wins";
    }
}

TEST_F(WebRequestTest, AbortBeforeSendCompletesWithoutTraffic) {
    auto request = WebRequest::Get(server.Url("/never"));
    request->Abort();
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->isAborted());
    EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(WebRequestTest, ManyTransfersShareKeptAliveConnections) {
    server.Set("/f", {.body = std::string(16384, 'k')});
    std::vector<engine::WebRequestPtr> requests;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 10; ++i) {
            requests.push_back(WebRequest::Get(server.Url("/f")));
            requests.back()->Send();
        }
        ASSERT_TRUE(StepUntil([&] { return WebRequest::ActiveCount() == 0; }, 4000));
    }
    for (const auto& request : requests) {
        ASSERT_EQ(request->data().size(), 16384u);
    }
    EXPECT_EQ(server.TotalRequests(), 50);
    EXPECT_LE(server.ConnectionCount(), 10) << "later rounds reuse the first round's connections";
}

TEST_F(WebRequestTest, SendAndWaitNeedsNoFrame) {
    server.Set("/sync", {.body = "now"});
    auto request = WebRequest::Get(server.Url("/sync"));
    bool called = false;
    request->OnCompleted([&](WebRequest&) { called = true; });
    request->SendAndWait();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(request->text(), "now");
}

} // namespace
