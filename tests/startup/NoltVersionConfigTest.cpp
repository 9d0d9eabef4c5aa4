// test-labels: threads
#include "startup/NoltVersionConfig.h"

#include "engine/android/AndroidSide.h"
#include "engine/app/Application.h"
#include "foundation/JSONNode.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltEventMarker.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLocalConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalHttpsServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepWhileLoading.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nolt::NoltVersionConfig;
using nolt::test::LocalHttpServer;

class NoltVersionConfigTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        UseSamplePackage();
        startGame();
        nolt::NoltLanguageConfig::LoadLanguage();
        nolt::NoltChannelManager::Init();
        nolt::NoltLocalConfig::Singleton().Init();
        nolt::NoltLocalConfig::Singleton().channelUrlList = {server.Url("/cdn1/"), server.Url("/cdn2/")};
        InstallViews();
    }

    // Starts a read of the given URL patterns and steps until it calls back or asks.
    void read(const std::vector<std::string>& urls) {
        callbacks = 0;
        config().SetUrlList(urls);
        config().CheckUpdate([this] { ++callbacks; }, false);
        ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return callbacks > 0 || asking(); }));
    }
    void serve(const std::string& path, const std::string& body) { server.Set(path, {200, body}); }
    static NoltVersionConfig& config() { return NoltVersionConfig::Singleton(); }

    LocalHttpServer server;
    int callbacks = 0;
};

