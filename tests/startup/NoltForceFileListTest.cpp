// test-labels: threads
#include "startup/NoltForceFileList.h"

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/EncryptFileStream.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceManager.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLoadingPannel.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltStartupTip.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/ForcedCdnTree.h"

#include <filesystem>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using nolt::NoltForceFileList;
using nolt::NoltPathUtil;
using Bytes = std::vector<std::uint8_t>;
using Fault = nolt::test::LocalHttpServer::Fault;

struct Listed {
    std::string res;
    int ver;
    std::string body;
    std::string md5 = {};
};

class NoltForceFileListTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
        nolt::NoltLocalConfig::Singleton().PacakgeForceResVersion = 2;
    }

    // Serves the files under /files/<ver>/ and the list naming them at /list/5.
    void offer(const std::vector<Listed>& files) {
        std::string list = R"({"title": "T", "tip": "size {0}", "files": [)";
        for (const auto& file : files) {
            const std::string md5 =
                file.md5.empty() ? NoltPathUtil::GetMd5(Bytes(file.body.begin(), file.body.end())) : file.md5;
            list += (list.back() == '[' ? "" : ",") + std::string(R"({"res": ")") + file.res + R"(", "md5": ")" + md5 +
                    R"(", "ver": )" + std::to_string(file.ver) + R"(, "size": )" + std::to_string(file.body.size()) +
                    "}";
            server.Set("/files/" + std::to_string(file.ver) + "/" + file.res, {200, file.body});
        }
        server.Set("/list/5", {200, list + "]}"});
    }

    void check(int localVersion = 3, int serverVersion = 5) {
        auto& force = NoltForceFileList::Singleton();
        force.Reset(serverVersion);
        force.SetUrlList({server.Url("/list/{2}")});
        force.SetDownloadUrl({server.Url("/files/{0}/")});
        force.CheckUpdate(localVersion, engine::Action([this] { ++callbacks; }));
    }

    bool settle() {
        return nolt::test::StepWhileLoading([this] { return callbacks > 0; }, 0.05f);
    }

    static Bytes stored(const std::string& key) {
        return engine::File::ReadAllBytes(NoltPathUtil::GetForceABPath(key));
    }

    nolt::test::LocalHttpServer server;
    int callbacks = 0;
};

TEST_F(NoltForceFileListTest, TheDecisionFetchesTheListOnlyWhenItMayHaveChanged) {
    struct Case {
        const char* what;
        int local, server, forceCheck;
        bool fetches;
    } cases[] = {
        {"no forced version", 3, 0, 0, false},
        {"local is older", 3, 5, 0, true},
        {"same version", 5, 5, 0, false},
        {"same version, forced check", 5, 5, 5, true},
        {"newer local, server not positive", 9, -1, -1, false},
    };
    offer({});
    for (const auto& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        callbacks = 0;
        const int before = server.RequestCount("/list/5");
        NoltForceFileList::Singleton().ForceCheckVersion = c.forceCheck;
        check(c.local, c.server);
        if (!c.fetches) {
            EXPECT_EQ(callbacks, 1) << c.what << ": the callback runs at once";
        }
        ASSERT_TRUE(settle()) << c.what;
        EXPECT_EQ(server.RequestCount("/list/5") - before, c.fetches ? 1 : 0) << c.what;
    }
    EXPECT_EQ(server.LastRequest("/list/5").target, "/list/5?5");
}

TEST_F(NoltForceFileListTest, AnUpdateWritesVerifiedFilesAndRecordsTheWholeNewTable) {
    NoltPathUtil::SetResLanguage("fr");
    offer({{"hero.9", 4, "bundle bytes of hero"},
           {"table.dbytes", 5, "dependency table"},
           {"fr/voice.9", 4, "french voice"},
           {"de/voice.9", 4, "german voice"},
           {"old.9", 2, "as shipped"}});
    check();
    ASSERT_TRUE(settle());
    EXPECT_EQ(callbacks, 1);

    const Bytes hero = stored("hero.9");
    EXPECT_NE(hero, Bytes({'b'})) << "bundles are kept in the key-prefixed form";
    nolt::EncryptFileStream plain(NoltPathUtil::GetForceABPath("hero.9"), 0);
    Bytes decoded(20);
    ASSERT_EQ(plain.Read(decoded, 0, decoded.size()), 20U);
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "bundle bytes of hero");
    const Bytes table = stored("table.dbytes");
    EXPECT_EQ(std::string(table.begin(), table.end()), "dependency table") << "other files as served";
    EXPECT_TRUE(engine::File::Exists(NoltPathUtil::GetForceABPath("fr/voice.9")));
    EXPECT_FALSE(engine::File::Exists(NoltPathUtil::GetForceABPath("de/voice.9")));
    EXPECT_EQ(server.RequestCount("/files/2/old.9"), 0) << "not newer than the package";

    const auto conf = nolt::JSONNode::LoadFromFile(NoltPathUtil::ForceFileListOutPath());
    EXPECT_EQ(conf->Count(), 3);
    EXPECT_EQ(conf->Get("table.dbytes")->Get("ver")->AsInt(), 5);
    EXPECT_EQ(nolt::NoltABManager::Singleton().GetForceFileMD5("hero.9"),
              NoltPathUtil::GetMd5(Bytes{'b', 'u', 'n', 'd', 'l', 'e', ' ', 'b', 'y', 't',
                                         'e', 's', ' ', 'o', 'f', ' ', 'h', 'e', 'r', 'o'}))
        << "the router reloaded its forced table";
    EXPECT_FALSE(engine::File::Exists(NoltPathUtil::ForceFileTmpLoadedPath()));
    EXPECT_EQ(engine::PlayerPrefs::GetString(NoltForceFileList::kLanguageKey), "fr");
    EXPECT_EQ(NoltForceFileList::Singleton().fileMap.size(), 0U) << "a finished update drops its instance";

    // Everything is now as listed: the next check selects nothing and writes nothing.
    callbacks = 0;
    check();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.RequestCount("/files/4/hero.9"), 1);
}

