// test-labels: threads
#include "startup/NoltStartupManager.h"
#include "engine/android/AndroidSide.h"
#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/Caching.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "engine/io/Zip.h"
#include "foundation/Debuger.h"
#include "foundation/GED.h"
#include "foundation/JSON.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"
#include "resources/PackedTables.h"
#include "startup/NoltApplicationUpdater.h"
#include "startup/NoltConfigManager.h"
#include "startup/NoltForceFileList.h"
#include "startup/NoltForceManager.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLaunchFlowRecord.h"
#include "startup/NoltLoadingPannel.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltNotice.h"
#include "startup/NoltPopupPanel.h"
#include "startup/NoltSelectLanguagePannel.h"
#include "startup/NoltServerList.h"
#include "startup/NoltSpecialMarker.h"
#include "startup/NoltStartupTip.h"
#include "startup/NoltVersionConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepWhileLoading.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nolt::FlowEvent;
using nolt::NoltStartupManager;
using nolt::NoltVersionConfig;

class NoltStartupManagerTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        UseSamplePackage();
    }
    void start(bool debugMode) {
        NoltStartupManager::Singleton().Start([this] { ++callbacks; }, debugMode);
    }
    // Stands in for the version configuration's download: the document has been read.
    static void versionConfigRead() {
        auto callback = NoltVersionConfig::Singleton().mCallback;
        ASSERT_TRUE(callback) << "the sequence waits for the version configuration";
        callback();
    }
    static void call(const engine::Action& callback, const char* what) {
        ASSERT_TRUE(callback) << what << " was not started";
        callback();
    }
    // Declines the offer of a newer optional build, so the start-up goes on with the installed one.
    static void declineTheNewBuild() {
        auto popup = std::dynamic_pointer_cast<nolt::NoltPopupPanel>(nolt::NoltStartupTip::popupView());
        ASSERT_TRUE(popup && popup->window && popup->window->visible()) << "the newer build is offered";
        ASSERT_TRUE(popup->m_cancelBtn->FireClick());
    }
    static std::vector<FlowEvent> events() { return nolt::NoltLaunchFlowRecord::didEvtList(); }
    int callbacks = 0;
};

TEST_F(NoltStartupManagerTest, DebugModeCallsBackRightAfterTheLocalConfigurationWithoutServerRequests) {
    start(true);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(events(), std::vector<FlowEvent>{FlowEvent::Launch});
    EXPECT_TRUE(nolt::NoltStartupTip::popupView()) << "the windows stay";
    EXPECT_TRUE(nolt::NoltStartupTip::loadingView());
    EXPECT_TRUE(nolt::NoltStartupTip::langaugeView());
    EXPECT_TRUE(fs::is_directory(nolt::NoltPathUtil::GetConfigPath()));
    EXPECT_FALSE(NoltVersionConfig::Singleton().mCallback) << "no version configuration is requested";
    EXPECT_EQ(engine::Caching::clearCount(), 0);
    EXPECT_TRUE(nolt::NoltResDepManager::Singleton().depConfMap.empty()) << "no table is loaded";
    EXPECT_TRUE(nolt::NoltConfigManager::Singleton().byteMap.empty());
}

TEST_F(NoltStartupManagerTest, TheStartHandsTheUpdatedFilesToTheDependencyTables) {
    start(true);
    // A dependency file the forced update placed, read when the game loads the tables.
    const std::string file = "3.dbytes";
    engine::File::WriteAllBytes(
        nolt::NoltPathUtil::GetForceABPath(file),
        engine::Zip::CreateSingleEntry(file, nolt::PackedTables::WriteDependencyTable({{"updated_only", {"common"}}}),
                                       nolt::NoltPathUtil::ByteCode()));
    nolt::NoltForceManager::Singleton().AddUpdateFile(file, 3);
    nolt::NoltResDepManager::Singleton().LoadDeps(true);
    EXPECT_EQ(nolt::NoltResDepManager::Singleton().GetDependence("updated_only"), std::vector<std::string>{"common"});
}

