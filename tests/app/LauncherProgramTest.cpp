// test-labels: threads
#include "app/LauncherProgram.h"

#include "engine/android/AndroidSide.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/io/File.h"
#include "resources/NoltPathUtil.h"
#include "startup/FlowEvent.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLaunchFlowRecord.h"
#include "startup/NoltVersionConfig.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SplashPackage.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/BackCdnTree.h"
#include "tools/nolt-pack/CdnTree.h"
#include "tools/nolt-pack/ForcedCdnTree.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using app::LauncherProgram;

// The launcher program as a new user runs it, in this process: the sample package with its
// channel's base URLs on a loopback server, and the frames on the manual clock.
class LauncherProgramTest : public nolt::test::FreshWorld {
protected:
    // The local configuration is written after the package is copied, so that the channel's base
    // URL is the one of this test's server. With appVer 1 and configTag release, configUrl turns
    // into config/1/release/version.json, the path that the tests below serve and count.
    void SetUp() override {
        FreshWorld::SetUp();
        CopyPackage(NOLT_SAMPLE_PACKAGE_DIR);
        engine::File::WriteAllText(packageFolder() / "Resources" / "LocalConfig.txt", R"({"formal": {
            "appVer": 1, "forceResVer": 0, "configTag": "release", "configUrl": "config/{0}/{1}/version.json",
            "channelUrl": {"official": [")" + server.Url("/cdn/") + R"("]}, "setting": {"buildId": "1001"}}})");
    }
    // Runs the program until it ends; its exit code.
    int run(app::PromptAnswer answer, int inputFd = -1) {
        // The options belong to the fixture, so a test can set the others, such as android or
        // maxSeconds, before the run. These three are overwritten on each run.
        options.packageDir = packageFolder().string();
        options.dataDir = dataFolder().string();
        options.answer = answer;
        // The program writes to the fixture's two string streams, which the tests read afterwards.
        // The last value says that the terminal is not interactive, so the status comes as plain
        // lines without redrawing.
        program =
            std::make_unique<LauncherProgram>(options, app::TerminalFrontEnd::Terminal{&out, &err, inputFd, false});
        // Start gives an exit code when the program cannot go on. An empty result means that it is
        // running and needs its frames stepped.
        if (const auto failed = program->Start()) {
            return *failed;
        }
        auto& loop = engine::Engine::Instance();
        // Frames are stepped until something asks the engine loop to quit. If that does not
        // happen, the check fails here and prints both streams.
        EXPECT_TRUE(nolt::test::StepWhileLoading([&] { return loop.quitRequested(); })) << out.str() << err.str();
        return loop.quitCode();
    }
    [[nodiscard]] int occurrences(const std::string& text) const {
        int count = 0;
        // The search goes on one character after the last match, so overlapping matches count too:
        // "aa" is found twice in "aaa".
        for (auto at = out.str().find(text); at != std::string::npos; at = out.str().find(text, at + 1)) {
            ++count;
        }
        return count;
    }

    nolt::test::LocalHttpServer server;
    app::LauncherOptions options;
    std::unique_ptr<LauncherProgram> program;
    std::ostringstream out;
    std::ostringstream err;
};

// The server is stopped before the start, so the version configuration cannot be fetched. The
// answer No then presses Cancel, and the screen must show the question, its choices and the answer
// taken, while the error stream names the question that ended the run.
TEST_F(LauncherProgramTest, AServerThatIsDownShowsTheRetryQuestionAndNoQuits) {
    server.Stop();
    EXPECT_EQ(run(app::PromptAnswer::No), LauncherProgram::kExitQuitAtPrompt);
    EXPECT_NE(out.str().find("Checking for updates..."), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\n== Notice ==\nThe network is unavailable. Check the connection and try again.\n"
                             "  [1] Confirm  [2] Cancel\n> Cancel\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(err.str().find("nolt-launcher: quit at the question \"Notice  The network is unavailable."),
              std::string::npos)
        << err.str();
}

TEST_F(LauncherProgramTest, ThePlayerRetriesOnTheInputAndAnEndedInputEndsTheProgram) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The whole input is prepared before the run: one line that picks Confirm, and then the closed
    // write end. The first question reads the 1 and retries; the second finds the end of the
    // input. With the write end left open, a read would wait for more instead of seeing that end.
    ASSERT_EQ(::write(pipeFds[1], "1\n", 2), 2);
    ::close(pipeFds[1]);
    EXPECT_EQ(run(app::PromptAnswer::Ask, pipeFds[0]), LauncherProgram::kExitQuitAtPrompt);
    ::close(pipeFds[0]);
    EXPECT_EQ(occurrences("answer [1-2]: "), 2) << out.str();
    EXPECT_EQ(server.RequestCount("/cdn/config/1/release/version.json"), 10) << "five passes, a retry, five more";
    EXPECT_NE(err.str().find("the input has ended"), std::string::npos) << err.str();
}

