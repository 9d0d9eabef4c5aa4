// test-labels: threads
#include "resources/NoltABManager.h"

#include "engine/android/AndroidSide.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNumber.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/EncryptFileWriter.h"
#include "resources/NoltABDownLoader.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/ContainerBuilder.h"
#include "tools/nolt-pack/ObbBuilder.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace {

using nolt::NoltABManager;
using nolt::NoltPathUtil;
using nolt::ResPriority;
using Bytes = std::vector<std::uint8_t>;
using Bundle = std::shared_ptr<engine::AssetBundle>;

// Checks which source the bundle router picks (update folder, forced set, build-in container,
// expansion file or download) and how it keeps its local and server version lists. Each bundle
// carries a text naming the place it was written for, and load returns that text, so a test can
// tell the sources apart. putUpdate fills the update folder, while offer serves a file and
// announces its version to both the downloader and the router. The version lists decide whether
// the server is asked, and a finished download moves its entry from the server list to the local
// one.
Bytes bundleOf(const std::string& name, const std::string& where) {
    return nolt::pack::BundleBuilder(name).AddText("from", where).Build();
}

class NoltABManagerTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        startGame();
    }
    // A process start on the folders of this test.
    void restart() {
        // The world is rebuilt but the data folder stays, so the version lists a test sees after
        // this come from disk.
        engine::World::Reset();
        ConfigureApplication({});
        startGame();
    }
    void startGame() {
        engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
        nolt::Debuger::SetWorking();
        NoltPathUtil::InitPath();
        // One encrypted container file holds base.9 and both.9. Tests rely on these two names
        // being build-in and on the others being absent from it.
        nolt::pack::ContainerBuilder container({"", true, true, false, {}});
        for (const char* name : {"base.9", "both.9"}) {
            container.Add(name, bundleOf(name, "container"));
        }
        (void)container.Write(packageFolder() / "StreamingAssets");
        // Set on every start because one test turns it on, and a full package would keep the later
        // tests from downloading.
        NoltABManager::SetFullPackage(false);
        auto& downloader = nolt::NoltABDownLoader::Singleton();
        downloader.SetDownLoadServers({server.Url("/res/{0}/")});
        downloader.SetDownloadEnable(true);
    }
    static NoltABManager& router() { return NoltABManager::Singleton(); }

    // A copy in the background folder, written as the downloader writes it.
    static void putUpdate(const std::string& name, const std::string& where) {
        nolt::EncryptFileWriter::Write(NoltPathUtil::GetBackABPath(name), bundleOf(name, where));
    }
    // The server's copy of a file at a version (in a language folder when given), listed for the
    // downloader.
    void offer(const std::string& name, int version, const std::string& folder = "") {
        const std::string key = folder.empty() ? name : folder + "/" + name;
        const Bytes bytes = bundleOf(name, folder.empty() ? "server" : "server " + folder);
        server.Set("/res/" + std::to_string(version) + "/" + key, {200, std::string(bytes.begin(), bytes.end())});
        // The two lists have to agree: this entry tells the downloader what to fetch and how to
        // check it, the version given to the router below tells it that there is something to
        // fetch.
        nolt::NoltABDownLoader::Singleton().AddFile(
            {folder, name, version, 0, static_cast<int>(bytes.size()), NoltPathUtil::GetMd5(bytes)});
        router().SetServerVersion(name, folder, version);
    }
    // Where the bundle came from ("container", "update", "server", "none"), with the name the
    // callback reported.
    std::string load(const std::string& name, ResPriority priority = ResPriority::Async) {
        std::string result;
        router().LoadAB(
            name,
            [&result](const std::string& reported, const Bundle& bundle) {
                const auto from = bundle ? bundle->LoadAsset<engine::TextAsset>("from") : nullptr;
                // A failed load gives "name:none", which is not empty, so the wait below ends on
                // failure as well as on success. The text is copied here, before the bundle is
                // unloaded.
                result = reported + ":" + (from ? std::string(from->text()) : "none");
                if (bundle) {
                    bundle->Unload(true);
                }
            },
            priority);
        EXPECT_TRUE(nolt::test::StepWhileLoading([&] { return !result.empty(); })) << name;
        return result;
    }
    // Replaces the whole local list with this single name. The tests call it before their first
    // use of router(), so that the version is already on disk when the router needs its lists.
    static void setLocal(const std::string& name, int version) {
        auto object = std::make_shared<nolt::JSONClass>();
        object->Add(name, std::make_shared<nolt::JSONNumber>(version));
        object->SaveToFile(NoltPathUtil::BackLocalConfigPath());
    }

    nolt::test::LocalHttpServer server;
};

