// test-labels: threads
#include "resources/NoltObbManager.h"

#include "engine/android/AndroidSide.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/XBuffer.h"
#include "resources/NoltABDownLoader.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "resources/ObbHeader.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/ObbBuilder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using nolt::NoltObbManager;
using nolt::ResPriority;
using Bytes = std::vector<std::uint8_t>;
using Bundle = std::shared_ptr<engine::AssetBundle>;

// The only content is a text asset called "from" that names the origin of the bundle, so from()
// can later tell a bundle out of the expansion file ("obb-a") from one that the server sent
// ("server").
Bytes bundleOf(const std::string& name, const std::string& where) {
    return nolt::pack::BundleBuilder(name).AddText("from", where).Build();
}

// A null bundle and a bundle without the text both give "none", not an empty string. The helpers
// that wait for a load treat an empty string as "not reported yet", so a failed load must still
// yield some text or the wait would not end.
std::string from(const Bundle& bundle) {
    const auto text = bundle ? bundle->LoadAsset<engine::TextAsset>("from") : nullptr;
    return text ? std::string(text->text()) : "none";
}

// An Android device whose external storage holds the expansion file of version code 7.
class NoltObbManagerTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        startDevice();
    }
    // Kept apart from SetUp() because the damaged-file test resets the world for each of its rows
    // and has to build the device again. The version code set here must agree with the 7 in
    // obbPath(), or the manager would look for another file name.
    void startDevice() const {
        engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
        nolt::Debuger::SetWorking();
        auto& side = engine::AndroidSide::settings();
        side.externalStorageDirectory = (dataFolder() / "sdcard").string();
        side.versionCode = 7;
    }
    [[nodiscard]] fs::path obbPath() const {
        return dataFolder() / "sdcard/Android/obb/com.nolt.game/main.7.com.nolt.game.obb";
    }
    // Nothing else in this fixture makes the storage folders, and one test deletes the whole
    // "sdcard" tree between its rows, so the parents are created on each write.
    void write(const Bytes& file) const {
        fs::create_directories(obbPath().parent_path());
        engine::File::WriteAllBytes(obbPath(), file);
    }
    // The usual file: "a.9" at version 3, "b.9" at version 1, "english/c.9" at version 2.
    [[nodiscard]] static Bytes usualFile() {
        return nolt::pack::ObbBuilder()
            .Add("a.9", 3, bundleOf("a.9", "obb-a"))
            .Add("b.9", 1, bundleOf("b.9", "obb-b"))
            .Add("english/c.9", 2, bundleOf("english/c.9", "obb-c"))
            .Build();
    }
    static NoltObbManager& obb() { return NoltObbManager::Singleton(); }
    static bool logged(const std::string& part) {
        const auto lines = nolt::Debuger::PendingLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& line) { return line.text.find(part) != std::string::npos; });
    }
    // Steps frames until the callback has reported. If it does not report in time, the expectation
    // fails under the bundle's name and the empty result also differs from what the callers
    // expect.
    static std::string openAsync(const std::string& name, int version, ResPriority priority) {
        std::string result;
        obb().OpenAsync(name, version, priority,
                        [&result](const nolt::NoltABSource::Opened& opened) { result = from(opened.bundle); });
        EXPECT_TRUE(nolt::test::StepWhileLoading([&] { return !result.empty(); })) << name;
        return result;
    }
};

TEST_F(NoltObbManagerTest, FindsTheFileFromThePlatformsAnswersAndReadsItsTable) {
    write(usualFile());
    EXPECT_EQ(obb().ObbFilePath(), obbPath().string());
    EXPECT_TRUE(logged("obbFilePath:" + obbPath().string()));
    EXPECT_EQ(obb().GetVersion("a"), 3) << "only the suffix is added";
    EXPECT_EQ(obb().GetVersion("a.9"), 3);
    EXPECT_EQ(obb().GetVersion("english/c"), 2);
    // The key is built from the bare name, so "c" becomes "c.9", while the table only holds
    // "english/c.9". A caller has to give the folder itself, as in the line above.
    EXPECT_EQ(obb().GetVersion("c"), -1) << "no language folder without a variant";
    EXPECT_EQ(obb().GetVersion("missing"), -1);
    // Here ".bytes" gets no special treatment, unlike the paths of NoltPathUtil, where
    // "dc_pkg_926_.bytes" keeps its name without ".9".
    EXPECT_EQ(NoltObbManager::KeyOf("x.bytes"), "x.bytes.9") << "\".9\" unless the name ends with it";
}

