// test-labels: threads
// A full disk during the saves of the start-up and service layer: writes that fail as ENOSPC
// leave the old files whole, list nothing half-written, show the player the write-error tip
// where the update has one, and the program goes on once the disk has room again.

#include "engine/app/PlayerPrefs.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltWWWCache.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceFileList.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLocalConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nolt::NoltPathUtil;
using Bytes = std::vector<std::uint8_t>;

// Writes to targets the predicate picks fail as on a full disk.
void failWrites(std::function<bool(const fs::path&)> picks) {
    // The hook returns an errno value for a target that is to fail and 0 for one that may be
    // written. It stays in force until SetWriteFault is called again, so predicates capture their
    // paths by value, and a test ends the fault with SetWriteFault({}).
    engine::File::SetWriteFault(
        [picks = std::move(picks)](const fs::path& target) { return picks(target) ? ENOSPC : 0; });
}

// Both paths are made absolute and normalised as text, without asking the disk, because a target
// about to be written may not exist yet. The folder then counts as holding the target when its
// text is the start of the target's.
bool inFolder(const fs::path& target, const std::string& folder) {
    return fs::absolute(target).lexically_normal().string().starts_with(
        fs::absolute(fs::path(folder)).lexically_normal().string());
}

// Normalising both sides lets a relative and an absolute spelling of one file compare equal,
// whichever form the writer passes on.
bool named(const fs::path& target, const std::string& path) {
    return fs::absolute(target).lexically_normal() == fs::absolute(fs::path(path)).lexically_normal();
}

// Returns the content as a string, so that a whole file can be compared with EXPECT_EQ, printed on
// a mismatch and searched with find.
std::string bytesOf(const std::string& path) {
    const Bytes bytes = engine::File::ReadAllBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Fixture with a started game, the popup views and a local server that can offer a forced update.
// An update test seeds the old table, offers the files, arms the fault and then starts the update,
// in that order.
class DiskFaultTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        UseSamplePackage();
        SpeakEnglish();
        startGame();
        // The versions in play differ on purpose of telling them apart: 2 here, 3 passed to
        // CheckUpdate, 4 on the offered files and 5 for the list.
        nolt::NoltLocalConfig::Singleton().PacakgeForceResVersion = 2;
        InstallViews();
    }

    // A forced list of two files at /list/5, their bodies under /files/4/.
    void offerForced() {
        std::string list = R"({"title": "T", "tip": "t", "files": [)";
        for (const auto& [res, body] : forced) {
            // A list that still ends in '[' has no entry yet, so the first entry gets no comma.
            // The md5 and size are taken from the very body the server hands out: "hero bundle" is
            // listed with size 11.
            list += (list.back() == '[' ? "" : ",") + std::string(R"({"res": ")") + res + R"(", "md5": ")" +
                    NoltPathUtil::GetMd5(Bytes(body.begin(), body.end())) + R"(", "ver": 4, "size": )" +
                    std::to_string(body.size()) + "}";
            server.Set("/files/4/" + res, {200, body});
        }
        server.Set("/list/5", {200, list + "]}"});
    }

    // Call offerForced() first, as the templates lead to what it serves: version 5 turns /list/{2}
    // into /list/5, and a file's version 4 turns /files/{0}/ into /files/4/. The completion
    // callback only counts, so a test can tell "not reported" from "reported".
    void startForced() {
        auto& force = nolt::NoltForceFileList::Singleton();
        force.Reset(5);
        force.SetUrlList({server.Url("/list/{2}")});
        force.SetDownloadUrl({server.Url("/files/{0}/")});
        force.CheckUpdate(3, engine::Action([this] { ++finished; }));
    }

    // A missing record passes, since it claims nothing. Otherwise each key in it must have its
    // file in the forced folder: a key without a file would let a resumed update skip a download
    // it still needs.
    static void expectResumeRecordOnlyNamesWrittenFiles() {
        if (!engine::File::Exists(NoltPathUtil::ForceFileTmpLoadedPath())) {
            return;
        }
        for (const auto& [key, md5] :
             nolt::JSONNode::LoadFromFile(NoltPathUtil::ForceFileTmpLoadedPath())->AsObject()->GetEnumerator()) {
            EXPECT_TRUE(engine::File::Exists(NoltPathUtil::GetForceABPath(key))) << key << " is recorded, not written";
        }
    }

    // Ends on either outcome, completion or a question to the player. A wrong completion therefore
    // reaches the checks on finished and fails there with its own message, instead of running out
    // the wait.
    bool settle() {
        return nolt::test::StepWhileLoading([this] { return finished > 0 || asking(); }, 0.05f);
    }

    // The forced table as an earlier update left it.
    static void earlierForcedTable() {
        // "old.9" is not among the offered files. Finding it in the table later shows that an
        // update adds to the table and does not replace it.
        nolt::JSONNode::Parse(R"({"old.9": {"ver": 3, "md5": "AA"}})")
            ->SaveToFile(NoltPathUtil::ForceFileListOutPath());
    }

    const std::vector<std::pair<std::string, std::string>> forced = {{"hero.9", "hero bundle"},
                                                                     {"table.lbytes", "script pack"}};
    nolt::test::LocalHttpServer server;
    int finished = 0;
};

