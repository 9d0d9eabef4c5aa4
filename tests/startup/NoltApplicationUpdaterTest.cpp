// test-labels: threads
#include "startup/NoltApplicationUpdater.h"

#include "engine/android/AndroidSide.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/AndroidAppUpdaterMonitor.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLaunchFlowRecord.h"
#include "startup/NoltLoadingPannel.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltPopupPanel.h"
#include "startup/NoltStartupTip.h"
#include "startup/NoltVersionConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AndroidSide;
using engine::PlayerPrefs;
using nolt::AndroidAppUpdaterMonitor;
using nolt::FlowEvent;
using nolt::NoltApplicationUpdater;
using nolt::test::LocalHttpServer;

// The updater on an Android device with build 1 installed, the start-up windows shown and the
// app's package on a loopback server at /app/<version>/game.apk.
class NoltApplicationUpdaterTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        ConfigureApplication(English());
        UseSamplePackage();
        startGame();
    }
    // A process start on this test's folders.
    void startGame() override {
        StartupWorld::startGame();
        nolt::NoltLanguageConfig::LoadLanguage();
        nolt::NoltChannelManager::Init();
        nolt::NoltLocalConfig::Singleton().Init();
        nolt::NoltLocalConfig::Singleton().LocalAppVersion = 1;
        InstallViews();
        callbacks = 0;
    }
    void restart() { StartupWorld::restart(English()); }
    void announce(int version, const std::string& urlPath = "/app/{2}/game.apk") {
        nolt::NoltVersionConfig::Singleton().AppVersion = version;
        updater().Reset(version);
        updater().SetUrlList({server.Url(urlPath)});
    }
    void servePackage(int version, const std::string& body = std::string(4096, 'p')) {
        server.Set("/app/" + std::to_string(version) + "/game.apk", {200, body});
    }
    void check() {
        updater().CheckUpdate([this] { ++callbacks; }, false);
    }
    // Steps until the package reached the installer or a question is asked again.
    void waitForTheDownload() const {
        const auto installs = AndroidSide::Installs().size();
        ASSERT_TRUE(
            nolt::test::StepWhileLoading([&] { return AndroidSide::Installs().size() > installs || asking(); }));
    }
    static NoltApplicationUpdater& updater() { return NoltApplicationUpdater::Singleton(); }
    static std::string packagePath() { return nolt::NoltPathUtil::abBackPath() + "game.apk"; }
    static int called(const std::string& method) {
        const auto& calls = AndroidSide::Calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const auto& call) { return call.method == method; }));
    }
    static bool happened(FlowEvent event) {
        const auto& events = nolt::NoltLaunchFlowRecord::didEvtList();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    static void resume() {
        engine::Engine::Instance().SendApplicationPause(true);
        engine::Engine::Instance().SendApplicationPause(false);
    }

    LocalHttpServer server;
    int callbacks = 0;
};

TEST_F(NoltApplicationUpdaterTest, NoNewerBuildGoesOnAndDeletesARememberedPackage) {
    struct Row {
        int installed;
        int announced;
    };
    for (const Row row : {Row{1, 1}, Row{1, 0}, Row{3, 2}}) {
        const std::string what = std::to_string(row.installed) + " installed, " + std::to_string(row.announced);
        restart();
        engine::File::WriteAllText(packagePath(), "old package");
        PlayerPrefs::SetString(NoltApplicationUpdater::APP_PATH_KEY, packagePath());
        PlayerPrefs::SetInt(NoltApplicationUpdater::APP_VER_KEY, row.announced);
        nolt::NoltLocalConfig::Singleton().LocalAppVersion = row.installed;
        announce(row.announced);
        check();
        EXPECT_EQ(callbacks, 1) << what;
        EXPECT_FALSE(asking()) << what;
        EXPECT_FALSE(fs::exists(packagePath())) << what;
        EXPECT_FALSE(PlayerPrefs::HasKey(NoltApplicationUpdater::APP_PATH_KEY)) << what;
        EXPECT_FALSE(PlayerPrefs::HasKey(NoltApplicationUpdater::APP_VER_KEY)) << what;
        EXPECT_TRUE(Logged("app there is no update")) << what;
        EXPECT_TRUE(happened(FlowEvent::CheckAppUpdateResult)) << what;
    }
}