// The number passed is the lowest version the caller accepts. The file holds "a" at 3, so requests
// for 0, 2 and 3 are served and 4 gets nothing; "b.9" is held at 1, so 2 is already too new.
TEST_F(NoltObbManagerTest, ABundleServesItsVersionAndLowerOnly) {
    write(usualFile());
    struct Row {
        const char* name;
        int version;
        const char* expected;
    };
    for (const Row& row : {Row{"a", 0, "obb-a"}, Row{"a", 3, "obb-a"}, Row{"a", 2, "obb-a"}, Row{"a", 4, "none"},
                           Row{"b.9", 1, "obb-b"}, Row{"b.9", 2, "none"}, Row{"zz", 0, "none"}}) {
        const std::string what = std::string(row.name) + "@" + std::to_string(row.version);
        // The same row goes through the direct call and through the callback form at two
        // priorities, because the version rule must not depend on the way a bundle is asked for.
        EXPECT_EQ(from(obb().Open(row.name, row.version)), row.expected) << what << " at once";
        EXPECT_EQ(openAsync(row.name, row.version, ResPriority::Async), row.expected) << what << " queued";
        EXPECT_EQ(openAsync(row.name, row.version, ResPriority::Sync), row.expected) << what << " Sync";
    }
    EXPECT_EQ(obb().HeldVersion("a"), 3);
    EXPECT_EQ(obb().HeldVersion("zz"), nolt::NoltABSource::kNone);
}

TEST_F(NoltObbManagerTest, QueuedLoadsGoThroughTheSharedQueueAndMerge) {
    write(usualFile());
    int calls = 0;
    std::string first;
    std::string second;
    // The two requests ask for versions 1 and 3 and at different priorities, yet both accept the
    // held version 3, so one load can answer them.
    obb().OpenAsync("a", 1, ResPriority::Async, [&](const auto& opened) {
        ++calls;
        first = from(opened.bundle);
    });
    obb().OpenAsync("a", 3, ResPriority::Frame, [&](const auto& opened) {
        ++calls;
        second = from(opened.bundle);
    });
    EXPECT_EQ(obb().loading().size(), 1U) << "one load for both requests";
    EXPECT_EQ(calls, 0) << "queued loads report on a later frame";
    // Both callbacks write to locals of this test, so the wait runs until the second one has
    // reported. It is an ASSERT because comparing the texts makes sense only after that.
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return calls == 2; }));
    EXPECT_EQ(first, "obb-a");
    EXPECT_EQ(second, "obb-a");
}

TEST_F(NoltObbManagerTest, AMissingShortOrDamagedFileLeavesTheTableEmpty) {
    const Bytes good = usualFile();
    std::int32_t at = 0;
    // The file starts with its header length. Reading it from the intact file lets the rows below
    // cut or change bytes relative to the real end of the header, even if usualFile() changes.
    const std::int32_t headerLength = nolt::XBuffer::ReadInt(good, at);
    struct Row {
        const char* what;
        std::function<void()> prepare;
        const char* message;
    };
    const Row rows[] = {
        {"no file", [] {}, "obb file not exist"},
        {"three bytes",
         [&] {
             // Three bytes cannot hold the four-byte length, so this fails before any header is
             // looked at.
             write(Bytes{0, 0, 1});
         },
         nolt::ObbHeader::kShortForLength},
        {"cut in the header", [&] { write(Bytes(good.begin(), good.begin() + headerLength - 1)); },
         nolt::ObbHeader::kShortForHeader},
        {"one changed header byte",
         [&] {
             Bytes changed = good;
             // Flipping one bit surely changes the byte but leaves the file size and the stored
             // length alone. The length checks therefore pass and the digest has to catch the
             // change.
             changed[static_cast<std::size_t>(headerLength) - 5] ^= 0x01;
             write(changed);
         },
         nolt::ObbHeader::kDigestFailed},
        {"bundles cut off", [&] { write(Bytes(good.begin(), good.begin() + headerLength + 10)); },
         "lies outside the file"},
        {"storage not mounted",
         [&] {
             // The intact file is in place, so the storage state alone explains why nothing is
             // found.
             write(good);
             engine::AndroidSide::settings().externalStorageState = "unmounted";
         },
         "obb getExternalStorageState>"},
    };
    for (const auto& row : rows) {
        // The order matters: drop the state of the previous row, set up the application and the
        // device, delete the old storage tree, and only then let the row prepare its file. A table
        // already read for an earlier row could otherwise answer for this one.
        engine::World::Reset();
        ConfigureApplication({});
        startDevice();
        fs::remove_all(dataFolder() / "sdcard");
        row.prepare();
        EXPECT_EQ(obb().GetVersion("a"), -1) << row.what;
        EXPECT_EQ(obb().Open("a", 0), nullptr) << row.what;
        EXPECT_EQ(openAsync("a", 0, ResPriority::Async), "none") << row.what;
        EXPECT_TRUE(logged(row.message)) << row.what << ": " << row.message;
    }
    // This relies on the state left by the last row, "storage not mounted". A row added after it
    // would change what is checked here.
    EXPECT_EQ(obb().ObbFilePath(), NoltObbManager::kNoPath) << "unmounted storage has no path";
}

