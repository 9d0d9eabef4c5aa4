#include "startup/NoltLocalConfig.h"

#include "engine/app/Input.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/JSON.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltChannelManager.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using nolt::NoltLocalConfig;

std::string set(int appVer, int forceResVer, const std::string& tag, const std::string& extra = "") {
    return R"({"appVer":)" + std::to_string(appVer) + R"(,"forceResVer":)" + std::to_string(forceResVer) +
           R"(,"fullPackage":false,"configTag":")" + tag + R"(","configUrl":"cfg/{0}/{1}.json","cmd":")" + tag +
           R"(-cmd")" + extra + "}";
}

std::string document(const std::string& formal, const std::string& more = "") {
    return R"({"formal":)" + formal + more + "}";
}

const std::string kChannelUrls = R"(,"channelUrl":{"official":["http://a/","http://b/"]},)"
                                 R"("setting":{"buildId":"77","channelNum":"3"})";

class NoltLocalConfigTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        readChannel();
    }
    void readChannel() {
        engine::File::WriteAllText(packageFolder() / "Resources" / "channel.txt",
                                   R"({"current":"official","official":"1001"})");
        nolt::NoltChannelManager::Init();
    }
    // A new installation: nothing in memory, nothing in the data folder.
    void freshInstall() {
        engine::World::Reset();
        ConfigureApplication({});
        fs::remove_all(dataFolder());
        fs::create_directories(dataFolder());
        readChannel();
    }
    void package(const std::string& text) {
        engine::File::WriteAllText(packageFolder() / "Resources" / "LocalConfig.txt", text);
    }
    static void cache(const std::string& text) {
        fs::create_directories(nolt::NoltPathUtil::GetConfigPath());
        nolt::JSON::Parse(text)->SaveToFile(cachePath());
    }
    static std::string cachePath() {
        return nolt::NoltPathUtil::GetConfigPath() + nolt::NoltPathUtil::BuildInVersionConfigName;
    }
    static NoltLocalConfig& init() {
        NoltLocalConfig::Singleton().Init();
        return NoltLocalConfig::Singleton();
    }
    static int cachedForceResVer(std::string_view setName = "formal") {
        return nolt::JSONNode::LoadFromFile(cachePath())[setName]["forceResVer"]->AsInt();
    }
};

TEST_F(NoltLocalConfigTest, FirstStartUsesThePackagedSet) {
    package(document(set(3, 10, "release", kChannelUrls)));
    const auto& config = init();
    EXPECT_FALSE(config.IsNewApp);
    EXPECT_FALSE(config.IsOldApp);
    EXPECT_FALSE(config.IsFake);
    EXPECT_EQ(config.LocalAppVersion, 3);
    EXPECT_EQ(config.LocalForceResVersion, 10);
    EXPECT_EQ(config.PacakgeForceResVersion, 10);
    EXPECT_FALSE(config.FullPackage);
    EXPECT_FALSE(nolt::NoltABManager::IsFullPackage()) << "handed to the bundle router";
    EXPECT_EQ(config.ConfigTag, "release");
    EXPECT_EQ(config.ConfigUrlList,
              (std::vector<std::string>{"http://a/cfg/{0}/{1}.json", "http://b/cfg/{0}/{1}.json"}));
    EXPECT_EQ(config.GetSetting("buildId"), "77");
    EXPECT_EQ(config.GetSetting("absent"), "");
    EXPECT_EQ(config.cachePath, cachePath());
    EXPECT_TRUE(fs::is_directory(nolt::NoltPathUtil::GetConfigPath()));
    EXPECT_FALSE(fs::exists(cachePath())) << "reading writes no cached copy";
}

