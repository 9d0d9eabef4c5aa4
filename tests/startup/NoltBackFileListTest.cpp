// test-labels: threads
#include "startup/NoltBackFileList.h"

#include "engine/android/AndroidSide.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/EncryptFileStream.h"
#include "resources/NoltABDownLoader.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepWhileLoading.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nolt::NoltBackFileList;
using nolt::NoltPathUtil;
using nolt::test::LogCapture;
using Bytes = std::vector<std::uint8_t>;
using Fault = nolt::test::LocalHttpServer::Fault;

// The order of the fields matters: tests fill them by position, and the default body reads res,
// which must therefore be initialized first. {"hero.9"} gets the body "bytes of hero.9", 15 bytes
// long, at level 0.
struct Listed {
    std::string res;
    int level = 0;
    std::string body = "bytes of " + res;
    std::int64_t size = -1; // -1: the body's size
};

// Drives the singleton against a local server. requests() looks at what reached the server and
// arrived() at what lies on disk, so a test can tell a file that was asked for from one that was
// stored.
class NoltBackFileListTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
    }

    // The list at /back/7 and its files at /res/3/<res>, each answered as `answer` says.
    void offer(const std::vector<Listed>& files, Fault fault = Fault::None, bool withUrls = true) {
        std::string list = R"({"files": [)";
        for (const auto& file : files) {
            const Bytes body(file.body.begin(), file.body.end());
            // Only the size written to the list can be overridden. The MD5 and the served body
            // stay real, so a list can claim two billion bytes for a file that holds one.
            const std::int64_t size = file.size < 0 ? static_cast<std::int64_t>(body.size()) : file.size;
            // Each entry ends in a brace, so the text ends in '[' just before the first entry, and
            // every later one gets its comma.
            list += (list.back() == '[' ? "" : ",") + std::string(R"({"res": ")") + file.res + R"(", "md5": ")" +
                    NoltPathUtil::GetMd5(body) + R"(", "ver": 3, "level": )" + std::to_string(file.level) +
                    R"(, "size": )" + std::to_string(size) + "}";
            // The 3 is the "ver" given to each entry above and what {0} in the download pattern of
            // loadList() turns into. Changing one of them means changing the others, and
            // requests() too.
            server.Set("/res/3/" + file.res, {.body = file.body, .fault = fault});
        }
        // An empty "urls" array is enough for a list to be accepted. Leaving the key out makes the
        // load count as failed, which the test of the ten-second refetch relies on.
        server.Set("/back/7", {200, list + "]" + (withUrls ? R"(, "urls": [])" : "") + "}"});
    }

    // Version 7 fills {2} in the list pattern, giving /back/7. The callback count is not set back
    // here, so a second call within one test would find the condition already met and would not
    // wait for its own list.
    bool loadList() {
        auto& back = back_();
        back.Reset(7);
        back.SetUrlList({server.Url("/back/{2}")});
        back.SetDownloadUrl({server.Url("/res/{0}/")});
        back.CheckUpdate(engine::Action([this] { ++listed; }), false);
        return settle([this] { return listed > 0; });
    }

    static NoltBackFileList& back_() { return NoltBackFileList::Singleton(); }
    // Transfers and writes take real time: game time that never outruns it keeps the stall check
    // from seeing a stall meanwhile, however late the machine runs their threads.
    static bool settle(const std::function<bool()>& condition) { return nolt::test::StepAtWallPace(condition); }
    // Looks at existence alone. Tests that care about the content read the stored file themselves.
    static bool arrived(const std::string& res) { return engine::File::Exists(NoltPathUtil::GetBackABPath(res)); }
    // Counts every request that reached the server, whether it was answered, stalled or refused
    // with 404.
    int requests(const std::string& res) const { return server.RequestCount("/res/3/" + res); }

    nolt::test::LocalHttpServer server;
    int listed = 0;
};

