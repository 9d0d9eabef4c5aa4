// test-labels: threads
#include "app/LauncherProgram.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "resources/EncryptFileStream.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltBackFileList.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using nolt::NoltPathUtil;
using Bytes = std::vector<std::uint8_t>;
using Fault = nolt::test::LocalHttpServer::Fault;

// A file of the background list; a higher level is downloaded earlier.
struct Listed {
    std::string res;
    int level;
};

// The launcher program runs the sample package against a loopback CDN whose version
// configuration names a background list; the frames run on the manual clock.
class GameManagerTest : public nolt::test::FreshWorld {
protected:
    // The order matters: the package is copied first, then its LocalConfig.txt is replaced,
    // because the server's address is known only at run time. The placeholders of configUrl are
    // filled with appVer 1 and configTag "release", which leads to the path served below. Its
    // backRes 7 in turn leads to back/7.json.
    void SetUp() override {
        FreshWorld::SetUp();
        CopyPackage(NOLT_SAMPLE_PACKAGE_DIR);
        engine::File::WriteAllText(packageFolder() / "Resources" / "LocalConfig.txt", R"({"formal": {
            "appVer": 1, "forceResVer": 0, "configTag": "release", "configUrl": "config/{0}/{1}/version.json",
            "channelUrl": {"official": [")" + server.Url("/cdn/") + R"("]}, "setting": {"buildId": "1001"}}})");
        server.Set("/cdn/config/1/release/version.json",
                   {200, R"({"app": 1, "appUrl": "app/{2}/game.apk", "backRes": 7, "backResUrl": "back/{2}.json",
                             "backDownloadUrl": "backfiles/"})"});
    }

    // The background list and its files, each answer held until let through.
    void offer(const std::vector<Listed>& files) {
        std::string list = R"({"files": [)";
        for (const auto& file : files) {
            const std::string body = "bytes of " + file.res;
            // The comma depends on the last character so far: after the opening '[' there is none,
            // after a finished entry there is one. The md5 is taken over the plain body as it is
            // sent, not over the form it is stored in.
            list += (list.back() == '[' ? "" : ",") + std::string(R"({"res": ")") + file.res + R"(", "md5": ")" +
                    NoltPathUtil::GetMd5(Bytes(body.begin(), body.end())) + R"(", "ver": 3, "level": )" +
                    std::to_string(file.level) + R"(, "size": )" + std::to_string(body.size()) + "}";
            // Held before the first byte, so a request is counted while its download keeps a
            // worker busy.
            server.Set(path(file.res), {.body = body, .fault = Fault::Stall, .stallAt = 0});
        }
        server.Set("/cdn/back/7.json", {200, list + R"(], "urls": []})"});
    }
    // Runs the program until the game module's entry has returned; its exit code.
    int runToTheEntry() {
        // Start gives an exit code only if the program ends before its frames begin. Otherwise
        // frames are stepped until a quit is requested. That request does not prevent further
        // stepping, so a test can go on with the same program afterwards.
        options.packageDir = packageFolder().string();
        options.dataDir = dataFolder().string();
        options.android = true;
        options.answer = app::PromptAnswer::No;
        program =
            std::make_unique<app::LauncherProgram>(options, app::TerminalFrontEnd::Terminal{&out, &err, -1, false});
        if (const auto failed = program->Start()) {
            return *failed;
        }
        auto& loop = engine::Engine::Instance();
        EXPECT_TRUE(nolt::test::StepWhileLoading([&] { return loop.quitRequested(); })) << out.str() << err.str();
        return loop.quitCode();
    }
    // The folder 3 is the "ver" that each offered entry carries.
    static std::string path(const std::string& res) { return "/cdn/backfiles/3/" + res; }
    int requests(const std::string& res) const { return server.RequestCount(path(res)); }
    // Reads a stored file back through the decoding stream, so the result can be compared with the
    // plain body. A file that was never stored gives "missing", which no body equals.
    static std::string stored(const std::string& res) {
        if (!engine::File::Exists(NoltPathUtil::GetBackABPath(res))) {
            return "missing";
        }
        nolt::EncryptFileStream file(NoltPathUtil::GetBackABPath(res), 0);
        Bytes decoded(("bytes of " + res).size());
        // Cut to the number of bytes really read, so a file that is too short differs from the
        // expected text.
        decoded.resize(file.Read(decoded, 0, decoded.size()));
        return std::string(decoded.begin(), decoded.end());
    }

    // Declared before the program and so destroyed after it: the server is still there while the
    // program shuts down.
    nolt::test::LocalHttpServer server;
    app::LauncherOptions options;
    std::unique_ptr<app::LauncherProgram> program;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(GameManagerTest, BackgroundFilesArriveByPriorityAfterTheEntryWhileTheFramesGoOn) {
    // The list is not in order of level: the lowest two stand first and fourth, so downloading in
    // list order would fail the checks. By level the first five are 9, 8, 5, 5 and 4, which leaves
    // 1 and 0.
    const std::vector<Listed> files = {{"low.9", 1},  {"top.9", 9},  {"mid1.9", 5}, {"lowest.9", 0},
                                       {"high.9", 8}, {"mid2.9", 5}, {"mid3.9", 4}};
    // Must come before the run, since the program fetches the list from this server.
    offer(files);
    ASSERT_EQ(runToTheEntry(), 0) << err.str();

    // Frames go on after the entry: five workers take the five highest priorities.
    const int entryFrame = engine::Time::frameCount();
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] {
        int first = 0;
        for (const char* res : {"top.9", "high.9", "mid1.9", "mid2.9", "mid3.9"}) {
            first += requests(res);
        }
        return first == 5;
    }));
    EXPECT_EQ(server.RequestCount("/cdn/back/7.json"), 1);
    // All five workers are held by stalled answers, so 30 more frames must not bring a sixth
    // request.
    StepFrames(30, 0.1f);
    EXPECT_EQ(requests("low.9") + requests("lowest.9"), 0) << "lower priorities wait for a free worker";
    EXPECT_TRUE(nolt::NoltBackFileList::Singleton().IsDownloading());

    // Finishing these downloads frees the workers; only then can the last two files be requested.
    for (const char* res : {"top.9", "high.9", "mid1.9", "mid2.9", "mid3.9"}) {
        server.LetThrough(path(res), 1000);
    }
    ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return requests("low.9") + requests("lowest.9") == 2; }));
    server.LetThrough(path("low.9"), 1000);
    server.LetThrough(path("lowest.9"), 1000);
    ASSERT_TRUE(nolt::test::StepWhileLoading([] { return nolt::NoltBackFileList::Singleton().isAllLoaded(); }));
    for (const auto& file : files) {
        EXPECT_EQ(stored(file.res), "bytes of " + file.res) << "in the background folder, in the stream form";
    }
    // StepFrames alone accounts for 30 frames; the waits before and after it must have added more.
    EXPECT_GT(engine::Time::frameCount(), entryFrame + 30);
}

} // namespace