TEST_F(LauncherProgramTest, TheChannelsSplashPicturesAreShownBeforeTheStart) {
    nolt::test::WriteSplashPackage(packageFolder(), "yvra_gp", {"splash/yvra_9"},
                                   {{"ds_pkg_926_.bytes", engine::File::ReadAllBytes(NOLT_SAMPLE_MODULE_PATH)}});
    options.android = true;
    options.splashReply = "slient";
    options.debugMode = true;
    // This test sets no time limit, so the program has to reach its end by itself.
    EXPECT_EQ(run(app::PromptAnswer::No), 0) << err.str();
    EXPECT_EQ(occurrences("picture: splash/yvra_9\n"), 1) << out.str();
    EXPECT_TRUE(nolt::NoltVersionConfig::IsUnderMark()) << "the Android side's reply";
}

// Launcher runs against a CDN whose version configuration announces an app build.
class LauncherAppUpdateTest : public LauncherProgramTest {
protected:
    // The members are pasted into a JSON object behind appUrl, so they are written without braces
    // and without a leading comma. The {2} in appUrl becomes the announced build: "app": 2 leads
    // to app/2/game.apk. Call this before the run, which fetches the configuration.
    void announce(const std::string& members) {
        server.Set("/cdn/config/1/release/version.json", {200, R"({"appUrl": "app/{2}/game.apk", )" + members + "}"});
    }
    // Runs the program on the simulated Android side.
    int runOnAndroid(app::PromptAnswer answer, int inputFd = -1, std::optional<double> maxSeconds = std::nullopt) {
        options.android = true;
        // This replaces whatever the test had put into options.maxSeconds, so a limit for an
        // Android run has to come in as the argument.
        options.maxSeconds = maxSeconds;
        return run(answer, inputFd);
    }
    // The events come from a static record, so they can still be asked for after the run has
    // ended.
    static bool happened(nolt::FlowEvent event) {
        const auto& events = nolt::NoltLaunchFlowRecord::didEvtList();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    [[nodiscard]] bool said(const std::string& text) const { return err.str().find(text) != std::string::npos; }
};

TEST_F(LauncherAppUpdateTest, TheInstalledBuildGoesOnThroughTheForcedUpdateIntoTheGame) {
    // The announced build equals the installed appVer of 1, so there is nothing to offer and the
    // flow goes on to the resource check.
    announce(R"("app": 1)");
    EXPECT_EQ(runOnAndroid(app::PromptAnswer::No, -1, 2), 0) << err.str();
    EXPECT_TRUE(happened(nolt::FlowEvent::CheckResUpdate)) << err.str();
    EXPECT_TRUE(happened(nolt::FlowEvent::UpdateResEnd)) << "no forced version is announced: nothing to fetch";
    EXPECT_EQ(out.str().find("Version 2"), std::string::npos) << "no update is offered";
}

TEST_F(LauncherAppUpdateTest, ANewerBuildIsDownloadedAndInstalledOnYes) {
    announce(R"("app": 2)");
    // The content does not matter, as the test looks at the question, the exit code and the
    // install request. The path is the one that appUrl gives for build 2.
    server.Set("/cdn/app/2/game.apk", {200, std::string(3000, 'a')});
    EXPECT_EQ(runOnAndroid(app::PromptAnswer::Yes), LauncherProgram::kExitLeftForUpdate);
    EXPECT_NE(out.str().find("Version 2 is available (installed: 1). Update now?"), std::string::npos) << out.str();
    // Asserted rather than expected, because front() on an empty list below would be undefined.
    ASSERT_EQ(engine::AndroidSide::Installs().size(), 1U);
    EXPECT_TRUE(
        said("nolt-launcher: the platform side installs the new build from " + engine::AndroidSide::Installs().front()))
        << err.str();
}

TEST_F(LauncherAppUpdateTest, TheStoreOpensOnAnAnswerFromTheInput) {
    announce(R"("app": 2, "appStore": true)");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ASSERT_EQ(::write(pipeFds[1], "1\n", 2), 2);
    // Here the write end stays open during the run, so the program can end on the answer and not
    // on an ended input.
    EXPECT_EQ(runOnAndroid(app::PromptAnswer::Ask, pipeFds[0]), LauncherProgram::kExitLeftForUpdate);
    ::close(pipeFds[1]);
    ::close(pipeFds[0]);
    EXPECT_TRUE(said("the platform side opened the app store for the new build")) << err.str();
    // With appStore set, the store takes the place of the download, so no install may have been
    // requested.
    EXPECT_TRUE(engine::AndroidSide::Installs().empty());
}

TEST_F(LauncherAppUpdateTest, WithoutAnInstallerThePackageAddressOpensAndTheProgramEnds) {
    announce(R"("app": 2)");
    // The android option stays off, which is the case without an installer. The limit is set
    // directly because this test calls run(), which leaves it alone.
    options.maxSeconds = 30;
    EXPECT_EQ(run(app::PromptAnswer::Yes), LauncherProgram::kExitLeftForUpdate) << err.str();
    const std::string package = server.Url("/cdn/app/2/game.apk");
    EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{package});
    EXPECT_TRUE(said("nolt-launcher: opened " + package + " for the new build")) << err.str();
    EXPECT_EQ(server.RequestCount("/cdn/app/2/game.apk"), 0) << "the browser fetches it, not the game";
}