TEST_F(NoltApplicationUpdaterTest, DecliningGoesOnWhenOptionalAndQuitsWhenForced) {
    servePackage(2);
    announce(2);
    check();
    EXPECT_TRUE(asking());
    EXPECT_EQ(updater().appUrl, server.Url("/app/2/game.apk"));
    EXPECT_TRUE(Logged("url & size:," + server.Url("/app/2/game.apk") + ",4096")) << "the size comes from the server";
    answer(false);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(engine::Application::quitCount(), 0);

    nolt::NoltVersionConfig::Singleton().IsForceUpdateApp = true;
    check();
    answer(false);
    EXPECT_EQ(callbacks, 1) << "a declined mandatory update does not go on";
    EXPECT_EQ(engine::Application::quitCount(), 1);
}

TEST_F(NoltApplicationUpdaterTest, ThePackageDownloadsWithProgressIsInstalledAndRemembered) {
    servePackage(2);
    announce(2);
    check();
    answer(true);
    waitForTheDownload();
    ASSERT_EQ(AndroidSide::Installs(), std::vector<std::string>{packagePath()});
    EXPECT_EQ(engine::File::ReadAllText(packagePath()), std::string(4096, 'p'));
    EXPECT_EQ(PlayerPrefs::GetString(NoltApplicationUpdater::APP_PATH_KEY), packagePath());
    EXPECT_EQ(PlayerPrefs::GetInt(NoltApplicationUpdater::APP_VER_KEY, -1), 2);
    EXPECT_TRUE(updater().appDownloaded);
    EXPECT_TRUE(happened(FlowEvent::UpdateApp));
    EXPECT_TRUE(happened(FlowEvent::UpdateAppEnd));
    EXPECT_EQ(loading->loadingProgress->value(), 100) << "the complete message reports the whole package";
    EXPECT_EQ(callbacks, 0) << "the start-up waits for the new build";

    // A later start with the same announced build installs the package without a download.
    restart();
    announce(2);
    check();
    const int requests = server.RequestCount("/app/2/game.apk");
    answer(true);
    EXPECT_EQ(AndroidSide::Installs(), std::vector<std::string>{packagePath()});
    EXPECT_EQ(server.RequestCount("/app/2/game.apk"), requests);
    EXPECT_EQ(called("Download"), 0);

    // A start that announces a newer build again downloads it anew.
    restart();
    servePackage(3, "build three");
    announce(3);
    check();
    answer(true);
    waitForTheDownload();
    EXPECT_EQ(engine::File::ReadAllText(packagePath()), "build three");
    EXPECT_EQ(PlayerPrefs::GetInt(NoltApplicationUpdater::APP_VER_KEY, -1), 3);
}