TEST_F(NoltABManagerTest, LocalSourcesWhenTheServerHasNothingNewer) {
    setLocal("upd.9", 5);
    putUpdate("upd.9", "update");
    putUpdate("both.9", "update");
    // Local 5 against server 5 is not newer, so the update copy serves and the request count stays
    // 0.
    offer("upd.9", 5);
    EXPECT_EQ(load("base"), "base:container");
    EXPECT_EQ(load("upd"), "upd:update") << "same version on the server";
    EXPECT_EQ(load("both"), "both:update") << "the update folder wins over the container";
    EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(NoltABManagerTest, ANewerServerVersionIsDownloadedAndReachesTheRequestedName) {
    setLocal("upd.9", 5);
    putUpdate("upd.9", "update");
    offer("upd.9", 6);
    EXPECT_EQ(load("upd"), "upd:server") << "a name asked without .9 still hears of the download";
    // The download moves the entry over: the local version goes from 5 to 6, and the server list
    // answers -1, its value for a name it does not hold. That is why the second load makes no
    // further request.
    EXPECT_EQ(router().GetLocalVersion("upd.9", ""), 6);
    EXPECT_EQ(router().GetServerVersion("upd.9", ""), -1);
    EXPECT_EQ(load("upd"), "upd:server") << "the downloaded copy serves the next load";
    EXPECT_EQ(server.TotalRequests(), 1);
}

TEST_F(NoltABManagerTest, ForcedAndBuildInFilesAndFullPackagesAreNeverDownloadedOnDemand) {
    // Server version 9 has no local version against it, which would normally mean a download.
    // Being in the container is enough to prevent it.
    offer("base.9", 9);
    EXPECT_EQ(load("base"), "base:container") << "a build-in container file";

    auto forced = std::make_shared<nolt::JSONClass>();
    auto entry = std::make_shared<nolt::JSONClass>();
    entry->Add("ver", std::make_shared<nolt::JSONNumber>(3));
    entry->Add("md5", "ABC");
    forced->Add("frc.9", entry);
    forced->SaveToFile(NoltPathUtil::ForceFileListOutPath());
    // Has to follow SaveToFile, since it makes the router take up the list just written. From then
    // on frc.9 counts as forced, and server version 9 against the forced 3 starts no download.
    router().UpdateForceFile();
    putUpdate("frc.9", "update");
    offer("frc.9", 9);
    EXPECT_EQ(load("frc"), "frc:update") << "a file of the forced set";

    putUpdate("other.9", "update");
    offer("other.9", 9);
    NoltABManager::SetFullPackage(true);
    EXPECT_EQ(load("other"), "other:update") << "a full-package build";
    EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(NoltABManagerTest, SyncWithANewerServerVersionDeliversTheLocalCopyAtOnceAndStillDownloads) {
    putUpdate("upd.9", "update");
    // No local version is set, so 6 is newer than the -1 of an unlisted name and a download is
    // due, although the update folder already holds a copy.
    offer("upd.9", 6);
    std::string result;
    router().LoadAB(
        "upd",
        [&result](const std::string&, const Bundle& bundle) {
            result = bundle ? std::string(bundle->LoadAsset<engine::TextAsset>("from")->text()) : "none";
            if (bundle) {
                bundle->Unload(true);
            }
        },
        ResPriority::Sync);
    EXPECT_EQ(result, "update") << "delivered inside the call";
    // The Sync call does not wait for the download, so the test has to, before the request count
    // and the next load mean anything.
    ASSERT_TRUE(nolt::test::StepWhileLoading([] { return nolt::NoltABDownLoader::Singleton().IsFree(); }));
    EXPECT_EQ(server.TotalRequests(), 1);
    EXPECT_EQ(load("upd"), "upd:server");
}

TEST_F(NoltABManagerTest, AnUnreadableUpdateFileFallsBackToADownload) {
    engine::File::WriteAllBytes(NoltPathUtil::GetBackABPath("bad.9"), Bytes{1, 2, 3});
    // Local and server both say 2, so the versions alone call for no download. It happens because
    // the three bytes cannot be opened as a bundle.
    setLocal("bad.9", 2);
    offer("bad.9", 2);
    EXPECT_EQ(load("bad.9"), "bad.9:server");
    EXPECT_EQ(load("nowhere"), "nowhere:none") << "no source at all";
}

// Where a bundle comes from, by what the device holds, what the lists say and how urgent the
// request is. Each row uses its own name.
TEST_F(NoltABManagerTest, TheSourceOfABundleFollowsOneOrder) {
    // One situation and its expected result. An empty local or server version means the name is
    // missing from that list, an empty expansion means the expansion file does not hold it.
    // downloads counts requests that reach the server, so the 404 of s2 counts as 1.
    struct Row {
        const char* name;
        std::optional<int> local;
        std::optional<int> server;
        // "update", "broken" (an unreadable update file), "container" (the build-in container
        // holds it) or "" (nothing)
        const char* onDevice;
        std::optional<int> expansion; // the version the expansion file holds
        bool serverAnswers;
        ResPriority priority;
        const char* from;
        int downloads;
    };
    // Two pairs show the version rule for the expansion file. For e2 the local version is 2 and
    // the expansion holds 2, so it replaces the broken file; for e3 local 3 is above 2, so the
    // server is asked. For e4 the server's 3 is found in the expansion; for e5 it holds just 2,
    // and the download runs.
    const Row rows[] = {
        {"s1", {}, 3, "", {}, true, ResPriority::Async, "server", 1},
        {"s2", 2, 3, "update", {}, false, ResPriority::Async, "none", 1}, // a failed download serves no old copy
        {"s3", {}, 3, "", {}, true, ResPriority::Sync, "none", 1},        // at once, and the download still runs
        {"s4", 2, 3, "update", {}, true, ResPriority::Frame, "server", 1},
        {"s5", 3, 3, "update", {}, true, ResPriority::Slow, "update", 0},
        {"m1", 2, 2, "broken", {}, true, ResPriority::Sync, "none", 0}, // Sync never waits for a download
        {"m2", 2, 2, "broken", {}, true, ResPriority::Async, "server", 1},
        {"m3", {}, {}, "broken", {}, true, ResPriority::Async, "none", 0}, // not listed: refused at once
        // The update folders and the build-in container come before the expansion file...
        {"e1", 2, 2, "update", 2, true, ResPriority::Async, "update", 0},
        {"base", {}, {}, "container", 2, true, ResPriority::Async, "container", 0},
        // ...which serves at the local version or newer when they fail, before a download.
        {"e2", 2, 2, "broken", 2, true, ResPriority::Async, "expansion", 0},
        {"e3", 3, 3, "broken", 2, true, ResPriority::Async, "server", 1},
        // A newer server version comes from the expansion file when it holds that version.
        {"e4", 2, 3, "update", 3, true, ResPriority::Async, "expansion", 0},
        {"e5", 2, 3, "update", 2, true, ResPriority::Async, "server", 1},
    };
    auto& device = engine::AndroidSide::settings();
    device.externalStorageDirectory = (dataFolder() / "sdcard").string();
    // Has to match the 7 in the name of the expansion file below, as the path is built from the
    // version code.
    device.versionCode = 7;
    nolt::pack::ObbBuilder expansion;
    for (const auto& row : rows) {
        // All rows share one expansion file, so it is built and written in full before the first
        // row is loaded.
        if (row.expansion) {
            const std::string name = std::string(row.name) + ".9";
            expansion.Add(name, *row.expansion, bundleOf(name, "expansion"));
        }
    }
    const auto expansionPath = dataFolder() / "sdcard/Android/obb/com.nolt.game/main.7.com.nolt.game.obb";
    std::filesystem::create_directories(expansionPath.parent_path());
    engine::File::WriteAllBytes(expansionPath, expansion.Build());
    for (const auto& row : rows) {
        const std::string name = std::string(row.name) + ".9";
        if (row.local) {
            // Gives the name a local version by listing it as the server's and then moving it
            // over. This has to come before offer, or the move would take the offered version
            // along: for e4 the result is local 2 and then server 3.
            router().SetServerVersion(name, "", *row.local);
            router().RemoveServerToLocal(name);
        }
        if (row.server) {
            offer(name, *row.server);
            if (!row.serverAnswers) {
                // Replaces the body that offer has just served, while the entries in both version
                // lists stay. The router therefore still expects a newer file and the download
                // fails.
                server.Set("/res/" + std::to_string(*row.server) + "/" + name, {404, ""});
            }
        }
        // A container row writes nothing here: its name is base, which startGame has already
        // packed.
        if (std::string_view(row.onDevice) == "update") {
            putUpdate(name, "update");
        } else if (std::string_view(row.onDevice) == "broken") {
            engine::File::WriteAllBytes(NoltPathUtil::GetBackABPath(name), Bytes{1, 2, 3});
        }
        const int before = server.TotalRequests();
        EXPECT_EQ(load(row.name, row.priority), std::string(row.name) + ":" + row.from) << row.name;
        // A Sync row such as s3 gets its answer while the download still runs. Waiting here counts
        // that request for its own row and not for the next one.
        ASSERT_TRUE(nolt::test::StepWhileLoading([] { return nolt::NoltABDownLoader::Singleton().IsFree(); }));
        EXPECT_EQ(server.TotalRequests() - before, row.downloads) << row.name;
    }
}

TEST_F(NoltABManagerTest, ANameListedBareAndUnderTheLanguageFolderIsTwoFilesEachForItsLanguage) {
    NoltPathUtil::SetResLanguage("fr");
    auto& variants = nolt::NoltResDepManager::Singleton();
    variants.languageList = {"fr"};
    // Marks hero as having a variant in the current language. The bare file is offered at version
    // 6 and the French one at 7, so versions and texts both tell them apart.
    variants.lanaugeConfMap["hero"] = true;
    offer("hero.9", 6);
    offer("hero.9", 7, "fr");
    EXPECT_EQ(load("hero"), "hero:server fr") << "the language's variant";
    EXPECT_EQ(router().GetLocalVersion("hero.9", "fr"), 7);
    EXPECT_EQ(router().GetServerVersion("hero.9", ""), 6) << "the bare file is still to come";
    // Spelled with .9 the name is taken as it stands and the language variant is not looked up, so
    // the bare file is downloaded now.
    EXPECT_EQ(load("hero.9"), "hero.9:server") << "the bare name as listed";

    variants.lanaugeConfMap.erase("hero");
    EXPECT_EQ(load("hero"), "hero:server") << "without a variant the bare file serves";
    variants.lanaugeConfMap["hero"] = true;
    EXPECT_EQ(load("hero"), "hero:server fr") << "the variant was not overwritten";
    // Four loads made one request for each file. The last two were served from stored copies,
    // which can only work if the two files are kept apart on disk.
    EXPECT_EQ(server.RequestCount("/res/7/fr/hero.9"), 1);
    EXPECT_EQ(server.RequestCount("/res/6/hero.9"), 1);
}

TEST_F(NoltABManagerTest, EveryRequesterOfADownloadIsCalledOnceEachEvenWhenOneThrows) {
    offer("dl.9", 4);
    std::vector<std::string> heard;
    const auto hear = [&heard](const std::string& name, const Bundle& bundle) {
        heard.push_back(name + ":" + (bundle ? "bundle" : "none"));
    };
    // This requester throws after it was recorded, and it comes first, so an exception that got
    // out would keep the second one from being called.
    router().LoadAB(
        "dl",
        [&](const std::string& name, const Bundle& bundle) {
            hear(name, bundle);
            throw std::runtime_error("a requester that throws");
        },
        ResPriority::Async);
    router().LoadAB("dl.9", hear, ResPriority::Frame);
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return heard.size() == 2; }));
    // Each requester hears the name in its own spelling although both share one download.
    EXPECT_EQ(heard, (std::vector<std::string>{"dl:bundle", "dl.9:bundle"}));
    EXPECT_EQ(server.TotalRequests(), 1) << "one download for both spellings";
}