TEST_F(DiskFaultTest, AForcedUpdateThatCannotWriteAsksThePlayerAndGoesOnOnRetry) {
    earlierForcedTable();
    const std::string table = bytesOf(NoltPathUtil::ForceFileListOutPath());
    offerForced();
    failWrites([](const fs::path& target) { return inFolder(target, NoltPathUtil::abforcepath()); });
    startForced();
    ASSERT_TRUE(settle());
    EXPECT_EQ(finished, 0) << "no update is reported done without its files";
    ASSERT_TRUE(asking());
    EXPECT_EQ(question(), nolt::NoltLanguageConfig::writeFileFailed());
    EXPECT_EQ(bytesOf(NoltPathUtil::ForceFileListOutPath()), table) << "the earlier table is whole";
    for (const auto& [res, body] : forced) {
        EXPECT_FALSE(engine::File::Exists(NoltPathUtil::GetForceABPath(res))) << res;
    }
    expectResumeRecordOnlyNamesWrittenFiles();

    // The disk has to have room before the button is pressed, or the retry would run into the same
    // fault.
    engine::File::SetWriteFault({});
    ASSERT_TRUE(popup->m_confirmBtn->FireClick()) << "retry";
    // Waits for completion alone. With settle() a second question would end the wait as well and
    // pass for success.
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return finished > 0; }, 0.05f));
    const auto conf = nolt::JSONNode::LoadFromFile(NoltPathUtil::ForceFileListOutPath());
    EXPECT_TRUE(conf->ContainsKey("old.9") && conf->ContainsKey("hero.9") && conf->ContainsKey("table.lbytes"));
    EXPECT_EQ(bytesOf(NoltPathUtil::GetForceABPath("table.lbytes")), "script pack");
}

// Runs one scenario for two different record files. The parameter is a label and not a path.
class DiskFaultRecordTest : public DiskFaultTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DiskFaultRecordTest, AForcedUpdateWhoseRecordCannotBeSavedIsNotReportedDone) {
    earlierForcedTable();
    const std::string table = bytesOf(NoltPathUtil::ForceFileListOutPath());
    offerForced();
    // The label is turned into a path here because parameters are evaluated when the suite is
    // registered, before SetUp has run.
    const std::string record = std::string(GetParam()) == "force.conf" ? NoltPathUtil::ForceFileListOutPath()
                                                                       : NoltPathUtil::UpdatedConfPath();
    // The fault hits one file exactly and spares the bundle bodies. It must come after
    // earlierForcedTable(), which writes the same path in the "force.conf" case.
    failWrites([record](const fs::path& target) { return named(target, record); });
    startForced();
    ASSERT_TRUE(settle());
    EXPECT_EQ(finished, 0) << "the update is not done while its records are not on disk";
    ASSERT_TRUE(asking());
    // A failed record asks with this fixed text, whereas failed bodies ask with the write-error
    // tip from the language configuration.
    EXPECT_EQ(question(), "force file update end error");
    EXPECT_EQ(bytesOf(NoltPathUtil::ForceFileListOutPath()), table) << "the earlier table is whole";
    expectResumeRecordOnlyNamesWrittenFiles();
}

INSTANTIATE_TEST_SUITE_P(Records, DiskFaultRecordTest, ::testing::Values("force.conf", "important.json"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so the labels with their dots cannot be used as
                             // they are.
                             return std::string(info.param) == "force.conf" ? "ForcedTable" : "Bookkeeping";
                         });

TEST_F(DiskFaultTest, AVersionListSaveThatFailsLeavesNoListAndNotesTheError) {
    auto& router = nolt::NoltABManager::Singleton();
    router.SetServerVersion("hero.9", "", 4);
    router.RemoveServerToLocal("hero.9");
    const std::string local = NoltPathUtil::BackLocalConfigPath();
    const std::string remote = NoltPathUtil::BackServerConfigPath();
    // The save runs in the background. Seeing the local list on disk before the fault is armed
    // means that its absence further down is a removal, not a save that had yet to happen.
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return engine::File::Exists(local); }));

    // Only the server list fails. The local list could still be written, which is what would leave
    // a pair that disagrees.
    failWrites([remote](const fs::path& target) { return named(target, remote); });
    router.SetServerVersion("map.9", "", 6);
    router.SaveVersionToDisk();
    // The note is appended on the saving thread: wait for its text, not for the file.
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] {
        // The searched text is the system's message for ENOSPC, so the note must carry the cause
        // and not just say that a save failed.
        return engine::File::Exists(local + "_errLog") &&
               bytesOf(local + "_errLog").find("No space left on device") != std::string::npos;
    }));
    // These two checks do not wait, so both lists must be gone by the time the note can be read.
    EXPECT_FALSE(engine::File::Exists(local)) << "a pair of lists that may disagree is not kept";
    EXPECT_FALSE(engine::File::Exists(remote));

    engine::File::SetWriteFault({});
    // No version is set again before this save: hero.9 with 4 and map.9 with 6 have to come from
    // memory, which the failed save must leave untouched.
    router.SaveVersionToDisk();
    // Only the server list is awaited and the local one is read straight after, so the local list
    // must be on disk by the time the server list appears.
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return engine::File::Exists(remote); }));
    EXPECT_EQ(nolt::JSONNode::LoadFromFile(local)->Get("hero.9")->AsInt(), 4);
    EXPECT_EQ(nolt::JSONNode::LoadFromFile(remote)->Get("map.9")->AsInt(), 6);
}