TEST_F(NoltApplicationUpdaterTest, AFailedShortOrMismatchedDownloadIsRemovedReportedAndNeverInstalled) {
    struct Row {
        const char* what;
        LocalHttpServer::Answer answer;
        int announcedSize; // 0: as the server announces it
    };
    const std::string body(8192, 'q');
    const Row rows[] = {
        {"not found", {404, "gone"}, 0},
        {"cut off", {.body = body, .fault = LocalHttpServer::Fault::Truncate}, 0},
        {"another size than announced", {200, body}, 100},
    };
    for (const auto& row : rows) {
        restart();
        server.Set("/app/2/game.apk", row.answer);
        if (row.announcedSize > 0) {
            AndroidSide::settings().urlFileSize = row.announcedSize;
        }
        announce(2);
        check();
        answer(true);
        waitForTheDownload();
        EXPECT_TRUE(AndroidSide::Installs().empty()) << row.what;
        EXPECT_FALSE(fs::exists(packagePath())) << row.what;
        EXPECT_FALSE(PlayerPrefs::HasKey(NoltApplicationUpdater::APP_PATH_KEY)) << row.what;
        EXPECT_TRUE(asking()) << row.what << ": the no-network question offers a retry";
    }
    EXPECT_TRUE(Logged("the package has 8192 bytes, the server announced 100"));

    // Retry once the server has the package.
    AndroidSide::settings().urlFileSize.reset();
    servePackage(2, body);
    updater().appSize = 8192;
    answer(true);
    waitForTheDownload();
    EXPECT_EQ(AndroidSide::Installs(), std::vector<std::string>{packagePath()});
}

TEST_F(NoltApplicationUpdaterTest, APackageNameThatFailsThePathCheckIsRefused) {
    for (const char* path : {"/app/", "/app/..", "/app/bad:name", "/app/back\\slash"}) {
        restart();
        announce(2, path);
        check();
        answer(true);
        EXPECT_EQ(called("Download"), 0) << path;
        EXPECT_TRUE(Logged("the package name of the download address is refused>")) << path;
        EXPECT_TRUE(asking()) << path;
        EXPECT_EQ(fs::directory_iterator(nolt::NoltPathUtil::abBackPath()), fs::directory_iterator()) << path;
    }
    EXPECT_EQ(NoltApplicationUpdater::PackagePath("http://h/a/game.apk?sig=1/2#x"),
              nolt::NoltPathUtil::abBackPath() + "game.apk")
        << "the query is no part of the name";
    EXPECT_EQ(NoltApplicationUpdater::PackagePath("http://h/a/game"), nolt::NoltPathUtil::abBackPath() + "game.9");
}

TEST_F(NoltApplicationUpdaterTest, TheStoreOrWebPageIsOpenedAndOfferedAgainOnReturn) {
    const auto accept = [&](const std::string& storeConfig, bool storeOpens) {
        restart();
        auto& config = nolt::NoltVersionConfig::Singleton();
        config.AppStoreUpdateApp = true;
        config.AppStoreConfig = storeConfig;
        AndroidSide::settings().appStoreOpens = storeOpens;
        announce(2);
        check();
        answer(true);
    };

    accept("https://store.example/game", true);
    EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{"https://store.example/game"});
    EXPECT_EQ(AndroidAppUpdaterMonitor::Existing(), nullptr) << "a web page needs no monitor";
    resume();
    StepFrames(300);
    EXPECT_EQ(engine::Application::openedUrls().size(), 1U) << "so a return does not reopen it";
    EXPECT_EQ(callbacks, 0);

    accept("", true);
    EXPECT_EQ(called("JumpToAppStore"), 1);
    EXPECT_TRUE(engine::Application::openedUrls().empty());
    ASSERT_NE(AndroidAppUpdaterMonitor::Existing(), nullptr);
    resume();
    StepFrames(170);
    EXPECT_EQ(called("JumpToAppStore"), 1) << "not before 3 s";
    StepFrames(20);
    EXPECT_EQ(called("JumpToAppStore"), 2) << "the store is offered again";
    EXPECT_FALSE(Logged("failed to jump to the app store>>>"));

    accept("market://details?id=game", false);
    EXPECT_TRUE(Logged("failed to jump to reference store>>>"));
    EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{server.Url("/app/2/game.apk")})
        << "without a store the package address opens";

    accept("httpx://evil.example/", true);
    EXPECT_TRUE(engine::Application::openedUrls().empty());
    EXPECT_TRUE(Logged("refused to open an address that is not http or https>,httpx://evil.example/"));
}