TEST_F(NoltLocalConfigTest, ChoosesBetweenThePackagedAndTheCachedSet) {
    const struct {
        const char* name;
        std::string cachedSet;
        int packageApp, packageForce;
        const char* tag;
        bool isNew, isOld;
        int localForce;
    } cases[] = {
        {"same app, cache ahead", set(4, 12, "cached"), 4, 10, "cached", false, false, 12},
        {"same app, equal versions", set(4, 10, "cached"), 4, 10, "cached", false, false, 10},
        {"same app, package ahead", set(4, 10, "cached"), 4, 12, "package", true, false, 12},
        {"older package", set(6, 30, "cached"), 5, 1, "package", false, true, 1},
        {"newer package", set(5, 30, "cached"), 6, 1, "package", true, false, 1},
        {"cached set without appVer", R"({"forceResVer":40,"configTag":"cached"})", 4, 1, "package", false, false, 1},
    };
    for (const auto& c : cases) {
        freshInstall();
        package(document(set(c.packageApp, c.packageForce, "package", kChannelUrls)));
        cache(document(c.cachedSet));
        const auto& config = init();
        EXPECT_EQ(config.ConfigTag, c.tag) << c.name;
        EXPECT_EQ(config.IsNewApp, c.isNew) << c.name;
        EXPECT_EQ(config.IsOldApp, c.isOld) << c.name;
        EXPECT_EQ(config.LocalForceResVersion, c.localForce) << c.name;
        EXPECT_EQ(config.PacakgeForceResVersion, c.packageForce) << c.name;
        EXPECT_EQ(config.GetSetting("channelNum"), "3") << c.name << ": build settings always come from the package";
    }
}

TEST_F(NoltLocalConfigTest, ASecondInitAfterTheOldCopyIsGoneKeepsTheOldAppMark) {
    package(document(set(5, 1, "package")));
    cache(document(set(6, 9, "cached")));
    EXPECT_TRUE(init().IsOldApp);
    fs::remove(cachePath());
    const auto& config = init();
    EXPECT_TRUE(config.IsOldApp);
    EXPECT_EQ(config.ConfigTag, "package");
}

TEST_F(NoltLocalConfigTest, AnUnreadableCachedCopyIsLoggedAndThePackageIsUsed) {
    package(document(set(4, 10, "package")));
    fs::create_directories(nolt::NoltPathUtil::GetConfigPath());
    engine::File::WriteAllText(cachePath(), std::string_view("\x02\x05\x00\x00\x00\x63", 6));
    const auto& config = init();
    EXPECT_EQ(config.ConfigTag, "package");
    EXPECT_TRUE(Logged("LocalConfig.json"));
}