TEST_F(NoltForceFileListTest, CompletionStoresTheLanguageTheUpdateWasDecidedFor) {
    engine::PlayerPrefs::SetString(NoltForceFileList::kLanguageKey, "en");
    NoltPathUtil::SetResLanguage("fr");
    offer({{"hero.9", 4, "hero bytes"}, {"fr/voice.9", 4, "french voice"}, {"de/voice.9", 4, "german voice"}});
    server.Set("/files/4/hero.9", {.body = "hero bytes", .fault = Fault::Stall, .stallAt = 0});
    check(5, 5);
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return server.HeldAnswers() == 1; }, 0.05f));
    // The player picks another language while the update for French runs.
    NoltPathUtil::SetResLanguage("de");
    server.LetThrough("/files/4/hero.9", 10);
    ASSERT_TRUE(settle());
    EXPECT_EQ(engine::PlayerPrefs::GetString(NoltForceFileList::kLanguageKey), "fr");

    // The next start sees the language change and fetches the German files.
    callbacks = 0;
    check(5, 5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.RequestCount("/list/5"), 2);
    EXPECT_EQ(server.RequestCount("/files/4/de/voice.9"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(NoltForceFileList::kLanguageKey), "de");
}

TEST_F(NoltForceFileListTest, FilesAreRequestedInListOrder) {
    // A list mixes large and small files; requesting by name would bunch them.
    const std::vector<std::string> order = {"zeta.9", "alpha.9", "mid.bytes", "beta.9", "omega.9"};
    std::vector<Listed> files;
    for (const auto& res : order) {
        files.push_back({res, 4, "body of " + res});
    }
    offer(files);
    check();
    ASSERT_TRUE(settle());
    std::vector<std::string> requested;
    constexpr std::string_view kFolder = "/files/4/";
    for (const auto& line : nolt::Debuger::PendingLines()) {
        if (const auto at = line.text.find(kFolder); at != std::string::npos) {
            const auto start = at + kFolder.size();
            requested.push_back(line.text.substr(start, line.text.find('?', start) - start));
        }
    }
    EXPECT_EQ(requested, order);
}

TEST_F(NoltForceFileListTest, FilesInTheResumeRecordAreNotFetchedAndStillRecorded) {
    const std::string body = "resumed bytes";
    offer({{"a.9", 4, body}});
    auto record =
        nolt::JSONNode::Parse(R"({"a.9": ")" + NoltPathUtil::GetMd5(Bytes(body.begin(), body.end())) + R"("})");
    record->SaveToFile(NoltPathUtil::ForceFileTmpLoadedPath());
    check();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.RequestCount("/files/4/a.9"), 0);
    const auto conf = nolt::JSONNode::LoadFromFile(NoltPathUtil::ForceFileListOutPath());
    EXPECT_TRUE(conf->ContainsKey("a.9")) << "completion records what an interrupted run wrote";
    EXPECT_FALSE(engine::File::Exists(NoltPathUtil::ForceFileTmpLoadedPath()));
}

TEST_F(NoltForceFileListTest, AWrongDigestIsFetchedOnceMoreBypassingCachesThenCountsAsFailed) {
    offer({{"bad.9", 4, "served"}});
    server.Set("/files/4/bad.9", {200, "served", "application/octet-stream", {}, Fault::WrongBytes});
    check();
    auto& force = NoltForceFileList::Singleton();
    ASSERT_TRUE(nolt::test::StepWhileLoading([&force] { return force.hasFailedFile; }, 0.05f));
    EXPECT_EQ(server.RequestCount("/files/4/bad.9"), 2);
    const std::string retry = server.LastRequest("/files/4/bad.9").target;
    EXPECT_TRUE(retry.starts_with("/files/4/bad.9?" + NoltPathUtil::GetMd5(Bytes{'s', 'e', 'r', 'v', 'e', 'd'})));
    EXPECT_GT(retry.size(), std::string("/files/4/bad.9?").size() + 32) << "the retry's version carries a time";
    EXPECT_FALSE(engine::File::Exists(NoltPathUtil::GetForceABPath("bad.9"))) << "never written";

    // The watchdog restarts four times, each pass fetching twice, then asks the player.
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return server.RequestCount("/files/4/bad.9") >= 10; }, 0.5f));
    StepFrames(60, 0.5f);
    EXPECT_EQ(server.RequestCount("/files/4/bad.9"), 10);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(NoltForceFileListTest, AListedNameThatLeavesTheForcedFolderIsRefused) {
    offer({{"../escape.9", 4, "x"}, {"ok.9", 4, "fine"}});
    check();
    ASSERT_TRUE(settle());
    const auto conf = nolt::JSONNode::LoadFromFile(NoltPathUtil::ForceFileListOutPath());
    EXPECT_FALSE(conf->ContainsKey("../escape.9"));
    EXPECT_TRUE(conf->ContainsKey("ok.9"));
    EXPECT_FALSE(engine::File::Exists(NoltPathUtil::abforcepath() + "../escape.9"));
}