TEST_F(NoltApplicationUpdaterTest, WithoutAPlatformSideThePackageAddressOpensOrTheDownloadFails) {
    const auto accept = [&](const std::string& packageUrl) {
        restart();
        ConfigureApplication(
            {.platform = engine::RuntimePlatform::LinuxPlayer, .systemLanguage = engine::SystemLanguage::English});
        announce(2);
        updater().SetUrlList({packageUrl});
        check();
        answer(true);
    };

    accept(server.Url("/app/{2}/game.apk"));
    EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{server.Url("/app/2/game.apk")});
    EXPECT_TRUE(Logged("no package installer on this platform, open the download address>>>"));
    EXPECT_TRUE(happened(FlowEvent::UpdateAppEnd));
    EXPECT_FALSE(asking());
    EXPECT_EQ(callbacks, 0) << "the start-up waits, as for a store page";

    accept("file:///tmp/{2}/game.apk");
    EXPECT_TRUE(engine::Application::openedUrls().empty());
    EXPECT_TRUE(asking()) << "an address no browser may open is a failed download: retry or decline";
    answer(false);
    EXPECT_EQ(callbacks, 1) << "declining the optional build goes on";
}

TEST_F(NoltApplicationUpdaterTest, EveryReturnToTheAppOffersTheInstallationAgainAfterThreeSeconds) {
    servePackage(2);
    announce(2);
    check();
    answer(true);
    waitForTheDownload();
    ASSERT_EQ(AndroidSide::Installs().size(), 1U);
    resume();
    StepFrames(170);
    EXPECT_EQ(AndroidSide::Installs().size(), 1U);
    StepFrames(20);
    EXPECT_EQ(AndroidSide::Installs().size(), 2U);
    EXPECT_EQ(updater().installTimerID, -1);

    // Leaving again before the 3 s are up cancels the retry.
    resume();
    StepFrames(60);
    engine::Engine::Instance().SendApplicationPause(true);
    StepFrames(300);
    EXPECT_EQ(AndroidSide::Installs().size(), 2U);

    // An installer that refuses the package is logged; the next return tries again.
    AndroidSide::settings().installAccepted = false;
    resume();
    StepFrames(190);
    EXPECT_TRUE(Logged("no activity handles the package installer"));
}

TEST_F(NoltApplicationUpdaterTest, TheMonitorReadsThePlatformMessages) {
    auto* monitor = AndroidAppUpdaterMonitor::GetInstance();
    ASSERT_EQ(engine::GameObject::Find("AndroidAppUpdaterMonitor"), monitor->gameObject());
    EXPECT_EQ(AndroidAppUpdaterMonitor::GetInstance(), monitor) << "one monitor";
    int downloaded = 0;
    int failed = 0;
    monitor->Init([&] { ++downloaded; }, [&] { ++failed; });
    struct Row {
        const char* msg;
        int downloaded;
        int failed;
    };
    for (const Row row :
         {Row{"failed", 0, 0}, Row{"other:1", 0, 0}, Row{"progress:x+1", 0, 0}, Row{"progress:512+2048", 0, 0},
          Row{"failed:no route: to host", 0, 1}, Row{"complete:2048+2048", 1, 1}}) {
        monitor->DownloadMonitor(row.msg);
        EXPECT_EQ(downloaded, row.downloaded) << row.msg;
        EXPECT_EQ(failed, row.failed) << row.msg;
        if (std::string_view(row.msg) == "progress:512+2048") {
            EXPECT_EQ(loading->loadingProgress->value(), 25) << "512 of 2048 is a quarter";
            EXPECT_EQ(loading->txt->text(), "Downloading the new version [color=#d7d2c5]0.50[/color]/2.00K")
                << "a total of 2 KiB";
        }
    }
    // The platform side's messages arrive through the engine's message delivery.
    engine::SendMessage("AndroidAppUpdaterMonitor", AndroidAppUpdaterMonitor::MonitorFuncName, "failed:again");
    Step();
    EXPECT_EQ(failed, 2);
}

} // namespace