TEST_F(NoltVersionConfigTest, ReadsEveryKeyOfTheDocument) {
    serve("/config/1/release/version.json", R"({
        "app": 7, "forceApp": true, "appStore": "https://store.example/app", "backDownloadType": "wifi",
        "battleRes": 3, "debug": true, "bgNum": 7, "serverList": 11, "forceRes": 21, "forceCheckForce": 20,
        "backRes": 10, "backRes1001": 12, "notice": 5, "markDetail": {"a": 1}, "ipMarkCheck": true,
        "language": "english", "multiLanguage": [{"lan": "english", "title": "English"}],
        "maintain": "", "repair": {"resVersion": 3}, "rechargeCallBackUrl": "http://pay.example/cb",
        "paymentType": [{"type": 1, "value0": 2, "value1": 3}, {"type": 1, "value0": 4, "value1": 5},
                        {"type": 2, "value0": 6, "value1": 7}],
        "evtUrl": "http://evt.example/{0}",
        "appUrl": "app/{0}/{1}/{2}.json", "backResUrl": "http://abs.example/back.json",
        "forceDownloadUrl": "force/{0}/{1}/", "backDownloadUrl": "http://mirror.example/{1}/back/",
        "serverListUrl": "servers.json", "noticeUrl": "notice.json", "maintainUrl": "maintain.json",
        "loginUrl": "http://login.example/{0}", "markUrl": "http://mark.example/{0}/{1}"
    })");
    read({server.Url("/config/{0}/{1}/version.json")});
    ASSERT_EQ(callbacks, 1);
    const auto& c = config();
    EXPECT_EQ(c.AppVersion, 7);
    EXPECT_TRUE(c.IsForceUpdateApp);
    EXPECT_TRUE(c.AppStoreUpdateApp);
    EXPECT_EQ(c.AppStoreConfig, "https://store.example/app");
    EXPECT_EQ(c.BackDownloadType, "wifi");
    EXPECT_EQ(c.BattleVersion, 3);
    EXPECT_TRUE(c.IsDebug);
    EXPECT_EQ(c.LoadingBgNum, 7);
    EXPECT_EQ(c.ServerListVersion, 11);
    EXPECT_EQ(c.ForceResVersion, 21);
    EXPECT_EQ(c.ForceCheckForceVersion, 20);
    EXPECT_EQ(c.BackResVersion, 12) << "the build's own background version wins";
    EXPECT_EQ(c.NoticeVersion, 5);
    EXPECT_EQ(c.MarkDetail["a"]->AsInt(), 1);
    EXPECT_TRUE(c.doIPMarkCheck);
    EXPECT_EQ(c.ForceLanguage, "english");
    ASSERT_TRUE(c.MultiLanguageList);
    EXPECT_EQ(c.MultiLanguageList->Count(), 1);
    EXPECT_TRUE(c.MaintainDesc.empty());
    ASSERT_TRUE(c.RepairJson);
    EXPECT_EQ(c.RepairJson["resVersion"]->AsInt(), 3);
    EXPECT_EQ(c.RechargeCallBackUrl, "http://pay.example/cb");
    EXPECT_EQ(c.SdkPaymentType, (std::map<int, std::array<int, 2>>{{1, {4, 5}}, {2, {6, 7}}}))
        << "a repeated type replaces the earlier pair";
    EXPECT_EQ(nolt::NoltEventMarker::Singleton().orgUrl, "http://evt.example/{0}");
    EXPECT_FALSE(NoltVersionConfig::IsUnderMark());

    // Suffixes join every base URL; absolute ones stand alone; file mirrors take the version last.
    const std::string cdn1 = server.Url("/cdn1/"), cdn2 = server.Url("/cdn2/");
    EXPECT_EQ(c.AppUrlList, (std::vector<std::string>{cdn1 + "app/{0}/{1}/{2}.json", cdn2 + "app/{0}/{1}/{2}.json"}));
    EXPECT_EQ(c.BackResUrlList, std::vector<std::string>{"http://abs.example/back.json"});
    EXPECT_EQ(c.ForceDownloadUrlList,
              (std::vector<std::string>{cdn1 + "force/1/release/{0}/", cdn2 + "force/1/release/{0}/"}));
    EXPECT_EQ(c.BackDownloadUrlList, std::vector<std::string>{"http://mirror.example/release/back/{0}/"});
    EXPECT_EQ(c.ServerListUrlList, (std::vector<std::string>{cdn1 + "servers.json", cdn2 + "servers.json"}));
    EXPECT_EQ(c.NoticeUrlList, (std::vector<std::string>{cdn1 + "notice.json", cdn2 + "notice.json"}));
    EXPECT_EQ(c.MaintainNoticeUrlList, (std::vector<std::string>{cdn1 + "maintain.json", cdn2 + "maintain.json"}));
    EXPECT_TRUE(c.ForceResUrlList.empty()) << "an absent suffix gives no URL, not the bare base URLs";
    EXPECT_EQ(c.LoginUrlList, std::vector<std::string>{"http://login.example/{0}"});
    EXPECT_EQ(c.MarkUrlList, std::vector<std::string>{"http://mark.example/{0}/{1}"});
}

TEST_F(NoltVersionConfigTest, ValueRulesOfSingleKeys) {
    const struct {
        const char* doc;
        int bgNum;
        bool appStore;
    } cases[] = {
        {R"({"app": 1})", 1, false},
        {R"({"app": 1, "bgNum": 0, "appStore": true})", 1, true},
        {R"({"app": 1, "bgNum": 2, "appStore": ""})", 2, false},
        {R"({"app": 1, "bgNum": 7, "appStore": "false"})", 7, false},
    };
    EXPECT_EQ(config().LoadingBgNum, 5) << "before any document";
    for (const auto& c : cases) {
        serve("/v.json", c.doc);
        read({server.Url("/v.json")});
        ASSERT_EQ(callbacks, 1) << c.doc;
        EXPECT_EQ(config().LoadingBgNum, c.bgNum) << c.doc;
        EXPECT_EQ(config().AppStoreUpdateApp, c.appStore) << c.doc;
    }
}

TEST_F(NoltVersionConfigTest, EachRequestCarriesANewVersionAndTheCheckForUpdateText) {
    serve("/v.json", R"({"app": 1})");
    read({server.Url("/v.json")});
    const std::string first = server.LastRequest("/v.json").target;
    read({server.Url("/v.json")});
    const std::string second = server.LastRequest("/v.json").target;
    EXPECT_TRUE(first.starts_with("/v.json?")) << first;
    EXPECT_NE(first, second) << "the version text differs on every request";
    EXPECT_EQ(loading->txt->text(), nolt::NoltLanguageConfig::checkForUpdate());
    EXPECT_FALSE(loading->txt->text().empty());
}