TEST_F(NoltObbManagerTest, OffAndroidThereIsNoExpansionFile) {
    write(usualFile());
    // The file stays where an Android device would find it, so only the platform differs from the
    // first test.
    ConfigureApplication({.platform = engine::RuntimePlatform::LinuxPlayer});
    EXPECT_EQ(obb().GetVersion("a"), -1);
    EXPECT_EQ(obb().ObbFilePath(), NoltObbManager::kNoPath);
}

TEST_F(NoltObbManagerTest, TheRouterTakesANewerServerVersionFromTheExpansionFileWhenItHoldsIt) {
    nolt::test::LocalHttpServer server;
    nolt::NoltPathUtil::InitPath();
    nolt::NoltABManager::SetFullPackage(false);
    auto& downloader = nolt::NoltABDownLoader::Singleton();
    // The "{0}" stands for the file version: version 6 of "six.9" is requested as "/res/6/six.9",
    // the address registered on the local server below.
    downloader.SetDownLoadServers({server.Url("/res/{0}/")});
    downloader.SetDownloadEnable(true);
    write(nolt::pack::ObbBuilder()
              .Add("six.9", 6, bundleOf("six.9", "obb"))
              .Add("five.9", 5, bundleOf("five.9", "obb"))
              .Build());
    auto& router = nolt::NoltABManager::Singleton();
    for (const char* name : {"six.9", "five.9"}) {
        // Version 5 is first set as the server version and then turned into the local one. Only
        // after that may the server version rise to 6, otherwise the local version would not be 5
        // and no newer file would be wanted.
        router.SetServerVersion(name, "", 5);
        router.RemoveServerToLocal(name);
        const Bytes bytes = bundleOf(name, "server");
        server.Set("/res/6/" + std::string(name), {200, std::string(bytes.begin(), bytes.end())});
        // Size and MD5 are taken from the very bytes the server hands out, so the download entry
        // and the response agree.
        downloader.AddFile({"", name, 6, 0, static_cast<int>(bytes.size()), nolt::NoltPathUtil::GetMd5(bytes)});
        router.SetServerVersion(name, "", 6);
    }
    const auto load = [&](const std::string& name) {
        std::string result;
        router.LoadAB(
            name, [&](const std::string&, const Bundle& bundle) { result = from(bundle); }, ResPriority::Async);
        EXPECT_TRUE(nolt::test::StepWhileLoading([&] { return !result.empty(); })) << name;
        return result;
    };
    EXPECT_EQ(load("six"), "obb") << "server 6, local 5, expansion file 6";
    // Has to be checked between the two loads, since the second one does fetch from the server.
    EXPECT_EQ(server.TotalRequests(), 0);
    EXPECT_EQ(load("five"), "server") << "server 6, local 5, expansion file 5";
    EXPECT_EQ(router.GetLocalVersion("six.9", ""), 6) << "the local version counts the expansion file";
}

} // namespace