TEST_F(DiskFaultTest, AStoredSettingsSaveThatFailsKeepsTheOldFileAndTheValues) {
    engine::PlayerPrefs::SetString("name", "first");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    const std::string file = engine::PlayerPrefs::FilePath();
    // Taken after a good save, so the comparison below is with a complete file that holds "first".
    const std::string before = bytesOf(file);

    failWrites([file](const fs::path& target) { return named(target, file); });
    engine::PlayerPrefs::SetString("name", "second");
    EXPECT_FALSE(engine::PlayerPrefs::Save()) << "the failure is reported";
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(engine::PlayerPrefs::GetString("name"), "second") << "the value waits for the next save";

    engine::File::SetWriteFault({});
    // Nothing is set between the failed save and this one. "second" can reach the file only if the
    // failed save left the value pending.
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_NE(bytesOf(file).find("second"), std::string::npos);
}

TEST_F(DiskFaultTest, TheHttpCacheNeverListsABodyItDoesNotHold) {
    struct Case {
        const char* what;
        const char* failing; // file name in the cache folder
    } cases[] = {{"the body cannot be written", "a.json"}, {"the list cannot be written", "98.98"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so one case's leftovers cannot serve the other. The
        // trailing slash is needed because the failing file's path is made by plain concatenation
        // below.
        const std::string folder = (dataFolder() / "cache" / c.failing).string() + "/";
        nolt::NoltWWWCache cache(folder);
        cache.Init();
        cache.Store("other.json", "1", Bytes{'x'});
        cache.Store("a.json", "1", Bytes{'o', 'n', 'e'});
        failWrites([failing = folder + c.failing](const fs::path& target) { return named(target, failing); });
        cache.Store("a.json", "2", Bytes{'t', 'w', 'o'});
        engine::File::SetWriteFault({});

        // A second cache object on the same folder knows only what is on disk, so it shows what a
        // restart would find.
        nolt::NoltWWWCache reopened(folder);
        reopened.Init();
        EXPECT_EQ(bytesOf(reopened.HitFile("other.json", "1")), "x") << "the rest of the cache is as it was";
        // A miss is allowed for either version. What must not happen is a hit with the wrong body,
        // for example version "1" still listed while a.json already holds "two".
        for (const char* version : {"1", "2"}) {
            const std::string hit = reopened.HitFile("a.json", version);
            if (!hit.empty()) {
                EXPECT_EQ(bytesOf(hit), std::string(version) == "1" ? "one" : "two")
                    << "version " << version << " is listed with another body";
            }
        }
    }
}

TEST_F(DiskFaultTest, ALogThatCannotBeWrittenKeepsItsLinesAndTheProgramGoesOn) {
    // This first line makes the logger create its file, which is then found by its extension, as
    // the test does not assume its name.
    nolt::Debuger::Log("before");
    fs::path day;
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder())) {
        if (entry.path().extension() == ".log") {
            day = entry.path();
        }
    }
    ASSERT_FALSE(day.empty());
    const std::string lines = bytesOf(day.string());
    // Every write directly into the log folder fails, so moving on to a new file there would not
    // help the logger. The paths are compared as spelt, without the normalising that named() does.
    failWrites([folder = day.parent_path()](const fs::path& target) { return target.parent_path() == folder; });
    EXPECT_NO_THROW(nolt::Debuger::Log("lost"));
    EXPECT_NO_THROW(nolt::Debuger::Err("lost too"));
    EXPECT_EQ(bytesOf(day.string()), lines) << "the day's earlier lines are whole";

    engine::File::SetWriteFault({});
    nolt::Debuger::Log("after");
    const std::string now = bytesOf(day.string());
    EXPECT_TRUE(now.starts_with(lines));
    EXPECT_NE(now.find(": after"), std::string::npos);
    // One search covers both lines, as "lost too" contains "lost". Lines logged while the disk was
    // full are dropped and not written later.
    EXPECT_EQ(now.find("lost"), std::string::npos);
}

} // namespace
