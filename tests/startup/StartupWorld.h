#pragma once
// Fixture of the start-up tests: a fresh world, and what a process start of the launcher sets up
// before its steps run (startGame: the task manager on the "launcher" object, debugging on, the
// data folders made). SetUp starts nothing, so a test first copies the sample package or writes
// its own; restart() is another process start on the same folders. The start-up windows, once
// installed as the tip's views, answer questions by their buttons; the logger's lines are read
// as texts.

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLoadingPannel.h"
#include "startup/NoltPopupPanel.h"
#include "startup/NoltSelectLanguagePannel.h"
#include "startup/NoltStartupTip.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nolt::test {

class StartupWorld : public FreshWorld {
protected:
    // A process start. A test with start steps of its own overrides it, calling this first.
    virtual void startGame() {
        engine::GameObject::Create("launcher")->AddComponent<NoltCoroutineManager>();
        Debuger::SetWorking();
        NoltPathUtil::InitPath();
    }
    // Another process on the same folders and files: a fresh world, the app's settings, startGame.
    void restart(engine::ApplicationSettings settings = {}) {
        engine::World::Reset();
        ConfigureApplication(std::move(settings));
        startGame();
    }

    // The package folder becomes a copy of the sample package the build made: configuration,
    // channel, fonts, language texts, metadata images and the game module.
    void UseSamplePackage() const {
        std::filesystem::remove_all(packageFolder());
        CopyPackage(NOLT_SAMPLE_PACKAGE_DIR);
    }
    // The player's device speaks English, and the start-up texts are read for it.
    void SpeakEnglish() {
        ConfigureApplication(English());
        NoltLanguageConfig::LoadLanguage();
    }
    [[nodiscard]] static engine::ApplicationSettings English() {
        return {.systemLanguage = engine::SystemLanguage::English};
    }

    // The pop-up and loading windows (and the language window when asked) as the tip's views.
    void InstallViews(bool withLanguageWindow = false) {
        popup = NoltPopupPanel::CreateInstance();
        loading = NoltLoadingPannel::CreateInstance();
        language = withLanguageWindow ? NoltSelectLanguagePannel::CreateInstance() : nullptr;
        NoltStartupTip::SetView(popup, loading, language);
    }
    // A question is on screen.
    [[nodiscard]] bool asking() const { return popup && popup->window && popup->window->visible(); }
    [[nodiscard]] std::string question() const { return popup->m_tipLabel->text(); }
    // Clicks confirm or cancel of the question on screen.
    void answer(bool yes) const {
        ASSERT_TRUE(asking()) << "no question is shown";
        ASSERT_TRUE((yes ? popup->m_confirmBtn : popup->m_cancelBtn)->FireClick());
    }

    // Draws the console gesture "2,1" on the touch screen (quadrant 2, then 1) with the console on,
    // one frame a touch.
    void DrawGestureTwoOne() {
        Debuger::logToGUI = true;
        engine::Input::SetTouchSupported(true);
        for (const engine::Vector2 point : {engine::Vector2{400, 800}, engine::Vector2{1500, 800}}) {
            engine::Input::SetTouches({{0, point, engine::TouchPhase::Moved}});
            Step();
        }
        engine::Input::SetTouches({{0, {1500, 800}, engine::TouchPhase::Ended}});
        Step();
    }

    // The logger's lines since the test began.
    static bool Logged(const std::string& part) { return LogCapture::Logged(part); }
    static bool LoggedExactly(const std::string& text) { return LogCapture::LoggedExactly(text); }
    static int Count(const std::string& part) { return LogCapture::Count(part); }

    std::shared_ptr<NoltPopupPanel> popup;
    std::shared_ptr<NoltLoadingPannel> loading;
    std::shared_ptr<NoltSelectLanguagePannel> language;
};

} // namespace nolt::test
