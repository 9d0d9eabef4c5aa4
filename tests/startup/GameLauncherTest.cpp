/*
 * Starts the launcher on a copied sample package and checks what it leaves in the engine settings,
 * the recorded Android calls and the log. Adding the component runs the wake-up before launch()
 * returns; the splash reply, the start-up sequence and the hand-over to the game module need a
 * Step(). The order of these phases is proved by comparing the positions of their log lines. The
 * hand-over's stage and error are read from static members of the launcher, so the failure cases
 * rebuild the world and the data folder before each launch. The web view test needs no launcher
 * and calls the static entry point directly.
 */
#include "startup/GameLauncher.h"
#include "engine/android/AndroidSide.h"
#include "engine/app/Debug.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/DynamicFont.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/ShaderConfig.h"
#include "engine/ui/UIConfig.h"
#include "engine/webview/WebView.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/TaskExt.h"
#include "rendering/PipelineRes.h"
#include "startup/NoltLaunchFlowRecord.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/BuildInPackages.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nolt::GameLauncher;
using nolt::test::LogCapture;
using Stage = GameLauncher::HandOverStage;

// The launcher makes its own task manager, so these tests copy the package and start nothing.
class GameLauncherTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        UseSamplePackage();
    }
    // Leaves the given module as the sole built-in package. Call it after UseSamplePackage(),
    // whose packages it replaces, and before launch().
    void useModule(const char* path) const {
        nolt::test::WriteBuildInPackages(packageFolder(), {{"ds_pkg_926_.bytes", engine::File::ReadAllBytes(path)}});
    }
    // The logger is switched on and the exception listener attached before the component is added,
    // because the wake-up logs and may fail inside AddComponent. The game object owns the returned
    // launcher, so the pointer is good only until the world is reset.
    GameLauncher* launch(bool debugMode, std::shared_ptr<engine::RenderPipelineAsset> asset = nullptr) {
        nolt::Debuger::SetWorking();
        exceptionLog.Listen({engine::LogType::Exception});
        return engine::GameObject::Create("GameLauncher")->AddComponent<GameLauncher>(debugMode, std::move(asset));
    }
    // Index of the first line that holds the text; -1 when none does.
    static int lineIndex(const std::vector<std::string>& lines, const std::string& text) {
        const auto it =
            std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; });
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    nolt::test::EngineLogCapture exceptionLog;
    // A live view of the capture and not a copy: it grows as exceptions are logged and is empty
    // again after exceptionLog.Clear(). It has to be declared after exceptionLog, since members
    // are initialised in order of declaration.
    const std::vector<std::string>& exceptions = exceptionLog.Texts();
};

