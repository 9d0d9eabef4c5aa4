// test-labels: threads
#include "engine/android/AndroidSide.h"

#include "engine/android/AndroidJavaClass.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::AndroidJavaClass;
using engine::AndroidJavaException;
using engine::AndroidJavaObject;
using engine::AndroidSide;
using nolt::test::LocalHttpServer;

// A scene object that keeps the messages the platform side sends it.
class Receiver final : public engine::Behaviour {
public:
    void Awake() override {
        // Both handlers append to one list in order of arrival. The splash handler adds a prefix,
        // so a test can tell which of the two messages was sent.
        RegisterMessage("OnDownload", [this](const std::string& text) { messages.push_back(text); });
        RegisterMessage("DoSplash", [this](const std::string& text) { messages.push_back("splash:" + text); });
    }
    std::vector<std::string> messages;
};

class AndroidSideTest : public nolt::test::FreshWorld {
protected:
    // The base set-up comes first because the object is created in the world it prepares. The
    // object's name matters: the tests pass "Receiver" to the Java calls as the address for the
    // replies.
    void SetUp() override {
        FreshWorld::SetUp();
        receiver = engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
    }

    static AndroidJavaObject activity() {
        return AndroidJavaClass(AndroidJavaClass::kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
    }
    // Starts a download into the data folder and steps until its last message arrived.
    void download(const std::string& path, const std::string& savePath) {
        AndroidJavaClass("com.gruv.gamesdk.Downloader")
            .CallStatic("Download", {activity(), server.Url(path), savePath, "Receiver", "OnDownload"});
        // The empty check guards back(). A last message without the progress prefix ends the wait,
        // whether it tells of success or failure, so the caller has to look at which one came.
        ASSERT_TRUE(nolt::test::StepWhileLoading(
            [this] { return !receiver->messages.empty() && !receiver->messages.back().starts_with("progress:"); }));
    }
    [[nodiscard]] std::string savePath(const std::string& name) const { return (dataFolder() / name).string(); }

    LocalHttpServer server;
    Receiver* receiver = nullptr;
};

// Holds the transfer partway to look at the state between start and end. The 300000-byte body
// stalls after 100000 bytes, which shows as "progress:100000+300000"; letting 200000 more through
// ends it with "complete:300000+300000".
TEST_F(AndroidSideTest, DownloadReportsProgressThenCompleteOnceTheFileIsSavedWhole) {
    const std::string body(300000, 'x');
    server.Set("/app.apk", {.body = body, .fault = LocalHttpServer::Fault::Stall, .stallAt = 100000});
    AndroidJavaClass("com.gruv.gamesdk.Downloader")
        .CallStatic("Download",
                    {activity(), server.Url("/app.apk"), savePath("back/app.apk"), "Receiver", "OnDownload"});
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] {
        return !receiver->messages.empty() && receiver->messages.back() == "progress:100000+300000";
    })) << "the part on the wire is reported as loaded, of the announced total";
    // A completion or failure sent too early could stand anywhere in the list, so the whole list
    // is checked and not just its end.
    for (const auto& message : receiver->messages) {
        EXPECT_TRUE(message.starts_with("progress:")) << message;
    }
    EXPECT_FALSE(engine::File::Exists(savePath("back/app.apk"))) << "nothing is saved before the body is whole";

    server.LetThrough("/app.apk", 200000);
    // back() needs no empty check here, since the first wait has proved that the list holds a
    // message and nothing clears it.
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return receiver->messages.back().starts_with("complete:"); }));
    EXPECT_EQ(receiver->messages.back(), "complete:300000+300000");
    EXPECT_EQ(engine::File::ReadAllText(savePath("back/app.apk")), body);
    // The download has to leave the active count as well, not just send its last message.
    EXPECT_EQ(AndroidSide::ActiveDownloads(), 0u);
}

// Two cases break the transfer but keep a good save path. The other four fetch a good file, but
// their path climbs out of the data folder, lies elsewhere or is relative.
TEST_F(AndroidSideTest, DownloadFailsForABadTransferOrSavePathAndWritesNothing) {
    server.Set("/short.apk",
               {.body = std::string(5000, 'y'), .fault = LocalHttpServer::Fault::Truncate, .stallAt = 1000});
    server.Set("/missing.apk", {.status = 404, .body = "not here"});
    server.Set("/ok.apk", {.body = "fine"});
    const struct {
        const char* path;
        // Held as a string because the savePath() helper returns a temporary; a pointer into it
        // would dangle once the table is built.
        std::string savePath;
    } cases[] = {
        {"/short.apk", savePath("short.apk")},   {"/missing.apk", savePath("missing.apk")},
        {"/ok.apk", savePath("../outside.apk")}, {"/ok.apk", savePath("back/../../outside.apk")},
        {"/ok.apk", "/tmp/nolt-outside.apk"},    {"/ok.apk", "relative.apk"},
    };
    for (const auto& c : cases) {
        // Without this, the "failed:" left by the previous case would end the wait at once and
        // pass the check below.
        receiver->messages.clear();
        download(c.path, c.savePath);
        EXPECT_TRUE(receiver->messages.back().starts_with("failed:"))
            << c.path << " to " << c.savePath << ": " << receiver->messages.back();
        EXPECT_FALSE(engine::File::Exists(c.savePath)) << c.savePath;
    }
    // Both climbing paths come down to this file: "../" goes up one level, "back/../../" goes down
    // one and up two. The plain form is checked too, because a path through "back" can't be
    // resolved while that folder doesn't exist.
    EXPECT_FALSE(engine::File::Exists(dataFolder().parent_path() / "outside.apk"));
}