TEST_F(LauncherAppUpdateTest, DecliningAMandatoryBuildQuits) {
    announce(R"("app": 2, "forceApp": true)");
    // With forceApp set, Cancel does not lead on into the game. The missing resource check below
    // shows that the flow stopped at the question.
    EXPECT_EQ(runOnAndroid(app::PromptAnswer::No), LauncherProgram::kExitQuitAtPrompt);
    EXPECT_NE(out.str().find("> Cancel"), std::string::npos) << out.str();
    EXPECT_FALSE(happened(nolt::FlowEvent::CheckResUpdate));
}

TEST_F(LauncherProgramTest, AModuleStillRunningAtTheTimeLimitEndsWithItsOwnCodeAndSaysWhy) {
    // The sample module keeps running until the background set is in; this list never comes.
    server.Set("/cdn/config/1/release/version.json",
               {200, R"({"app": 1, "backRes": 1, "backResUrl": "config/{0}/{1}/backList_{2}.json",
                        "backDownloadUrl": "back/"})"});
    // The server is given no answer for backList_1.json, so the module can't finish and the limit
    // has to end the run. The code differs from a normal end, and the last line on the error
    // stream must name what the module was waiting for.
    options.maxSeconds = 25;
    EXPECT_EQ(run(app::PromptAnswer::Yes), LauncherProgram::kExitStillRunning) << err.str();
    EXPECT_GE(server.RequestCount("/cdn/config/1/release/backList_1.json"), 2) << "the list is asked for again";
    EXPECT_TRUE(err.str().ends_with(
        "nolt-launcher: the game module was still running after 25 s: waiting for the background list\n"))
        << err.str();
}

TEST_F(LauncherProgramTest, TheUpdateEndsWholeAndTheGamesLoadingLineFollows) {
    const fs::path files = dataFolder() / "files";
    // Both sets hold eight files of 4096 bytes, each file filled with a letter of its own. 8 x
    // 4096 is 32768 bytes, or 32.00K, which is the total the progress line below must show: the
    // forced set alone, without the background set.
    for (const char* kind : {"force", "back"}) {
        fs::create_directories(files / kind);
        for (int i = 0; i < 8; ++i) {
            engine::File::WriteAllText(files / kind / (kind + std::to_string(i) + ".9"), std::string(4096, 'a' + i));
        }
    }
    // The tree lies in a folder named cdn under the served one, so its URLs start with /cdn/, as
    // the channel's base URL does.
    const fs::path cdn = dataFolder() / "tree" / "cdn";
    (void)nolt::pack::ForcedCdnTree::Write(files / "force", cdn, "1", "release", 1);
    (void)nolt::pack::BackCdnTree::Write(files / "back", cdn, "1", "release", 1);
    (void)nolt::pack::CdnTree::Write(cdn, "1", "release");
    server.ServeFolder(dataFolder() / "tree");
    // On this clock the background files may take longer than the limit: the lines come first.
    options.maxSeconds = 30;
    const int code = run(app::PromptAnswer::Yes);
    // Both codes are accepted, since the background files may or may not be in before the limit.
    EXPECT_TRUE(code == 0 || code == LauncherProgram::kExitStillRunning) << code << err.str();
    const std::string screen = out.str();
    const auto updated = screen.find("\n[100%] Updating resources 32.00/32.00K\n");
    ASSERT_NE(updated, std::string::npos) << screen;
    // The search starts at the finished update line, so a loading line printed earlier does not
    // count.
    EXPECT_NE(screen.find("\nLoading...\n", updated), std::string::npos) << "the game's own line follows: " << screen;
}

TEST_F(LauncherProgramTest, APackageFolderWithoutResourcesIsRefused) {
    fs::remove_all(packageFolder() / "Resources");
    EXPECT_EQ(run(app::PromptAnswer::No), LauncherProgram::kExitBadSetup);
    EXPECT_NE(err.str().find("is no package folder"), std::string::npos);
}

TEST_F(LauncherProgramTest, TheLanguageOptionIsThePlayersChoiceAndMustBeAFolderName) {
    // Joined to a path, this value would lead out of the language folders. It must be refused
    // before it is recorded as the player's choice, which the last check of this half looks at.
    options.language = "../up";
    EXPECT_EQ(run(app::PromptAnswer::No), LauncherProgram::kExitBadSetup);
    EXPECT_NE(err.str().find("--language ../up is no language code"), std::string::npos);
    EXPECT_FALSE(nolt::NoltLanguageConfig::LanguageSelected());

    options.language = "fr";
    options.packageDir = packageFolder().string();
    options.dataDir = dataFolder().string();
    // The second half calls Start itself and steps no frames: the language has to be in place as
    // soon as Start returns. An empty result means that the setup was accepted.
    program = std::make_unique<LauncherProgram>(options, app::TerminalFrontEnd::Terminal{&out, &err, -1, false});
    EXPECT_FALSE(program->Start());
    EXPECT_TRUE(nolt::NoltLanguageConfig::LanguageSelected()) << "the start-up offers no choice";
    EXPECT_EQ(nolt::NoltPathUtil::resLanguage(), "fr");
}

} // namespace