TEST_F(NoltForceFileListTest, ATreeOfFortyFilesBuiltByThePackToolIsFetchedWhole) {
    const auto files = dataFolder() / "forced-src";
    std::filesystem::create_directories(files);
    for (int i = 0; i < 40; ++i) {
        engine::File::WriteAllText(files / ("f" + std::to_string(i) + (i % 2 ? ".9" : ".bbytes")),
                                   std::string(1000 + i * 37, static_cast<char>('a' + i % 26)));
    }
    const auto root = dataFolder() / "cdn";
    const auto listed = nolt::pack::ForcedCdnTree::Write(files, root, "ch", "tag", 5);
    ASSERT_EQ(listed.size(), 40U);
    server.ServeFolder(root);
    auto& force = NoltForceFileList::Singleton();
    force.Reset(5);
    force.SetUrlList({server.Url("/config/ch/tag/forceList_{2}.json")});
    force.SetDownloadUrl({server.Url("/force/{0}/")});
    force.CheckUpdate(3, engine::Action([this] { ++callbacks; }));
    ASSERT_TRUE(settle());
    const auto conf = nolt::JSONNode::LoadFromFile(NoltPathUtil::ForceFileListOutPath());
    for (const auto& file : listed) {
        EXPECT_EQ(conf->Get(file.res)->Get("md5")->Value(), file.md5) << file.res;
        EXPECT_TRUE(engine::File::Exists(NoltPathUtil::GetForceABPath(file.res))) << file.res;
    }
}

TEST_F(NoltForceFileListTest, OverMobileDataThePlayerIsAskedWithTheSizeFirst) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    offer({{"a.9", 4, std::string(3 * 1024 + 5, 'a')}, {"b.9", 4, std::string(2 * 1024, 'b')}});
    check();
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return server.RequestCount("/list/5") == 1; }, 0.05f));
    StepFrames(20, 0.1f);
    const auto lines = nolt::Debuger::PendingLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) { return line.text == "size {0},5"; }))
        << "the prompt names the size in KB";
    EXPECT_EQ(server.RequestCount("/files/4/a.9"), 0) << "nothing is fetched before the player agrees";
    EXPECT_EQ(callbacks, 0);
}

TEST_F(NoltForceFileListTest, TheLoadingBarAndSizeMoveWhileABodyArrives) {
    UseSamplePackage();
    SpeakEnglish();
    nolt::NoltLanguageConfig::updatingResParam() = "res {0}|{1}|{2}";
    const auto loading = nolt::NoltLoadingPannel::CreateInstance();
    nolt::NoltStartupTip::SetView(nullptr, loading, nullptr);
    const std::string body(2 * 1024 * 1024, 'z');
    offer({{"big.9", 4, body}});
    server.Set("/files/4/big.9", {200, body, "application/octet-stream", {}, Fault::Stall, body.size() / 2});
    check();
    ASSERT_TRUE(nolt::test::StepWhileLoading([&loading] { return loading->loadingProgress->value() > 10; }, 0.05f));
    EXPECT_LT(loading->loadingProgress->value(), 100) << "half of the body is there";
    EXPECT_TRUE(loading->txt->text().ends_with("|2|M")) << loading->txt->text();
    server.LetThrough("/files/4/big.9", body.size());
    ASSERT_TRUE(settle());
}

TEST_F(NoltForceFileListTest, OnceTheLastFileIsInTheBarAndTheSizeShowTheWhole) {
    UseSamplePackage();
    nolt::NoltLanguageConfig::LoadLanguage();
    nolt::NoltLanguageConfig::updatingResParam() = "res {0}|{1}|{2}";
    const auto loading = nolt::NoltLoadingPannel::CreateInstance();
    nolt::NoltStartupTip::SetView(nullptr, loading, nullptr);
    // Files that arrive in the same frames: some are still being checked when the last arrives.
    std::vector<Listed> files;
    for (int i = 0; i < 20; ++i) {
        files.push_back({"f" + std::to_string(i) + ".9", 4, std::string(1000, static_cast<char>('a' + i))});
    }
    offer(files);
    check();
    ASSERT_TRUE(settle());
    EXPECT_EQ(loading->loadingProgress->value(), 100);
    EXPECT_NE(loading->txt->text().find("19.53[/color]|19.53125|K"), std::string::npos) << loading->txt->text();
}

} // namespace