TEST_F(GameLauncherTest, WakeUpPreparesTheProcessAndDebugModeEntersTheModuleWithTrue) {
    auto asset = std::make_shared<engine::RenderPipelineAsset>("pipeline");
    // Registered before the launch so that the shader getters installed by the wake-up have
    // something to find under this name.
    engine::Shader::AddBuiltin(std::make_shared<engine::Shader>("UI/Default"));
    auto* launcher = launch(true, asset);

    EXPECT_EQ(engine::GraphicsSettings::renderPipelineAsset(), asset);
    EXPECT_TRUE(nolt::TaskExt::IsMainThread());
    EXPECT_EQ(engine::Screen::targetFrameRate(), 60);
    EXPECT_TRUE(nolt::Debuger::Enabled());
    ASSERT_TRUE(engine::ui::ShaderConfig::Get());
    EXPECT_EQ(engine::ui::ShaderConfig::Get()("UI/Default")->name(), "UI/Default");
    ASSERT_TRUE(nolt::PipelineRes::shaderGetter());
    EXPECT_EQ(nolt::PipelineRes::GetShader("UI/Default")->name(), "UI/Default");
    EXPECT_EQ(engine::ui::UIConfig::defaultFont(), "FZYaSong-B-GBK");
    for (const char* name : {"Source Han Sans CN", "FZYaSong-B-GBK"}) {
        // The cast gives null both for a name that was not registered and for a font of another
        // kind, so the assertion covers the two.
        const auto font = std::dynamic_pointer_cast<engine::ui::DynamicFont>(engine::ui::FontManager::GetFont(name));
        ASSERT_TRUE(font) << name;
        EXPECT_TRUE(font->nativeFont()) << name << " has its font asset";
    }
    const auto& calls = engine::AndroidSide::Calls();
    // The exact count and the fixed positions make this a check on order too: one more Java call
    // during wake-up, or a swapped pair, fails here.
    ASSERT_EQ(calls.size(), 3u) << "the activity lookup, the notch-screen layout, the splash";
    EXPECT_EQ(calls[0].method, "currentActivity");
    EXPECT_EQ(calls[1].className, "com.gruv.gamesdk.Global");
    EXPECT_EQ(calls[1].method, "FullNotchScreen");
    EXPECT_EQ(calls[2].method, "WaitSplash");
    EXPECT_EQ(calls[2].args, std::vector<std::string>{"[SplashReciever]"});
    // The task manager has to sit on the launcher's own object and be the one the singleton
    // returns, as the start-up routines run on it.
    EXPECT_EQ(nolt::NoltCoroutineManager::Singleton(),
              launcher->gameObject()->GetComponent<nolt::NoltCoroutineManager>());
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
    EXPECT_TRUE(engine::Screen::autorotateToLandscapeLeft() && engine::Screen::autorotateToLandscapeRight());
    EXPECT_FALSE(engine::Screen::autorotateToPortrait() || engine::Screen::autorotateToPortraitUpsideDown());
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);

    // The sample's channel waits for the Android side's splash, whose empty reply comes a frame
    // later; wake-up, splash, start-up sequence and hand-over then ran in this order.
    EXPECT_EQ(lineIndex(LogCapture::Lines(), "theLanguageOfTheSystem > "), -1) << "the splash waits for the reply";
    Step();
    const auto lines = LogCapture::Lines();
    const int wake = lineIndex(lines, ",GameLauncher wake up, CompatibleFlag,4");
    const int wakeEnd = lineIndex(lines, "GameLauncher wake up end");
    const int splash = lineIndex(lines, "it s starting to flicker");
    const int sequence = lineIndex(lines, "theLanguageOfTheSystem > ");
    const int handOver = lineIndex(lines, "launchGameModule start");
    const int run = lineIndex(lines, "HotCodeApp run succeeded");
    const int entry = lineIndex(lines, "GameManager.Initialize received,GameLauncher,True");
    // Only the first position is compared with 0. A later line that is missing has position -1,
    // which cannot be greater than the position before it, so the chain fails at that link.
    EXPECT_GE(wake, 0);
    EXPECT_LT(wake, wakeEnd);
    EXPECT_LT(wakeEnd, splash);
    EXPECT_LT(splash, sequence);
    EXPECT_LT(sequence, handOver);
    EXPECT_LT(handOver, run);
    EXPECT_LT(run, entry) << "the module is entered with the launcher object and debug flag true";
    EXPECT_EQ(nolt::NoltLaunchFlowRecord::didEvtList(), std::vector<nolt::FlowEvent>{nolt::FlowEvent::Launch});

    EXPECT_EQ(GameLauncher::handOverStage(), Stage::Entered) << "the routine pauses one frame after the entry";
    Step();
    EXPECT_EQ(GameLauncher::handOverStage(), Stage::Finished);
    EXPECT_GE(lineIndex(LogCapture::Lines(), "GameManager first frame after Initialize"), 0);
    EXPECT_TRUE(exceptions.empty());
}

// No Step() is needed: the wake-up itself connects the engine log to the logger, and the line
// arrives within the Log call.
TEST_F(GameLauncherTest, EngineLogLinesReachTheLoggerAfterWakeUp) {
    launch(true);
    engine::Debug::Log("engine line");
    EXPECT_GE(lineIndex(LogCapture::Lines(), "engine line"), 0);
}