TEST_F(NoltBackFileListTest, WithoutAListNothingIsQueuedAndALaterBeginWorks) {
    EXPECT_EQ(back_().totalSize(), -1);
    EXPECT_EQ(back_().getLoadedSize(), -1);
    // With no list there is nothing left to fetch, so this is true although nothing was
    // downloaded. A test has to load a list first before it can take isAllLoaded() as the sign of
    // a finished download.
    EXPECT_TRUE(back_().isAllLoaded());
    back_().BeginBackDownload();
    EXPECT_FALSE(back_().downloadStarted);

    offer({{"hero.9"}, {"map.9"}});
    ASSERT_TRUE(loadList());
    // The question mark shows that a query was added to the address, although the pattern given in
    // loadList() has none.
    EXPECT_TRUE(server.LastRequest("/back/7").target.starts_with("/back/7?")) << "never a cached copy";
    back_().BeginBackDownload();
    back_().BeginBackDownload();
    EXPECT_TRUE(back_().IsDownloading());
    // "bytes of hero.9" has 15 characters and "bytes of map.9" has 14, and the list gives those
    // body lengths as the sizes.
    EXPECT_EQ(back_().totalSize(), 15 + 14);
    EXPECT_EQ(back_().getLoadedSize(), 0);
    ASSERT_TRUE(settle([] { return back_().isAllLoaded(); }));
    EXPECT_TRUE(arrived("hero.9") && arrived("map.9"));
    EXPECT_EQ(requests("hero.9"), 1) << "a second begin queues nothing more";
    EXPECT_EQ(requests("map.9"), 1);

    // The completion line can come later than the last file, so game time is stepped on in whole
    // seconds until it shows. By then checkId is back at 0.
    StepUntil([] { return Logged("-----------sneak is complete"); }, 200, 1.0f);
    EXPECT_TRUE(Logged("-----------sneak is complete"));
    EXPECT_EQ(back_().checkId, 0);
}

TEST_F(NoltBackFileListTest, TheQueueRunsByPriorityAndOnlyForTheCurrentLanguage) {
    NoltPathUtil::SetResLanguage("fr");
    // Stalled answers keep the five workers busy with the first five of the queue.
    offer({{"low1.9", 1},
           {"top.9", 9},
           {"low2.9", 1},
           {"fr/voice.9", 8},
           {"de/voice.9", 9},
           {"mid1.9", 5},
           {"mid2.9", 5},
           {"mid3.9", 5}},
          Fault::Stall);
    ASSERT_TRUE(loadList());
    back_().BeginBackDownload();
    // One request for the list and five for files, one for each worker.
    ASSERT_TRUE(settle([this] { return server.TotalRequests() >= 1 + 5; }));
    // Three more seconds of game time give a sixth file request the chance to show up, so the zero
    // counts below mean more than that the test looked too early.
    StepFrames(30, 0.1f);
    for (const char* first : {"top.9", "fr/voice.9", "mid1.9", "mid2.9", "mid3.9"}) {
        EXPECT_EQ(requests(first), 1) << first;
    }
    EXPECT_EQ(requests("low1.9") + requests("low2.9"), 0) << "lower priorities wait for a free worker";
    EXPECT_EQ(requests("de/voice.9"), 0) << "another language is never fetched";
    // Eight files are listed, and de/voice.9 is dropped before it is queued although its level 9
    // ties for the highest.
    EXPECT_EQ(back_().fileList.size(), 7U);

    // The stalls are lifted anew at each check because the two low files are requested only after
    // a worker becomes free. Lifting them once, before those requests exist, might not reach them.
    ASSERT_TRUE(settle([this] {
        for (const char* res : {"top.9", "fr/voice.9", "mid1.9", "mid2.9", "mid3.9", "low1.9", "low2.9"}) {
            server.LetThrough("/res/3/" + std::string(res), 1000);
        }
        return back_().isAllLoaded();
    }));
    EXPECT_TRUE(arrived("low2.9"));
    EXPECT_EQ(requests("de/voice.9"), 0);
}

