// test-labels: threads
#include "resources/NoltABDownLoader.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/EncryptFileStream.h"
#include "resources/NoltPathUtil.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/BundleBuilder.h"

#include <map>
#include <stdexcept>

namespace {

using nolt::NoltABDownLoader;
using nolt::NoltFileEntry;
using Bytes = std::vector<std::uint8_t>;

// Runs the downloader against a local HTTP server and checks what reaches the callbacks, the disk
// and the server. Usually offer serves a bundle and lists it with the downloader, request asks for
// it and records each callback in results, and settle steps frames until the downloader is free.
// The fixture sets up the coroutine manager, the paths and the server address before the first
// request. Tests that need a download to stay unfinished replace the served answer with one that
// stalls.
class NoltABDownLoaderTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
        nolt::Debuger::SetWorking();
        nolt::NoltPathUtil::InitPath();
        // The version of the file takes the place of {0}, so hero.9 at version 3 is asked for
        // under /res/3/hero.9.
        downloader().SetDownLoadServers({server.Url("/res/{0}/")});
        downloader().SetDownloadEnable(true);
    }
    static NoltABDownLoader& downloader() { return NoltABDownLoader::Singleton(); }

    // Lists a bundle named resName at version 3 (the MD5 can be spoiled) and, unless told
    // otherwise, serves it.
    Bytes offer(const std::string& resName, const std::string& folder = "", bool goodMd5 = true, bool serve = true) {
        Bytes bundle = nolt::pack::BundleBuilder(resName).AddText("id", resName).Build();
        // With a folder the key becomes folder/name, without one it is the bare name, which keeps
        // a double slash out of the server path.
        const std::string key = folder.empty() ? resName : folder + "/" + resName;
        if (serve) {
            server.Set("/res/3/" + key, {200, std::string(bundle.begin(), bundle.end())});
        }
        // The spoiled value keeps the 32-character length of a real MD5, so it differs in content
        // alone.
        const std::string md5 = goodMd5 ? nolt::NoltPathUtil::GetMd5(bundle) : std::string(32, '0');
        downloader().AddFile({folder, resName, 3, 0, static_cast<int>(bundle.size()), md5});
        return bundle;
    }

    // Requests the name, recording what the callbacks said.
    void request(const std::string& name, bool important = false) {
        downloader().Load(
            name, [this](const std::string& n, const std::string&) { results.push_back("ok " + n); },
            [this](const std::string& n, const std::string&, std::shared_ptr<engine::AssetBundle> b) {
                // A bundle handed to the failure callback gives a different string, so the exact
                // comparisons of results would catch it.
                results.push_back(std::string(b ? "failed with bundle " : "failed ") + n);
            },
            important);
    }
    // The writer thread works in real time: step until it and the server are done.
    static bool settle() {
        return nolt::test::StepWhileLoading([] { return downloader().IsFree(); }, 0.05f);
    }

    nolt::test::LocalHttpServer server;
    std::vector<std::string> results;
};

TEST_F(NoltABDownLoaderTest, DownloadsWriteTheXorFormatAndRequestsForOneFileShareOneDownload) {
    const Bytes bundle = offer("hero.9");
    std::vector<std::string> written;
    downloader().OnWriteComplete = [&written](const std::string& key) { written.push_back(key); };
    request("hero");
    // Both spellings mean the same file: the name without .9 gets the suffix, both callbacks
    // report hero.9, and the server sees one request.
    request("hero.9");
    ASSERT_TRUE(settle());
    EXPECT_EQ(results, (std::vector<std::string>{"ok hero.9", "ok hero.9"}));
    EXPECT_EQ(written, std::vector<std::string>{"hero.9"});
    EXPECT_EQ(server.RequestCount("/res/3/hero.9"), 1);
    // The version appears twice, in the path and as the query. RequestCount is asked by the path
    // without the query, while target holds both.
    EXPECT_EQ(server.LastRequest("/res/3/hero.9").target, "/res/3/hero.9?3");
    const auto stored = engine::File::ReadAllBytes(nolt::NoltPathUtil::GetBackABPath("hero.9"));
    EXPECT_NE(stored, bundle) << "stored in the key-prefixed form";
    nolt::EncryptFileStream plain(nolt::NoltPathUtil::GetBackABPath("hero.9"), 0);
    Bytes decoded(bundle.size());
    EXPECT_EQ(plain.Read(decoded, 0, decoded.size()), bundle.size());
    EXPECT_EQ(decoded, bundle);
}

TEST_F(NoltABDownLoaderTest, AWrongMd5DeliversNothingAndWritesNothing) {
    offer("bad.9", "", false);
    request("bad.9");
    ASSERT_TRUE(settle());
    EXPECT_EQ(results, std::vector<std::string>{"failed bad.9"});
    EXPECT_FALSE(engine::File::Exists(nolt::NoltPathUtil::GetBackABPath("bad.9")));
}