TEST_F(NoltStartupManagerTest, TheNetworkPathRunsItsStepsInOrderToTheCallback) {
    start(false);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(events(), (std::vector<FlowEvent>{FlowEvent::Launch, FlowEvent::CheckAppUpdate}));
    EXPECT_EQ(engine::Caching::clearCount(), 1);
    EXPECT_EQ(NoltVersionConfig::Singleton().urlList, nolt::NoltLocalConfig::Singleton().ConfigUrlList);
    EXPECT_FALSE(NoltVersionConfig::Singleton().urlList.empty());

    auto& config = NoltVersionConfig::Singleton();
    config.AppVersion = 3;
    config.AppUrlList = {"http://127.0.0.1/app"};
    engine::AndroidSide::settings().urlFileSize = 1;
    config.ForceResVersion = 7;
    config.ForceCheckForceVersion = 6;
    config.ForceDownloadUrlList = {"http://127.0.0.1/force/{0}/"};
    config.ServerListVersion = 4;
    config.doIPMarkCheck = true;
    config.MultiLanguageList = nolt::JSONNode::Parse(R"([{"lan":"english","title":"English"}])");
    versionConfigRead();

    // The language window waits for the player: the sequence goes on one frame after the choice.
    auto window = std::dynamic_pointer_cast<nolt::NoltSelectLanguagePannel>(nolt::NoltStartupTip::langaugeView());
    ASSERT_TRUE(window && window->panel && window->panel->visible()) << "the languages are offered";
    EXPECT_EQ(nolt::NoltApplicationUpdater::Singleton().mVersion, 0);
    engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
    ASSERT_TRUE(window->m_close->FireClick());
    StepFrames(2);
    EXPECT_TRUE(nolt::NoltLanguageConfig::LanguageSelected());
    auto& app = nolt::NoltApplicationUpdater::Singleton();
    EXPECT_EQ(app.mVersion, 3);
    EXPECT_EQ(app.urlList, std::vector<std::string>{"http://127.0.0.1/app"});
    auto& force = nolt::NoltForceFileList::Singleton();
    EXPECT_EQ(force.mVersion, 7);
    EXPECT_EQ(force.ForceCheckVersion, 6);
    EXPECT_EQ(force.downloadUrlList, config.ForceDownloadUrlList);
    EXPECT_EQ(nolt::NoltServerList::Singleton().mVersion, 4);
    EXPECT_EQ(nolt::NoltSpecialMarker::Singleton().mVersion, -1);
    EXPECT_EQ(NoltStartupManager::Singleton().flagTotal, 2);

    // The two base checks may end in either order; only both together go on.
    declineTheNewBuild();
    EXPECT_FALSE(force.mCallback);
    call(nolt::NoltSpecialMarker::Singleton().mCallback, "the mark query");
    EXPECT_EQ(events().back(), FlowEvent::CheckResUpdateResult) << "the forced update decided after its check";
    EXPECT_TRUE(force.mCallback) << "the forced update holds the sequence until its set is complete";

    call(force.mCallback, "the forced update");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(events().back(), FlowEvent::UpdateResEnd);
    EXPECT_EQ(nolt::NoltLocalConfig::Singleton().LocalForceResVersion, 7) << "the reached version is stored";
    EXPECT_FALSE(nolt::NoltAbcManager::Singleton().GetDll()) << "the code-package container is not used";
    EXPECT_TRUE(nolt::NoltResDepManager::Singleton().depConfMap.contains("sample_hello")) << "the sample's tables";
    EXPECT_TRUE(nolt::NoltConfigManager::Singleton().byteMap.contains("item"));
    EXPECT_TRUE(nolt::NoltServerList::Singleton().loadCache) << "server list started with the cache on";
    EXPECT_TRUE(nolt::NoltNotice::Singleton().loadCache);
    EXPECT_FALSE(nolt::NoltStartupTip::popupView()) << "the start-up windows close";
}

