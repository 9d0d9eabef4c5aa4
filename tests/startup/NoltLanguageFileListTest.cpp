// test-labels: threads
#include "startup/NoltLanguageFileList.h"

#include "engine/io/File.h"
#include "foundation/NoltWWWLoader.h"
#include "resources/EncryptFileStream.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceFileList.h"
#include "startup/NoltForceManager.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltVersionConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepWhileLoading.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace {

using nolt::NoltLanguageFileList;
using nolt::NoltPathUtil;
using Bytes = std::vector<std::uint8_t>;
using Fault = nolt::test::LocalHttpServer::Fault;

// One file offered by the test server. With goodMd5 false the list carries a digest of 32 letters
// A, while the body is served as usual, so the failure comes from the check and not from the
// transfer.
struct Listed {
    std::string res;
    std::string body;
    bool goodMd5 = true;
};

class NoltLanguageFileListTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
    }
    // Puts the package version and the mirror in place after the base start, so they belong to
    // starting the game rather than to SetUp(). The {0} in the mirror address takes the file's
    // version: version 4 turns into /files/4/, the path updateWith() serves.
    void startGame() override {
        StartupWorld::startGame();
        nolt::NoltLocalConfig::Singleton().PacakgeForceResVersion = 2;
        nolt::NoltVersionConfig::Singleton().ForceDownloadUrlList = {server.Url("/files/{0}/")};
    }

    // Runs a forced update over a list that also names these files; the device's language is
    // the default, so the update leaves the "fr" files alone.
    void updateWith(const std::vector<Listed>& files) {
        // Builds the JSON by hand; a comma goes before an entry unless the text still ends in the
        // opening bracket, which is the case for the first file alone.
        std::string list = R"({"files": [)";
        for (const auto& file : files) {
            const Bytes body(file.body.begin(), file.body.end());
            const std::string md5 = file.goodMd5 ? NoltPathUtil::GetMd5(body) : std::string(32, 'A');
            list += (list.back() == '[' ? "" : ",") + std::string(R"({"res": ")") + file.res + R"(", "md5": ")" + md5 +
                    R"(", "ver": 4, "size": )" + std::to_string(body.size()) + "}";
            server.Set("/files/4/" + file.res, {200, file.body});
        }
        server.Set("/list/5", {200, list + "]}"});
        auto& force = nolt::NoltForceFileList::Singleton();
        // The list address is filled in from the version given here: {2} becomes 5, which matches
        // the /list/5 page set above.
        force.Reset(5);
        force.SetUrlList({server.Url("/list/{2}")});
        force.SetDownloadUrl({server.Url("/files/{0}/")});
        int done = 0;
        force.CheckUpdate(3, engine::Action([&done] { ++done; }));
        // The lambda refers to the local counter, so the helper must not return before the update
        // has reported. A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(nolt::test::StepWhileLoading([&done] { return done > 0; }, 0.05f));
    }

    // The return value tells whether the download was accepted; the outcome arrives through the
    // first callback, possibly before this call returns. Results pile up over several downloads
    // until a test clears them.
    bool download(const std::string& language) {
        return NoltLanguageFileList::Singleton().Download(
            language, [this](bool ok) { results.push_back(ok); },
            [this](std::int64_t loaded, std::int64_t total) { progress.emplace_back(loaded, total); }, false);
    }
    // Waits for the first entry in results, so it returns at once if an earlier result is still
    // there; clear the list before waiting for another download.
    bool settle() {
        return nolt::test::StepWhileLoading([this] { return !results.empty(); }, 0.05f);
    }
    static bool recorded(const std::string& language) {
        const auto languages = nolt::NoltForceManager::Singleton().LoadLanguageList();
        return std::find(languages.begin(), languages.end(), language) != languages.end();
    }

    nolt::test::LocalHttpServer server;
    std::vector<bool> results;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
};