TEST_F(NoltVersionConfigTest, FailedPassesRetryFiveTimesThenAskToRetryOrQuit) {
    read({server.Url("/a.json"), server.Url("/b.json")});
    ASSERT_TRUE(asking()) << "the no-network question after five passes";
    EXPECT_EQ(server.RequestCount("/a.json"), 5);
    EXPECT_EQ(server.RequestCount("/b.json"), 5);
    EXPECT_EQ(popup->m_tipLabel->text(), nolt::NoltLanguageConfig::neterror());
    EXPECT_TRUE(popup->m_cancelBtn->visible()) << "retry or quit";
    EXPECT_EQ(callbacks, 0);

    ASSERT_TRUE(popup->m_confirmBtn->FireClick());
    EXPECT_FALSE(asking());
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return asking(); }));
    EXPECT_EQ(server.RequestCount("/a.json"), 10) << "retry starts five more passes";

    serve("/b.json", R"({"app": 2})");
    ASSERT_TRUE(popup->m_confirmBtn->FireClick());
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return callbacks > 0; }));
    EXPECT_EQ(server.RequestCount("/a.json"), 11);
    EXPECT_EQ(config().AppVersion, 2);

    config().urlList = {server.Url("/a.json")};
    config().ReDownload();
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return asking(); }));
    ASSERT_TRUE(popup->m_cancelBtn->FireClick());
    EXPECT_EQ(engine::Application::quitCount(), 1) << "the other answer quits";
}

TEST_F(NoltVersionConfigTest, AnHttpsServerWhoseCertificateNoTrustedRootSignsIsRefused) {
    nolt::test::LocalHttpsServer cdn;
    cdn.Set("/config/1/release/version.json", R"({"app": 2, "forceRes": 3})");
    read({cdn.Url("/config/{0}/{1}/version.json")});
    EXPECT_TRUE(Logged("SSL certificate problem")) << "libcurl's certificate error";
    EXPECT_GT(cdn.HandshakesBegun(), 0) << "the client reached the server and refused it there";
    EXPECT_EQ(cdn.TotalRequests(), 0) << "no request goes over a connection that failed its check";
    ASSERT_TRUE(asking()) << "a refused server is no server: the no-network question";
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(config().AppVersion, 0);
}

TEST_F(NoltVersionConfigTest, ADocumentWithoutAppIsRefusedAtOnce) {
    for (const char* body : {R"({"forceRes": 3})", "not json at all", "[1, 2]"}) {
        server.Set("/v.json", {200, body});
        const int before = server.RequestCount("/v.json");
        read({server.Url("/v.json")});
        ASSERT_TRUE(asking()) << body;
        EXPECT_EQ(server.RequestCount("/v.json"), before + 1) << body << ": no automatic retry";
        EXPECT_EQ(callbacks, 0);
        popup->window->SetVisible(false);
    }
}

TEST_F(NoltVersionConfigTest, APerBuildMemberReplacesTheDocumentOrRedirectsOnce) {
    serve("/object.json", R"({"app": 1, "forceRes": 1, "config_1001": {"app": 9, "forceRes": 30}})");
    read({server.Url("/object.json")});
    EXPECT_EQ(config().AppVersion, 9);
    EXPECT_EQ(config().ForceResVersion, 30) << "the root's keys are not used";

    serve("/root.json", R"({"app": 1, "config_1001": )" + std::string("\"") + server.Url("/build.json") + "\"}");
    serve("/build.json", R"({"app": 4})");
    read({server.Url("/root.json")});
    EXPECT_EQ(callbacks, 1) << "the pass callback runs after the redirected document";
    EXPECT_EQ(config().AppVersion, 4);
    EXPECT_EQ(server.RequestCount("/build.json"), 1);
    EXPECT_EQ(config().urlList, std::vector<std::string>{server.Url("/build.json")});

    // A second redirect is not followed: the redirecting document itself is read.
    serve("/again.json", R"({"app": 6, "config_1001": )" + std::string("\"") + server.Url("/loop.json") + "\"}");
    read({server.Url("/again.json")});
    EXPECT_EQ(server.RequestCount("/loop.json"), 0);
    EXPECT_EQ(config().AppVersion, 6);
}