TEST_F(NoltBackFileListTest, ANameListedBareAndUnderTheLanguageFolderArrivesAsTwoFiles) {
    NoltPathUtil::SetResLanguage("fr");
    offer({{"voice.9", 1, "plain voice"}, {"fr/voice.9", 2, "french voice"}});
    ASSERT_TRUE(loadList());
    back_().BeginBackDownload();
    EXPECT_EQ(back_().fileList.size(), 2U);
    ASSERT_TRUE(settle([] { return back_().isAllLoaded(); }));
    EXPECT_EQ(requests("voice.9"), 1);
    EXPECT_EQ(requests("fr/voice.9"), 1);
    for (const auto& [res, body] : {std::pair{"voice.9", "plain voice"}, std::pair{"fr/voice.9", "french voice"}}) {
        // Stored bundles are read through the stream reader, not as plain bytes, because the
        // comparison is with the body as it was served.
        nolt::EncryptFileStream stored(NoltPathUtil::GetBackABPath(res), 0);
        Bytes decoded(std::string_view(body).size());
        // A short read stops the test here, before the buffer, still partly zeros, is compared
        // with the text.
        ASSERT_EQ(stored.Read(decoded, 0, decoded.size()), decoded.size()) << res;
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), body) << res;
    }
}

TEST_F(NoltBackFileListTest, WritesCutOffByAnEarlierRunLeaveNoTemporaryFilesOnceTheListLoads) {
    // What a write killed between creating its temporary file and the rename leaves behind.
    const std::vector<std::string> cutOff = {".hero.9.k3Jx9Q", "fr/.voice.9.Ab12Cd"};
    for (const auto& name : cutOff) {
        fs::create_directories(fs::path(NoltPathUtil::GetBackABPath(name)).parent_path());
        engine::File::WriteAllText(NoltPathUtil::GetBackABPath(name), "half a file");
    }
    // A finished file that the new list does not name. It has to survive, which shows that the
    // cleaning goes by temporary names and does not empty the folder.
    engine::File::WriteAllText(NoltPathUtil::GetBackABPath("hero.9"), "an earlier download");
    offer({{"map.9"}});
    ASSERT_TRUE(loadList());
    for (const auto& name : cutOff) {
        EXPECT_FALSE(fs::exists(NoltPathUtil::GetBackABPath(name))) << name;
    }
    EXPECT_EQ(engine::File::ReadAllText(NoltPathUtil::GetBackABPath("hero.9")), "an earlier download");
}

TEST_F(NoltBackFileListTest, AStalledDownloaderIsClearedAndRestarted) {
    offer({{"hero.9"}}, Fault::Stall);
    ASSERT_TRUE(loadList());
    back_().BeginBackDownload();
    ASSERT_TRUE(settle([this] { return requests("hero.9") == 1; }));
    // First check at 13 s sees the size change from nothing; eleven unchanged checks follow.
    StepFrames(100, 1.0f);
    EXPECT_EQ(requests("hero.9"), 1) << "ten unchanged checks are not yet a stall";
    // Further seconds bring the check that finally counts as a stall. The second request for the
    // same file is the visible sign of the restart.
    EXPECT_TRUE(nolt::test::StepWhileLoading([this] { return requests("hero.9") == 2; }, 1.0f));
    EXPECT_TRUE(Logged("resource download switch>False")) << "cleared before the new start";
    // The path still has its fault, so the restarted request stalls as well and must be let
    // through before the file can arrive.
    server.LetThrough("/res/3/hero.9", 1000);
    EXPECT_TRUE(settle([] { return back_().isAllLoaded(); }));
}

TEST_F(NoltBackFileListTest, LowStoragePostponesTheQueueUntilSpaceReturns) {
    offer({{"hero.9"}});
    // Replaces the good answer from offer(), so the first attempt fails and the file stays
    // missing. Otherwise the queue would be empty before the storage runs low.
    server.Set("/res/3/hero.9", {404, "gone"});
    ASSERT_TRUE(loadList());
    back_().BeginBackDownload();
    ASSERT_TRUE(settle([this] { return requests("hero.9") == 1; }));
    // The failed transfer must be over before the storage drops, so that the later counts concern
    // new attempts only.
    ASSERT_TRUE(settle([] { return nolt::NoltABDownLoader::Singleton().IsFree(); }));
    engine::AndroidSide::settings().availableBytes = 1024;
    StepFrames(60, 1.0f);
    EXPECT_EQ(requests("hero.9"), 1);
    EXPECT_TRUE(Logged("-----------If you don't have enough disk space, try again later"));

    // This is 4 GiB. The shift needs the 64-bit operand, since a plain int cannot hold the result.
    engine::AndroidSide::settings().availableBytes = std::int64_t{1} << 32;
    server.Set("/res/3/hero.9", {.body = "bytes of hero.9"});
    // These seconds are stepped quickly to reach the next check. settle() keeps to wall pace and
    // would spend as long in real time.
    StepFrames(15, 1.0f);
    EXPECT_TRUE(settle([] { return back_().isAllLoaded(); }));
    EXPECT_TRUE(arrived("hero.9"));
}