TEST_F(NoltABManagerTest, VersionListsSurviveARestartAndDamagedListsReadAsEmpty) {
    router().SetServerVersion("a.9", "", 4);
    router().SetServerVersion("b.9", "en", 7);
    router().SetServerVersion("Mixed.9", "", 2);
    // The lookup turns the name into mixed.9, which the list does not hold, so the entry stays
    // with the server versions.
    router().RemoveServerToLocal("Mixed.9");
    EXPECT_EQ(router().GetServerVersion("Mixed.9", ""), 2) << "looked up in lower case, so not found";
    // Becomes a.9 through lower case and the added suffix, so version 4 moves to the local list.
    router().RemoveServerToLocal("A");
    router().SaveVersionToDisk();
    // Of three names set, a.9 has moved away, so the saved server list is complete when it holds
    // 2: b.9 and Mixed.9. The local version is read from the router, the count from the file.
    ASSERT_TRUE(nolt::test::StepWhileLoading([] {
        return engine::File::Exists(NoltPathUtil::BackServerConfigPath()) &&
               NoltABManager::Singleton().GetLocalVersion("a.9", "") == 4 &&
               nolt::JSONNode::LoadFromFile(NoltPathUtil::BackServerConfigPath())->Count() == 2;
    }));
    restart();
    EXPECT_EQ(router().GetLocalVersion("a.9", ""), 4);
    EXPECT_EQ(router().GetServerVersion("b.9", "en"), 7);

    // A crash that left half a list behind: that list reads as empty, the other one stays.
    engine::File::WriteAllBytes(NoltPathUtil::BackServerConfigPath(), Bytes{2, 9, 9});
    restart();
    EXPECT_EQ(router().GetLocalVersion("a.9", ""), 4);
    EXPECT_EQ(router().GetServerVersion("b.9", "en"), -1);
}

