// test-labels: threads
#include "startup/NoltBaseDownloader.h"

#include "startup/NoltChannelManager.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltVersionConfigChecker.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using nolt::test::LocalHttpServer;

// The checker downloads in the common form and adds no retries of its own, so it shows the
// base's rotation as it is.
class NoltBaseDownloaderTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
        // Every address fails unless a test says otherwise, so a pass runs through the whole list
        // by default.
        for (const char* path : {"/a", "/b", "/c"}) {
            server.Set(path, {404, "missing"});
        }
    }
    nolt::NoltBaseDownloader& downloader() { return nolt::NoltVersionConfigChecker::Singleton(); }
    // Starts a pass and steps until it has ended.
    void pass(bool restart = false) {
        // Cleared before the start, or the wait below would take the end of an earlier pass for
        // the end of this one.
        downloader().Loaded = false;
        if (restart) {
            downloader().ReDownload();
        } else {
            downloader().CheckUpdate([this] { ++callbacks; }, false);
        }
        // Waiting for the loader as well keeps a request still under way from changing the counts
        // afterwards. A failed assertion here leaves only this helper, and the test itself goes
        // on.
        ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return downloader().Loaded && !loading(); }));
    }
    [[nodiscard]] bool loading() const {
        for (const char* path : {"/a", "/b", "/c"}) {
            if (nolt::NoltWWWLoader::Singleton().IsLoading(server.Url(path))) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> urls() const { return {server.Url("/a"), server.Url("/b"), server.Url("/c")}; }
    std::vector<int> counts() const {
        return {server.RequestCount("/a"), server.RequestCount("/b"), server.RequestCount("/c")};
    }

    LocalHttpServer server;
    int callbacks = 0;
};

TEST_F(NoltBaseDownloaderTest, APassTriesEveryUrlOnceInOrderUntilOneAnswers) {
    downloader().SetUrlList(urls());
    pass();
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1})) << "all failing: three requests";
    EXPECT_TRUE(downloader().AllUrlTried());

    server.Set("/b", {200, R"({"app": 1})"});
    // /a fails again, /b answers and /c is left alone, which turns {1, 1, 1} into {2, 2, 1}.
    // urlIdx already points past the URL that answered, hence 2. The pass in which every URL
    // failed did not call back, so the one callback comes from this pass.
    pass(true);
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 1})) << "a new pass starts at the first URL and stops at the answer";
    EXPECT_EQ(downloader().urlIdx, 2);
    EXPECT_EQ(callbacks, 1) << "the callback given to CheckUpdate stays for ReDownload";
}

TEST_F(NoltBaseDownloaderTest, UrlListsAreCopiedAndResetEmptiesThem) {
    auto list = urls();
    downloader().SetUrlList(list);
    list.clear();
    EXPECT_EQ(downloader().urlList.size(), 3u) << "the caller's list is not shared";
    downloader().SetUrlList({});
    EXPECT_EQ(downloader().urlList.size(), 3u) << "an empty list changes nothing";
    // Set by hand so that the 0 expected after Reset() cannot be a leftover starting value.
    downloader().urlIdx = 2;
    downloader().Reset(7);
    EXPECT_EQ(downloader().mVersion, 7);
    EXPECT_EQ(downloader().urlIdx, 0);
    EXPECT_TRUE(downloader().urlList.empty());
    downloader().SetUrlList({});
    EXPECT_TRUE(downloader().urlList.empty());

    // No URL at all: one request to an empty address, which ends the pass at once.
    EXPECT_EQ(downloader().getOrgUrl(), "");
    EXPECT_EQ(downloader().urlIdx, 1);
    // A null callback is accepted, and the pass ends without one.
    downloader().CheckUpdate(nullptr, false);
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return downloader().Loaded; }));
}

TEST_F(NoltBaseDownloaderTest, PatternsTakeTheChannelIdAndConfigurationTag) {
    ConfigureApplication({});
    nolt::NoltLocalConfig::Singleton().ConfigTag = "release";
    // {0} becomes the channel id and {1} the configuration tag. The last pattern holds a number
    // this class does not fill and a brace that is never closed, and both come through unchanged.
    downloader().SetUrlList({"http://h/config/{0}/{1}/v.json", "http://h/plain.json", "http://h/{2}/{0"});
    const auto channel = nolt::NoltChannelManager::Channel();
    EXPECT_EQ(downloader().getDownloadUrl(), "http://h/config/" + channel + "/release/v.json");
    EXPECT_EQ(downloader().getDownloadUrl(), "http://h/plain.json");
    EXPECT_EQ(downloader().getDownloadUrl(), "http://h/{2}/{0") << "unknown placeholders stay";
    // The fourth call on three URLs is back at the first, so a caller can keep asking without
    // setting the index back.
    EXPECT_EQ(downloader().getDownloadUrl(), "http://h/config/" + channel + "/release/v.json") << "wraps round";
}

} // namespace