TEST_F(NoltStartupManagerTest, TheEndStepFetchesTheServerListAndTheNoticeWithoutWaiting) {
    nolt::test::LocalHttpServer server;
    engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
    server.Set("/servers.json", {200, R"({"closeDesc": "", "servers": [{"groupId": 1, "groupName": "One",
        "language": "", "servers": [{"id": 3, "ip": "127.0.0.1", "port": 9000, "name": "Local", "random": 1,
        "state": 2, "isShow": 1}]}], "gates": []})"});
    server.Set("/notice.txt", {200, "hello"});
    std::vector<int> events;
    for (const int id : {-1000, -999}) {
        nolt::GED::ED().addListener(id, engine::Action([&events, id] { events.push_back(id); }));
    }
    start(false);
    auto& config = NoltVersionConfig::Singleton();
    config.ServerListVersion = 4;
    config.ServerListUrlList = {server.Url("/servers.json")};
    config.NoticeVersion = 2;
    config.NoticeUrlList = {server.Url("/notice.txt")};
    // The installed build is current and no forced version is announced: both checks call back at once.
    versionConfigRead();
    EXPECT_EQ(callbacks, 1) << "the launcher is called back before the lists arrive";
    EXPECT_TRUE(events.empty());

    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return events.size() == 2; }));
    EXPECT_EQ(server.LastRequest("/servers.json").target, "/servers.json?4");
    EXPECT_EQ(server.LastRequest("/notice.txt").target, "/notice.txt?2");
    EXPECT_EQ(nolt::NoltServerList::Singleton().CurrentServer()->name, "Local");
    EXPECT_EQ(nolt::NoltNotice::Singleton().Content(), "hello");
}

TEST_F(NoltStartupManagerTest, UnderTheReviewMarkThereIsNoMarkQueryNoForcedUpdateAndNoStoredVersion) {
    NoltVersionConfig::SetIsUnderMark();
    start(false);
    auto& config = NoltVersionConfig::Singleton();
    config.doIPMarkCheck = true;
    config.ForceResVersion = 9;
    versionConfigRead();
    EXPECT_EQ(NoltStartupManager::Singleton().flagTotal, 1);
    EXPECT_FALSE(nolt::NoltSpecialMarker::Singleton().mCallback);
    EXPECT_EQ(callbacks, 1) << "no newer build: the app check went on by itself, and the forced update is skipped";
    EXPECT_FALSE(nolt::NoltForceFileList::Singleton().mCallback);
    EXPECT_NE(nolt::NoltLocalConfig::Singleton().LocalForceResVersion, 9);
    EXPECT_TRUE(nolt::NoltAbcManager::Singleton().GetDll()) << "container opened in mark mode";
}

TEST_F(NoltStartupManagerTest, MaintenanceStopsTheSequenceAndItsPromptQuits) {
    start(false);
    NoltVersionConfig::Singleton().MaintainDesc = "servers are down";
    NoltVersionConfig::Singleton().RepairJson = nolt::JSONNode::Parse(R"({"resVersion":99,"all":true})");
    versionConfigRead(); // no newer build: the app check goes on by itself
    auto popup = std::dynamic_pointer_cast<nolt::NoltPopupPanel>(nolt::NoltStartupTip::popupView());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_tipLabel->text(), "servers are down");
    EXPECT_FALSE(nolt::NoltForceFileList::Singleton().mCallback) << "the sequence stops";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(NoltStartupManager::kRepairKey)) << "no repair under maintenance";
    EXPECT_TRUE(popup->m_centerYes->FireClick()) << "one button: confirm quits";
    EXPECT_EQ(engine::Application::quitCount(), 1);
}

TEST_F(NoltStartupManagerTest, RepairClearsWhatItNamesAndRestartsOrGoesOn) {
    const struct {
        const char* what;
        const char* repair;
        bool forcedKept, stops;
    } cases[] = {
        {"force, go on", R"({"resVersion":5,"force":true,"restart":false})", false, false},
        {"back only, go on", R"({"resVersion":5,"back":true,"restart":false})", true, false},
        {"force, restart", R"({"resVersion":5,"force":true,"restart":true,"tip":"restart now"})", false, true},
        {"not above the local version", R"({"resVersion":0,"force":true,"restart":true})", true, false},
    };
    for (const auto& c : cases) {
        engine::World::Reset();
        ConfigureApplication({});
        callbacks = 0;
        start(false);
        const auto forcedFile = nolt::NoltPathUtil::GetForceABPath("kept.9");
        engine::File::WriteAllText(forcedFile, "x");
        NoltVersionConfig::Singleton().RepairJson = nolt::JSONNode::Parse(c.repair);
        versionConfigRead(); // no newer build: the app check goes on by itself
        EXPECT_EQ(engine::File::Exists(forcedFile), c.forcedKept) << c.what;
        EXPECT_EQ(static_cast<bool>(nolt::NoltForceFileList::Singleton().mCallback), !c.stops) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::HasKey(NoltStartupManager::kRepairKey), c.stops)
            << c.what << ": the marker survives only a restart";
        if (c.stops) {
            auto popup = std::dynamic_pointer_cast<nolt::NoltPopupPanel>(nolt::NoltStartupTip::popupView());
            ASSERT_TRUE(popup);
            EXPECT_EQ(popup->m_tipLabel->text(), "restart now");
        }
    }
}