// Each row breaks the hand-over at another point, from a package without code to an entry that
// throws. All of them must end in stage Failed with their own reason.
TEST_F(GameLauncherTest, AFailedHandOverEndsWithItsErrorAndDoesNotEnterTheModule) {
    const struct {
        const char* what;
        const char* module; // null: no code package at all
        const char* removeImage;
        const char* reason;
    } cases[] = {
        {"no module", nullptr, nullptr, "no game module"},
        {"no GameManager", NOLT_FIXTURE_MODULE_2, nullptr, "has no type GameManager"},
        {"no public static Initialize", NOLT_FIXTURE_MODULE_3, nullptr, "has no public static Initialize"},
        {"missing metadata image", NOLT_SAMPLE_MODULE_PATH, "Pipelines.IO.dll", "Code/Pipelines.IO.dll is missing"},
        {"entry throws", NOLT_FIXTURE_MODULE_4, nullptr, "fixture entry failed"},
    };
    for (const auto& c : cases) {
        // The fixture's SetUp runs once for the whole table, so each row redoes it by hand. The
        // old launcher goes with the world, the data folder is emptied of what the last row
        // unpacked, and the cleared capture lets the count of one below refer to this row alone.
        engine::World::Reset();
        exceptionLog.Clear();
        fs::remove_all(dataFolder());
        fs::create_directories(dataFolder());
        ConfigureApplication({});
        UseSamplePackage();
        if (c.module) {
            useModule(c.module);
        } else {
            nolt::test::WriteBuildInPackages(packageFolder(), {});
        }
        // Removed after the package is copied, or the copy would bring it back. On disk the image
        // has the suffix ".bytes", while the expected error names it without:
        // Pipelines.IO.dll.bytes is reported as Code/Pipelines.IO.dll.
        if (c.removeImage) {
            fs::remove(packageFolder() / "Resources" / "Code" / (std::string(c.removeImage) + ".bytes"));
        }

        launch(true);
        Step(); // the Android side's splash reply
        EXPECT_EQ(GameLauncher::handOverStage(), Stage::Failed) << c.what;
        // The reason is searched for within the error, so the message may say more around it.
        EXPECT_NE(GameLauncher::handOverError().find(c.reason), std::string::npos)
            << c.what << ": " << GameLauncher::handOverError();
        ASSERT_EQ(exceptions.size(), 1u) << c.what << ": the error is in the engine log";
        EXPECT_NE(exceptions[0].find(c.reason), std::string::npos) << exceptions[0];
        // This is the text the sample module's entry logs when it is reached, so -1 shows that no
        // row got that far.
        EXPECT_EQ(lineIndex(LogCapture::Lines(), "GameManager.Initialize"), -1) << c.what;
        StepFrames(2);
        EXPECT_EQ(GameLauncher::handOverStage(), Stage::Failed) << c.what << ": nothing further happens";
    }
}

TEST_F(GameLauncherTest, ShowWebViewTwiceReplacesTheViewOnOneHost) {
    GameLauncher::ShowWebView("https://example.invalid/a");
    auto* host = engine::GameObject::Find("[WebView]");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->IsPersistent());
    auto* first = host->GetComponent<engine::WebView>();
    GameLauncher::ShowWebView("https://example.invalid/b");
    EXPECT_EQ(engine::GameObject::Find("[WebView]"), host);
    // Exactly one view right after the second call means the old one is removed at once and not at
    // the end of a frame.
    const auto views = host->GetComponents<engine::WebView>();
    ASSERT_EQ(views.size(), 1u);
    // The old pointer is compared but not followed, because its view may already be gone.
    EXPECT_NE(views[0], first);
    EXPECT_EQ(views[0]->loadedUrls(), std::vector<std::string>{"https://example.invalid/b"});
    EXPECT_TRUE(views[0]->isShown());
    EXPECT_TRUE(views[0]->settings.backButtonEnabled && views[0]->settings.loadWithOverviewMode);
    EXPECT_FALSE(views[0]->settings.horizontalScrollBarEnabled || views[0]->settings.verticalScrollBarEnabled);

    // This test does not go through launch(), so it has to switch the logger on itself before the
    // page events are raised.
    nolt::Debuger::SetWorking();
    views[0]->RaisePageFinished("https://example.invalid/b", 200);
    views[0]->RaisePageError("timeout", -2);
    const auto lines = LogCapture::Lines();
    EXPECT_GE(lineIndex(lines, "OnPageFinished -- https://example.invalid/b --200"), 0);
    // The separator is " --" and the code follows directly: "timeout" with -2 gives "timeout
    // ---2", just as 200 gives "--200" above.
    EXPECT_GE(lineIndex(lines, "OnPageErrorReceived -- timeout ---2"), 0);
}

} // namespace