TEST_F(AndroidSideTest, AnswersComeFromTheSettings) {
    // Taken by reference, so the assignments below change what the later calls answer.
    auto& settings = AndroidSide::settings();
    settings.sdkChannel = "store";
    settings.availableBytes = 1234;
    settings.splashReply = "slient";
    settings.metaValues["CHANNEL"] = "meta-1";
    const AndroidJavaClass global("com.gruv.gamesdk.Global");
    EXPECT_EQ(activity().Call<std::string>("GetSDKChannel"), "store");
    EXPECT_EQ(global.CallStatic<std::int64_t>("GetAvailbaleMemory", {activity()}), 1234);
    EXPECT_EQ(global.CallStatic<std::string>("GetMetaValue", {activity(), "CHANNEL", "string"}), "meta-1");
    EXPECT_EQ(global.CallStatic<std::string>("GetMetaValue", {activity(), "OTHER", "string"}), "");
    EXPECT_TRUE(global.CallStatic<bool>("SetClipBoardText", {activity(), "copied"}));
    EXPECT_EQ(AndroidSide::clipboard(), "copied");

    activity().Call("WaitSplash", {"Receiver"});
    EXPECT_TRUE(receiver->messages.empty()) << "the reply is a message, delivered in a later frame";
    Step();
    // One Step is enough for delivery, and the prefix shows that the reply came in as DoSplash.
    // The text is passed on letter for letter, so its spelling must match the setting.
    EXPECT_EQ(receiver->messages, std::vector<std::string>{"splash:slient"});
}

TEST_F(AndroidSideTest, FileSizeIsTheSettingOrWhatTheServerAnnounces) {
    const auto folder = dataFolder() / "served";
    std::filesystem::create_directories(folder);
    engine::File::WriteAllText(folder / "pkg.apk", std::string(4321, 'z'));
    server.ServeFolder(folder);
    const AndroidJavaClass downloader("com.gruv.gamesdk.Downloader");
    // With no size set, the answer comes from the server: 4321 bytes for the served file, and -1
    // for one that it doesn't have.
    EXPECT_EQ(downloader.CallStatic<int>("GetURLFileSize", {server.Url("/pkg.apk")}), 4321);
    EXPECT_EQ(downloader.CallStatic<int>("GetURLFileSize", {server.Url("/none.apk")}), -1);
    // Set last because it overrides the server: the same address that gave 4321 now gives 99.
    AndroidSide::settings().urlFileSize = 99;
    EXPECT_EQ(downloader.CallStatic<int>("GetURLFileSize", {server.Url("/pkg.apk")}), 99);
}

// Each case makes one wrong call and looks for a piece of the exception's text, so the cases don't
// depend on the full wording.
TEST_F(AndroidSideTest, WrongCallsThrowAsTheJavaSideWould) {
    const AndroidJavaClass global("com.gruv.gamesdk.Global");
    // The key is the class name, a dot and the method name. The failure is also in place for the
    // other GoComment cases, which still expect NoSuchMethodError or NullPointerException, so the
    // arguments have to be checked before a set failure is thrown.
    AndroidSide::settings().failures["com.gruv.gamesdk.Global.GoComment"] = "java.lang.RuntimeException: no store";
    AndroidSide::settings().installAccepted = false;
    // The package exists, so the exception expected from InstallApp is due to the refused install
    // and not to a missing file.
    engine::File::WriteAllText(dataFolder() / "app.apk", "apk");
    const struct {
        const char* what;
        std::function<void()> call;
        const char* error;
    } cases[] = {
        {"unknown class", [] { AndroidJavaClass("com.gruv.gamesdk.Nothing"); }, "ClassNotFoundException"},
        {"unknown method", [&] { global.CallStatic("Missing", {activity()}); }, "NoSuchMethodError"},
        {"too few arguments", [&] { global.CallStatic("GoComment"); }, "NoSuchMethodError"},
        {"text for the activity", [&] { global.CallStatic("GoComment", {"activity"}); }, "NoSuchMethodError"},
        {"null activity", [&] { global.CallStatic("GoComment", {engine::JavaValue{}}); }, "NullPointerException"},
        {"result of another kind", [&] { (void)global.CallStatic<int>("JumpToAppStore", {activity()}); },
         "NoSuchMethodError"},
        {"instance method called static",
         [] { AndroidJavaClass(AndroidSide::kActivityClass).CallStatic("GetSDKChannel"); }, "is not static"},
        {"exception on the Java side", [&] { global.CallStatic("GoComment", {activity()}); }, "no store"},
        {"no installer",
         [&] {
             global.CallStatic("InstallApp", {activity(), (dataFolder() / "app.apk").string()});
         },
         "ActivityNotFoundException"},
        {"method on null", [] { AndroidJavaObject().Call("GetSDKChannel"); }, "NullPointerException"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached when the call returns normally. An exception of another type isn't caught
            // here; it fails the test and ends the loop.
            ADD_FAILURE() << c.what << " did not throw";
        } catch (const AndroidJavaException& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << c.what << ": " << error.what();
        }
    }
}

TEST_F(AndroidSideTest, NoJavaSideOffAndroid) {
    ConfigureApplication({.platform = engine::RuntimePlatform::LinuxPlayer});
    EXPECT_FALSE(AndroidSide::Present());
    EXPECT_THROW(AndroidJavaClass(AndroidJavaClass::kPlayerClass), AndroidJavaException);
    // The refused constructor above must not leave an entry in the list of calls.
    EXPECT_TRUE(AndroidSide::Calls().empty());
}

} // namespace