TEST_F(NoltLanguageFileListTest, AllFilesArriveVerifiedInTheForcedFolderAndTheLanguageIsRecorded) {
    updateWith({{"hero.9", "hero"}, {"fr/voice.9", "french voice"}, {"fr/text.bytes", "bonjour"}});
    // "french voice" has 12 bytes and "bonjour" 7; hero.9 lies outside the fr folder and adds
    // nothing. The same 19 bytes appear as the total in the last of the two progress reports, one
    // for each file.
    EXPECT_EQ(NoltLanguageFileList::Singleton().ServerLanguageResSize("fr", false), 12 + 7);
    ASSERT_TRUE(download("fr"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(recorded("fr"));
    ASSERT_EQ(progress.size(), 2U);
    EXPECT_EQ(progress.back(), std::make_pair(std::int64_t{19}, std::int64_t{19}));

    const Bytes text = engine::File::ReadAllBytes(NoltPathUtil::GetForceABPath("fr/text.bytes"));
    EXPECT_EQ(std::string(text.begin(), text.end()), "bonjour");
    // The two kinds of file are stored differently: text.bytes can be read as plain bytes, but
    // voice.9 has to go through the stream class to give its 12 original bytes back.
    nolt::EncryptFileStream voice(NoltPathUtil::GetForceABPath("fr/voice.9"), 0);
    Bytes decoded(12);
    ASSERT_EQ(voice.Read(decoded, 0, decoded.size()), 12U) << "bundles in the stream form";
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "french voice");
}

TEST_F(NoltLanguageFileListTest, OneMd5MismatchFailsTheLanguageButKeepsTheOtherFiles) {
    updateWith({{"fr/a.bytes", "a"}, {"fr/b.bytes", "b", false}, {"fr/c.bytes", "c"}});
    ASSERT_TRUE(download("fr"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(recorded("fr"));
    EXPECT_TRUE(engine::File::Exists(NoltPathUtil::GetForceABPath("fr/a.bytes")));
    EXPECT_TRUE(engine::File::Exists(NoltPathUtil::GetForceABPath("fr/c.bytes")));
    EXPECT_FALSE(engine::File::Exists(NoltPathUtil::GetForceABPath("fr/b.bytes")));
    EXPECT_TRUE(Logged("LanguageFileList>md5码对不>"));
}

TEST_F(NoltLanguageFileListTest, AFailedBookkeepingSaveIsNoSuccess) {
    updateWith({{"fr/a.bytes", "a"}});
    // The fault is set after updateWith(), so the forced update can still save its own state, and
    // it hits important.json alone: the language file itself can be written, and just the record
    // of it fails.
    engine::File::SetWriteFault(
        [](const std::filesystem::path& target) { return target.filename() == "important.json" ? ENOSPC : 0; });
    ASSERT_TRUE(download("fr"));
    ASSERT_TRUE(settle());
    engine::File::SetWriteFault({});
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(Logged("important.json cannot be written"));
}

TEST_F(NoltLanguageFileListTest, NothingStartsWithoutMirrorOrFiles) {
    EXPECT_FALSE(download("fr")) << "no forced list parsed";
    updateWith({{"fr/a.bytes", "a"}});
    EXPECT_FALSE(download("de")) << "no file of the language";
    nolt::NoltVersionConfig::Singleton().ForceDownloadUrlList.clear();
    // Counted after the list was fetched, so the comparison covers the refused download alone. A
    // refusal is told by the return value only; no result callback follows, as the empty list at
    // the end shows.
    const int before = server.TotalRequests();
    EXPECT_FALSE(download("fr")) << "no forced mirror";
    StepFrames(10);
    EXPECT_EQ(server.TotalRequests(), before);
    EXPECT_TRUE(results.empty());
}

TEST_F(NoltLanguageFileListTest, ALanguageAlreadyHereCompletesAtOnce) {
    // With fr as the resource language the forced update fetches these files itself, unlike in the
    // other tests. Nothing is left to download, yet loadedSize still counts both files: 1 + 2 = 3
    // bytes.
    NoltPathUtil::SetResLanguage("fr");
    updateWith({{"fr/a.bytes", "a"}, {"fr/b.bytes", "bb"}});
    const int before = server.TotalRequests();
    EXPECT_EQ(NoltLanguageFileList::Singleton().ServerLanguageResSize("fr", false), 0);
    ASSERT_TRUE(download("fr"));
    EXPECT_EQ(results, std::vector<bool>{true}) << "inside the call";
    EXPECT_EQ(server.TotalRequests(), before);
    EXPECT_TRUE(recorded("fr"));
    EXPECT_EQ(NoltLanguageFileList::Singleton().loadedSize, 3);
}

TEST_F(NoltLanguageFileListTest, ASecondDownloadFetchesOnlyWhatChanged) {
    updateWith({{"fr/a.bytes", "a"}, {"fr/b.9", "bb"}});
    ASSERT_TRUE(download("fr"));
    ASSERT_TRUE(settle());
    const int fetched = server.TotalRequests();
    EXPECT_EQ(NoltLanguageFileList::Singleton().ServerLanguageResSize("fr", false), 0);
    ASSERT_TRUE(download("fr"));
    EXPECT_EQ(results, (std::vector<bool>{true, true})) << "the second completes inside the call";
    EXPECT_EQ(server.TotalRequests(), fetched);

    // A later start knows the files from the disk; one of them changed on the server meanwhile.
    restart();
    // Only b.9 has a new digest, so the size to fetch is the 7 bytes of "changed". Over both runs
    // a.bytes is therefore requested once and b.9 twice.
    updateWith({{"fr/a.bytes", "a"}, {"fr/b.9", "changed"}});
    results.clear();
    EXPECT_EQ(NoltLanguageFileList::Singleton().ServerLanguageResSize("fr", false), 7);
    ASSERT_TRUE(download("fr"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(server.RequestCount("/files/4/fr/a.bytes"), 1);
    EXPECT_EQ(server.RequestCount("/files/4/fr/b.9"), 2);
    nolt::EncryptFileStream stored(NoltPathUtil::GetForceABPath("fr/b.9"), 0);
    Bytes decoded(7);
    ASSERT_EQ(stored.Read(decoded, 0, decoded.size()), 7U);
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "changed");
}

TEST_F(NoltLanguageFileListTest, AnswersOfAReplacedDownloadAreIgnored) {
    updateWith({{"fr/a.bytes", "a"}, {"de/a.bytes", "d"}});
    // The server takes the request but holds back the answer from the first byte, which keeps the
    // fr download open while de replaces it. Waiting for the request count makes sure fr is really
    // under way by then.
    server.Set("/files/4/fr/a.bytes", {.body = "a", .fault = Fault::Stall, .stallAt = 0});
    ASSERT_TRUE(download("fr"));
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return server.RequestCount("/files/4/fr/a.bytes") == 1; }));
    ASSERT_TRUE(download("de"));
    ASSERT_TRUE(settle());
    // The late answer is released only after de has reported. The test then waits until the loader
    // has finished with that address and steps two more frames, so a stale callback would have had
    // its chance to add a result or store the file.
    server.LetThrough("/files/4/fr/a.bytes", 1);
    const std::string replaced = server.Url("/files/4/fr/a.bytes");
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return !nolt::NoltWWWLoader::Singleton().IsLoading(replaced); }));
    StepFrames(2);
    EXPECT_EQ(results, std::vector<bool>{true}) << "only the download that replaced it reports";
    EXPECT_EQ(NoltLanguageFileList::Singleton().loadedNum, 1);
    EXPECT_FALSE(engine::File::Exists(NoltPathUtil::GetForceABPath("fr/a.bytes")));
    EXPECT_FALSE(recorded("fr"));
    EXPECT_TRUE(recorded("de"));
}

} // namespace