TEST_F(NoltLocalConfigTest, UrlListsFollowTheChannelsBaseUrls) {
    package(document(set(1, 0, "p", kChannelUrls)));
    auto& config = init();
    std::vector<std::string> list{"stale"};
    config.MakeUrlList("https://elsewhere/cfg.json", list);
    EXPECT_EQ(list, std::vector<std::string>{"https://elsewhere/cfg.json"});
    config.MakeUrlList("notice.json", list);
    EXPECT_EQ(list, (std::vector<std::string>{"http://a/notice.json", "http://b/notice.json"}));
    EXPECT_EQ(config.GetChannelUrl(1), "http://b/");
    EXPECT_EQ(config.GetChannelUrl(2), "http://a/");
    EXPECT_EQ(config.GetChannelUrl(-1), "http://a/");

    package(document(set(1, 0, "p", R"(,"channelUrl":{"other":["http://c/"]})")));
    init();
    EXPECT_TRUE(config.ConfigUrlList.empty()) << "no base URL for this channel";
    config.MakeUrlList("https://elsewhere/cfg.json", list);
    EXPECT_TRUE(list.empty()) << "not even an absolute suffix without a base URL";
    EXPECT_EQ(config.GetChannelUrl(0), "");
}

TEST_F(NoltLocalConfigTest, SaveToLocalOnlyEverRaisesTheStoredVersion) {
    package(document(set(2, 5, "package", kChannelUrls)));
    auto& config = init();
    config.SaveToLocal(5);
    EXPECT_FALSE(fs::exists(cachePath())) << "an equal version writes nothing";
    EXPECT_EQ(config.GetSetting("absent"), "");
    config.SaveToLocal(8);
    EXPECT_EQ(cachedForceResVer(), 8);
    EXPECT_FALSE(nolt::JSONNode::LoadFromFile(cachePath())["formal"]["setting"]->ContainsKey("absent"))
        << "reading a missing setting stores nothing";
    EXPECT_EQ(config.LocalForceResVersion, 8);

    const auto written = engine::File::ReadAllBytes(cachePath());
    EXPECT_NE(written.front(), '{') << "the cached copy is in the binary form";
    config.SaveToLocal(6);
    EXPECT_EQ(engine::File::ReadAllBytes(cachePath()), written) << "a lower version writes nothing";
    EXPECT_EQ(config.LocalForceResVersion, 8);

    init();
    EXPECT_EQ(config.ConfigTag, "package") << "the cached copy of the same app is used";
    EXPECT_EQ(config.LocalForceResVersion, 8);
    EXPECT_EQ(config.ConfigUrlList.size(), 2u) << "the cached copy carries the channel URLs";
}

TEST_F(NoltLocalConfigTest, AFailedWriteShowsTheWriteErrorTipAndTheVersionStaysRaisedInMemory) {
    package(document(set(2, 5, "package")));
    auto& config = init();
    fs::create_directories(fs::path(cachePath()) / "blocker");
    config.SaveToLocal(9);
    EXPECT_TRUE(Logged("there was an error writing to disk LocalConfig"));
    // Without a pop-up view the write-error tip reaches the log, named after its caller.
    EXPECT_TRUE(Logged("NoltLocalConfig,"));
    EXPECT_EQ(config.LocalForceResVersion, 9);
}

TEST_F(NoltLocalConfigTest, AStoredFakeSetIsUsedAndTheGestureSwitchesSetsForTheNextStart) {
    nolt::Debuger::SetWorking();
    package(document(set(1, 0, "release", kChannelUrls), std::string(",") + R"("qa":)" + set(1, 3, "qa")));
    engine::PlayerPrefs::SetString(NoltLocalConfig::kSetKey, "qa");
    auto& config = init();
    EXPECT_TRUE(config.IsFake);
    EXPECT_EQ(config.ConfigTag, "qa");
    EXPECT_EQ(config.LocalForceResVersion, 3);
    EXPECT_EQ(config.ConfigUrlList.size(), 2u) << "a fake set uses the formal set's channel URLs";
    EXPECT_TRUE(Logged("You've discovered a big secret about the current fake configuration,qa"));

    const fs::path tag = dataFolder() / "fake.tag";
    config.onFakeTriggerd("release-cmd");
    EXPECT_FALSE(config.IsFake);
    EXPECT_FALSE(fs::exists(tag));
    EXPECT_EQ(engine::PlayerPrefs::GetString(NoltLocalConfig::kSetKey), "formal");
    EXPECT_EQ(config.ConfigTag, "qa") << "the running start keeps its set";

    config.onFakeTriggerd("qa-cmd");
    EXPECT_TRUE(config.IsFake);
    EXPECT_EQ(engine::File::ReadAllText(tag), "1");
    config.onFakeTriggerd("unknown");
    EXPECT_TRUE(config.IsFake);
    engine::World::Reset();
    ConfigureApplication({});
    EXPECT_EQ(engine::PlayerPrefs::GetString(NoltLocalConfig::kSetKey), "qa") << "the choice was saved at once";
}

TEST_F(NoltLocalConfigTest, ASetsCmdIsAConsoleGestureThatSelectsItForTheNextStart) {
    const std::string qa = R"("qa":{"appVer":1,"forceResVer":3,"configTag":"qa","cmd":"2,1"})";
    package(document(set(1, 0, "release", kChannelUrls), "," + qa));
    auto& config = init();
    ASSERT_FALSE(config.IsFake);
    DrawGestureTwoOne();
    EXPECT_TRUE(config.IsFake);
    EXPECT_TRUE(fs::exists(dataFolder() / "fake.tag"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(NoltLocalConfig::kSetKey), "qa");
}

TEST_F(NoltLocalConfigTest, AStoredSetThatThePackageLacksFallsBackToFormal) {
    package(document(set(1, 0, "release", kChannelUrls)));
    cache(document(set(1, 0, "release"), std::string(",") + R"("gone":)" + set(1, 0, "gone")));
    engine::PlayerPrefs::SetString(NoltLocalConfig::kSetKey, "gone");
    const auto& config = init();
    EXPECT_FALSE(config.IsFake);
    EXPECT_EQ(config.ConfigTag, "release");
    EXPECT_TRUE(Logged("the stored configuration set is not in the package"));
}

} // namespace