TEST_F(NoltVersionConfigTest, TheReviewMarkComesFromUnderMarkOrAMatchingEntry) {
    const struct {
        const char* doc;
        const char* sdkChannel;
        bool mark;
    } cases[] = {
        {R"({"app": 1, "underMark": false})", "", false},
        {R"({"app": 1, "underMark": true})", "", true},
        {R"({"app": 1, "gsArr": [{"key": "buildId", "value": "1002"}]})", "", false},
        {R"({"app": 1, "gsArr": [{"key": "buildId", "value": "1001"}]})", "", true},
        {R"({"app": 1, "gsArr": [{"key": "pkgName", "value": "com.nolt.game"}]})", "", true},
        {R"({"app": 1, "gsArr": [{"key": "vName", "value": "1.0.0"}]})", "", true},
        {R"({"app": 1, "gsArr": [{"key": "sdk_channel", "value": "store"}]})", "", false},
        {R"({"app": 1, "gsArr": [{"key": "sdk_channel", "value": "store"}]})", "store", true},
    };
    for (const auto& c : cases) {
        // The mark never falls within a world, so each case starts in a fresh one.
        TearDown();
        SetUp();
        engine::AndroidSide::settings().sdkChannel = c.sdkChannel;
        serve("/v.json", c.doc);
        read({server.Url("/v.json")});
        EXPECT_EQ(NoltVersionConfig::IsUnderMark(), c.mark) << c.doc << " with SDK channel " << c.sdkChannel;
        EXPECT_EQ(Logged("sdkChannel="), std::string_view(c.doc).find("sdk_channel") != std::string_view::npos)
            << "the SDK channel is asked for by sdk_channel entries only: " << c.doc;
    }
}

TEST_F(NoltVersionConfigTest, UnderTheMarkTheReviewServerListAndNoticeAreUsed) {
    const std::string doc = R"({"app": 1, "serverListUrl": "servers.json", "markServerListUrl": "http://review/servers",
                                "noticeUrl": "notice.json", "markNoticeUrl": "http://review/notice"})";
    serve("/v.json", doc);
    read({server.Url("/v.json")});
    EXPECT_EQ(config().ServerListUrlList.size(), 2u) << "without the mark";
    NoltVersionConfig::SetIsUnderMark();
    read({server.Url("/v.json")});
    EXPECT_EQ(config().ServerListUrlList, std::vector<std::string>{"http://review/servers"});
    EXPECT_EQ(config().NoticeUrlList, std::vector<std::string>{"http://review/notice"});
}

TEST_F(NoltVersionConfigTest, TheArchivePasswordIsTakenButNeverLogged) {
    serve("/v.json", R"({"app": 1, "log": true, "config_1001": {"app": 2, "byteCode": "s3cr3t-pw"}})");
    read({server.Url("/v.json")});
    EXPECT_EQ(nolt::NoltPathUtil::ByteCode(), "s3cr3t-pw");
    EXPECT_TRUE(Logged("\"app\"")) << "the per-build document is logged";
    EXPECT_FALSE(Logged("s3cr3t-pw"));
    EXPECT_EQ(NoltVersionConfig::Redacted(R"({"a": {"byteCode": "x1"}, "byteCode": "x2"})").find("x"),
              std::string::npos);
    EXPECT_EQ(NoltVersionConfig::Redacted("garbage byteCode=x3").find("x3"), std::string::npos);
}

} // namespace