// Each size fits a signed 32-bit integer, whose limit is 2,147,483,647, but the sum of
// 4,000,000,000 does not. Had "../up.9" been accepted, the total would end in 5.
TEST_F(NoltBackFileListTest, SizesAboveTwoGibibytesAddUpAndShrinkToWhatIsMissing) {
    offer({{"a.9", 0, "x", 2'000'000'000}, {"b.9", 0, "y", 2'000'000'000}, {"../up.9", 0, "z", 5}});
    ASSERT_TRUE(loadList());
    EXPECT_EQ(back_().getLoadedSize(), 0);
    EXPECT_EQ(back_().totalSize(), 4'000'000'000) << "a name outside the folder is refused";
    EXPECT_FALSE(back_().isAllLoaded());

    // Afterwards a.9 no longer counts as missing. The total follows once BeginBackDownload()
    // compares again, leaving the 2,000,000,000 bytes of b.9.
    nolt::NoltABManager::Singleton().RemoveServerToLocal("a.9");
    back_().BeginBackDownload();
    EXPECT_EQ(back_().totalSize(), 2'000'000'000) << "a comparison drops what is already here";
}

TEST_F(NoltBackFileListTest, AListWithoutUrlsIsFetchedAgainEveryTenSeconds) {
    offer({{"hero.9"}}, Fault::None, false);
    // loadList() cannot be used here: it waits for the callback, which a failed list does not
    // trigger.
    back_().Reset(7);
    back_().SetUrlList({server.Url("/back/{2}")});
    back_().CheckUpdate(engine::Action([this] { ++listed; }), false);
    ASSERT_TRUE(settle([this] { return server.RequestCount("/back/7") == 1; }));
    // Five seconds after the first request are too few for another attempt, and the five that
    // follow complete the ten. Waiting for the first request beforehand fixes where the count
    // starts.
    StepFrames(5, 1.0f);
    EXPECT_EQ(server.RequestCount("/back/7"), 1);
    StepFrames(5, 1.0f);
    ASSERT_TRUE(settle([this] { return server.RequestCount("/back/7") == 2; }));
    EXPECT_EQ(listed, 0);
    EXPECT_FALSE(back_().IsFileListLoaded());
    EXPECT_TRUE(Logged("The download of the sneak list failed, please check the network link"));
}

TEST_F(NoltBackFileListTest, TheLanguageQueryListsOnlyThatFolder) {
    // Before a list is loaded the answer is no value at all, which callers can tell from a loaded
    // list that has nothing for the language.
    EXPECT_FALSE(back_().GetToDownloadLanguageFileList("fr").has_value());
    offer({{"hero.9", 2}, {"fr/voice.9", 4}, {"fr/text.9", 1}, {"de/voice.9", 4}});
    ASSERT_TRUE(loadList());
    const auto entries = back_().GetToDownloadLanguageFileList("fr");
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2U);
    // The language folder is split off into its own field, so resName is the bare name. Entries
    // keep the order of the list: voice.9 with level 4, then text.9.
    EXPECT_EQ((*entries)[0].resName, "voice.9");
    EXPECT_EQ((*entries)[0].priority, 4);
    EXPECT_EQ((*entries)[1].folder, "fr");
    EXPECT_EQ((*entries)[1].md5.size(), 32U);
    // The version is looked up by bare name and folder together, matching the split in the
    // entries.
    EXPECT_EQ(nolt::NoltABManager::Singleton().GetServerVersion("voice.9", "fr"), 3);
}

} // namespace