TEST_F(NoltABManagerTest, SavesWaitThirtySecondsWhileTheDownloaderIsBusy) {
    // The stalled answer keeps the downloader busy for the whole test, which is the condition for
    // saves to be held back.
    server.Set("/res/1/slow.9", {200, "x", "application/octet-stream", std::chrono::milliseconds(0),
                                 nolt::test::LocalHttpServer::Fault::Stall, 0});
    nolt::NoltABDownLoader::Singleton().AddFile({"", "slow.9", 1, 0, 1, ""});
    nolt::NoltABDownLoader::Singleton().Load("slow", nullptr, nullptr, false);
    // Reads the list from disk and not from the router, since the question is when a change gets
    // saved. The file is missing until the first save, hence the check for it.
    const auto listed = [](const std::string& name) {
        return engine::File::Exists(NoltPathUtil::BackLocalConfigPath()) &&
               nolt::JSONNode::LoadFromFile(NoltPathUtil::BackLocalConfigPath())->ContainsKey(name);
    };
    for (const char* name : {"a.9", "b.9", "c.9"}) {
        router().SetServerVersion(name, "", 1);
    }
    router().RemoveServerToLocal("a.9");
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return listed("a.9"); })) << "the first save goes out at once";
    // Falls within thirty seconds of the first save, so the change is held in memory.
    router().RemoveServerToLocal("b.9");
    // 31 seconds pass the limit of 30. The change to c.9 then brings a save, and b.9 goes out in
    // the same file.
    clock().Advance(31.0);
    router().RemoveServerToLocal("c.9");
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return listed("c.9"); }));
    EXPECT_TRUE(listed("b.9")) << "a held change goes out with the next save";
    server.LetThrough("/res/1/slow.9", 1);
}