TEST_F(NoltABDownLoaderTest, FailuresAndUnlistedNamesCallBackWithoutABundle) {
    downloader().AddFile({"", "gone.9", 3, 0, 1, std::string(32, '0')});
    server.Set("/res/3/gone.9", {404, "missing"});
    request("gone.9");
    request("never-listed");
    ASSERT_TRUE(settle());
    // The unlisted name was requested second but is reported first: it fails without asking the
    // server, while gone.9 has to wait for its 404.
    EXPECT_EQ(results, (std::vector<std::string>{"failed never-listed.9", "failed gone.9"}));
}

TEST_F(NoltABDownLoaderTest, ImportantRequestsJumpTheQueueButNotRunningDownloads) {
    // Every answer holds its body until let through, so the five running downloads stay running.
    std::map<std::string, std::size_t> sizes;
    for (int i = 0; i < 7; ++i) {
        sizes["b" + std::to_string(i) + ".9"] = 0;
    }
    sizes["vip.9"] = 0;
    for (auto& [name, size] : sizes) {
        const Bytes bundle = offer(name);
        size = bundle.size();
        // offer has already served this body normally. Setting the path again keeps the body but
        // holds it back from byte 0 until LetThrough.
        server.Set("/res/3/" + name, {200, std::string(bundle.begin(), bundle.end()), "application/octet-stream",
                                      std::chrono::milliseconds(0), nolt::test::LocalHttpServer::Fault::Stall, 0});
    }
    for (int i = 0; i < 7; ++i) {
        request("b" + std::to_string(i));
    }
    EXPECT_EQ(downloader().workerCount(), NoltABDownLoader::kMaxWorkers);
    request("vip", true);
    const auto asked = [this](const std::string& name) { return server.RequestCount("/res/3/" + name); };
    // Seeing the request for b4, the fifth name, shows that the workers have reached the server.
    // Checked earlier, a count of 0 for vip would prove little.
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return asked("b4.9") == 1; }));
    EXPECT_EQ(asked("vip.9"), 0) << "not ahead of the running downloads";
    // Frees exactly one worker. b5 and b6 were queued before vip, so their counts of 0 show that
    // vip overtook them.
    server.LetThrough("/res/3/b0.9", sizes["b0.9"]);
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return asked("vip.9") == 1; }));
    EXPECT_EQ(asked("b5.9") + asked("b6.9"), 0) << "the first free worker takes the important one";
    // The remaining answers have to be released as well, or settle would wait on stalled
    // downloads. Seven b names and vip make the 8 results.
    for (const auto& [name, size] : sizes) {
        server.LetThrough("/res/3/" + name, size);
    }
    ASSERT_TRUE(settle()) << ::testing::PrintToString(results);
    EXPECT_EQ(results.size(), 8u);
}

TEST_F(NoltABDownLoaderTest, DisablingFailsPendingRequestsOnce) {
    offer("slow.9");
    server.Set("/res/3/slow.9", {200, "x", "application/octet-stream", std::chrono::milliseconds(0),
                                 nolt::test::LocalHttpServer::Fault::Stall, 0});
    request("slow.9");
    Step();
    // No frame is stepped before the check, so the failure callback has to run inside this call.
    downloader().SetDownloadEnable(false);
    EXPECT_EQ(results, std::vector<std::string>{"failed slow.9"});
    downloader().SetDownloadEnable(true);
    // The held answer arrives after the request was already reported as failed. Twenty steps of
    // 0.1 give it 2 seconds of frame time to show a second callback, and the count has to stay at
    // 1.
    server.LetThrough("/res/3/slow.9", 1);
    StepFrames(20, 0.1f);
    EXPECT_EQ(results.size(), 1u) << "re-enabling does not restart dropped callbacks";
    downloader().ClearAll();
    EXPECT_TRUE(downloader().IsFree());
}

TEST_F(NoltABDownLoaderTest, UnsafeNamesFromTheListAreRefused) {
    for (const char* bad : {"../escape.9", "/abs.9", "a\\b.9"}) {
        downloader().AddFile({"", bad, 1, 0, 1, ""});
    }
    // Here the name is plain and the folder leads upwards, so the folder has to be checked as well
    // as the name.
    downloader().AddFile({"..", "ok.9", 1, 0, 1, ""});
    request("../escape");
    request("ok");
    // Nothing was stepped since the requests, so a refused name calls back inside Load, and the
    // server hears nothing of it.
    EXPECT_EQ(results, (std::vector<std::string>{"failed ../escape.9", "failed ok.9"}));
    EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(NoltABDownLoaderTest, ACallbackThatThrowsDoesNotStopTheOthers) {
    offer("hero.9");
    // The throwing callback is registered first. If its exception ended the round of callbacks,
    // the one recorded by the next request would be missing from results.
    downloader().Load(
        "hero", [](const std::string&, const std::string&) { throw std::runtime_error("game bug"); }, nullptr, false);
    request("hero");
    ASSERT_TRUE(settle());
    EXPECT_EQ(results, std::vector<std::string>{"ok hero.9"});
}

} // namespace