TEST_F(NoltStartupManagerTest, TheServedVersionConfigurationSteersTheSequence) {
    nolt::test::LocalHttpServer server;
    engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
    engine::File::WriteAllText(packageFolder() / "Resources" / "LocalConfig.txt", R"({"formal": {
        "appVer": 1, "forceResVer": 0, "configTag": "release", "configUrl": "config/{0}/{1}/version.json",
        "channelUrl": {"official": [")" + server.Url("/down/") + R"(", ")" + server.Url("/cdn/") +
                                                                                      R"("]},
        "setting": {"buildId": "1001", "channelNum": "1"}}})");
    server.Set("/cdn/config/1/release/version.json",
               {200, R"({"app": 2, "forceRes": 4, "appUrl": "app.json", "maintain": "back at noon"})"});
    start(false);
    auto loading = std::dynamic_pointer_cast<nolt::NoltLoadingPannel>(nolt::NoltStartupTip::loadingView());
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->txt->text(), nolt::NoltLanguageConfig::checkForUpdate());
    auto& app = nolt::NoltApplicationUpdater::Singleton();
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return static_cast<bool>(app.mCallback); }));
    EXPECT_EQ(server.RequestCount("/down/config/1/release/version.json"), 1) << "the first base URL failed";
    EXPECT_EQ(app.mVersion, 2);
    EXPECT_EQ(app.urlList, (std::vector<std::string>{server.Url("/down/app.json"), server.Url("/cdn/app.json")}));

    declineTheNewBuild();
    auto popup = std::dynamic_pointer_cast<nolt::NoltPopupPanel>(nolt::NoltStartupTip::popupView());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_tipLabel->text(), "back at noon") << "maintenance stops the sequence";
    EXPECT_FALSE(nolt::NoltForceFileList::Singleton().mCallback);
}

TEST_F(NoltStartupManagerTest, AfterTheOldPackageCleanUpAGestureFiresItsTriggerOnce) {
    nolt::Debuger::SetWorking();
    const std::string formal = R"("formal": {"appVer": 1, "forceResVer": 0, "configTag": "release",
        "channelUrl": {"official": ["http://127.0.0.1/"]}})";
    const std::string qa = R"("qa": {"appVer": 1, "forceResVer": 0, "configTag": "qa", "cmd": "2,1"})";
    engine::File::WriteAllText(packageFolder() / "Resources" / "LocalConfig.txt", "{" + formal + "," + qa + "}");
    // The last start ran a newer build: this package is the older one.
    fs::create_directories(nolt::NoltPathUtil::GetConfigPath());
    nolt::JSON::Parse(R"({"formal": {"appVer": 2, "forceResVer": 0, "configTag": "release"}})")
        ->SaveToFile(nolt::NoltPathUtil::GetConfigPath() + nolt::NoltPathUtil::BuildInVersionConfigName);
    start(true);
    ASSERT_TRUE(nolt::NoltLocalConfig::Singleton().IsOldApp);

    // Every line the logger takes echoes to the engine log, repeats included.
    nolt::test::EngineLogCapture echoes;
    echoes.Listen({engine::LogType::Log});
    DrawGestureTwoOne();
    const auto& lines = echoes.Texts();
    const auto fired = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("you've switched to the fake configuration") != std::string::npos;
    });
    EXPECT_EQ(fired, 1) << "one gesture, one trigger";
    EXPECT_EQ(engine::PlayerPrefs::GetString(nolt::NoltLocalConfig::kSetKey), "qa");
}

} // namespace