TEST_F(NoltABManagerTest, AFailedListWriteRemovesBothListsAndLogsWhy) {
    router().SetServerVersion("a.9", "", 1);
    router().SaveVersionToDisk();
    ASSERT_TRUE(
        nolt::test::StepWhileLoading([] { return engine::File::Exists(NoltPathUtil::BackServerConfigPath()); }));
    std::filesystem::remove(NoltPathUtil::BackLocalConfigPath());
    // A folder with something in it now stands where the list file belongs, so the next write of
    // the local list has to fail.
    std::filesystem::create_directories(NoltPathUtil::BackLocalConfigPath() + "/blocked");
    router().SetServerVersion("b.9", "", 1);
    router().SaveVersionToDisk();
    const std::string errLog = NoltPathUtil::BackLocalConfigPath() + "_errLog";
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return engine::File::Exists(errLog); }));
    // Finishes the outstanding list work before the files are checked. The server list has to be
    // gone too, although nothing blocked its own path.
    router().FlushBeforeClear();
    EXPECT_FALSE(engine::File::Exists(NoltPathUtil::BackServerConfigPath()));
    std::ifstream in(errLog);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The message says that writing the bundle list failed and that it was deleted to be
    // downloaded again; the reason follows after "Message:".
    EXPECT_NE(text.find("ab列表写入失败，已删除重新下载\nMessage:"), std::string::npos) << text;
}

TEST_F(NoltABManagerTest, AClearLeavesNoVersionOfRemovedFilesBehind) {
    router().SetServerVersion("a.9", "", 3);
    router().RemoveServerToLocal("a.9");
    // Runs with no frame stepped after the version change, so a save may still be queued. The
    // clear has to drop both that save and the version held in memory, or the list would name a
    // file that is no longer there.
    NoltPathUtil::ClearBack();
    EXPECT_EQ(router().GetLocalVersion("a.9", ""), -1);
    EXPECT_FALSE(engine::File::Exists(NoltPathUtil::BackLocalConfigPath()))
        << "no queued save writes the old list back after the clear";
}

} // namespace
