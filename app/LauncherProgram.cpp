/*
 * Sets up the engine for one run and turns the way it ends into an exit code. Run picks the wall
 * clock, calls Start and then lets the engine loop go until someone requests a quit. Start
 * validates the folders, configures the application and registers two end-of-frame hooks, one for
 * the terminal front end and one that watches the hand-over. The watch polls the launcher's stage
 * and ends the run through quit, whose code comes back to Run as the loop's result.
 */
#include "app/LauncherProgram.h"

#include "app/PlayerText.h"
#include "engine/android/AndroidSide.h"
#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/hotcode/CodeModuleHost.h"
#include "engine/io/Directory.h"
#include "foundation/Debuger.h"
#include "startup/GameLauncher.h"
#include "startup/NoltBackFileList.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLanguageFileList.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <unistd.h>

namespace app {

namespace {
using Stage = nolt::GameLauncher::HandOverStage;

engine::SystemLanguage systemLanguage() {
    // "zh_CN.UTF-8" gives Simplified Chinese; an unset LANG or another language gives English.
    const char* lang = std::getenv("LANG");
    return lang && std::string_view(lang).starts_with("zh") ? engine::SystemLanguage::ChineseSimplified
                                                            : engine::SystemLanguage::English;
}
} // namespace

TerminalFrontEnd::Terminal LauncherProgram::StandardTerminal() {
    // The last value tells whether stdout is a terminal. Redirected to a file it is false, and the
    // front end then writes plain lines instead of redrawing one in place.
    return {&std::cout, &std::cerr, STDIN_FILENO, ::isatty(STDOUT_FILENO) == 1};
}

LauncherProgram::LauncherProgram(LauncherOptions options, TerminalFrontEnd::Terminal terminal)
    : options(std::move(options)), terminal(terminal) {}

int LauncherProgram::Run() {
    engine::Engine::Instance().UseWallClock();
    // A failed set-up returns before the loop and before frontEnd is used, since Start may not
    // have created it yet.
    if (const auto failed = Start()) {
        return *failed;
    }
    const int code = engine::Engine::Instance().Run();
    // Closed before the summary is printed, so that line does not run on from a status line drawn
    // in place.
    frontEnd->Close();
    if (code == 0) {
        *terminal.out << Summary() << '\n' << std::flush;
    }
    return code;
}

std::string LauncherProgram::Summary() const {
    // The clock is read at the call, so the duration and the rate cover the run up to this moment.
    return fetched ? fetched->Line(engine::Time::realtimeSinceStartup()) : std::string();
}

std::optional<int> LauncherProgram::Start() {
    // Checked before the data folder is created, so a wrong --package leaves no new folder behind.
    if (!std::filesystem::is_directory(std::filesystem::path(options.packageDir) / "Resources")) {
        *terminal.err << "nolt-launcher: " << options.packageDir << " is no package folder (it has no Resources/)\n";
        return kExitBadSetup;
    }
    try {
        engine::Directory::Create(options.dataDir);
    } catch (const std::exception& error) {
        *terminal.err << "nolt-launcher: " << error.what() << '\n';
        return kExitBadSetup;
    }
    // The player's view only: log lines go to the day's log file, and to the terminal when asked.
    engine::Debug::SetEcho(options.verbose);
    configureApplication();
    // The language names a resource folder: a code that cannot be one is refused here.
    if (!options.language.empty()) {
        if (!nolt::NoltLanguageConfig::UseResLanguage(options.language)) {
            *terminal.err << "nolt-launcher: --language " << options.language << " is no language code\n";
            return kExitBadSetup;
        }
        nolt::NoltLanguageConfig::SelectLanguage(options.language);
    }
    nolt::Debuger::SetWorking();
    // Notes the start time before the launcher object exists, so files its start-up writes count
    // as fetched in this run.
    fetched.emplace();
    frontEnd = std::make_unique<TerminalFrontEnd>(terminal, options.answer);
    // The hook captures this, so the program object must outlive the frames the engine runs.
    engine::Engine::Instance().AddFrameHook(engine::FrameStage::EndOfFrame, [this] { frontEnd->Frame(); });
    watchHandOver();
    // Created last: by now the settings, the front end, both hooks and the summary's start time
    // are in place for whatever the component does.
    engine::GameObject::Create("GameLauncher")->AddComponent<nolt::GameLauncher>(options.debugMode);
    return std::nullopt;
}

void LauncherProgram::configureApplication() const {
    engine::ApplicationSettings settings;
    // Absolute paths keep their meaning if the working directory changes. The clean-up works on
    // the text alone: run in /srv, "./a/../pkg" becomes "/srv/pkg", and symbolic links are not
    // resolved.
    settings.dataPath = std::filesystem::absolute(options.packageDir).lexically_normal().string();
    settings.persistentDataPath = std::filesystem::absolute(options.dataDir).lexically_normal().string();
    settings.platform = options.android ? engine::RuntimePlatform::Android : engine::RuntimePlatform::LinuxPlayer;
    settings.systemLanguage = systemLanguage();
    engine::Application::Configure(std::move(settings));
    options.ApplyPlatformAnswers();
    if (!options.verbose) {
        return;
    }
    *terminal.err << "nolt-launcher: package " << engine::Application::dataPath() << ", data "
                  << engine::Application::persistentDataPath() << (options.debugMode ? ", debug mode" : "")
                  << (options.android ? ", Android player" : "") << '\n';
}

void LauncherProgram::quit(int code, const std::string& message) const {
    // The terminal shows these lines among the log lines, which go to stderr as they happen; a
    // status line drawn in place ends first, so the message stands on a line of its own.
    frontEnd->Close();
    *terminal.err << "nolt-launcher: " << message << '\n';
    // This asks the engine to stop and then returns, so the watch returns right after each call
    // instead of going on to its other checks.
    engine::Engine::Instance().RequestQuit(code);
}

std::optional<std::string> LauncherProgram::leftForUpdate() {
    // The engine keeps a record of installs, opened addresses and store openings. They are tried
    // in this order, and the newest entry of the first non-empty record is named.
    if (const auto& installs = engine::AndroidSide::Installs(); !installs.empty()) {
        return "the platform side installs the new build from " + installs.back();
    }
    if (const auto& urls = engine::Application::openedUrls(); !urls.empty()) {
        return "opened " + urls.back() + " for the new build";
    }
    if (engine::AndroidSide::StoreOpenings() > 0) {
        return "the platform side opened the app store for the new build";
    }
    return std::nullopt;
}

void LauncherProgram::watchHandOver() {
    engine::Engine::Instance().AddFrameHook(engine::FrameStage::EndOfFrame, [this] {
        // A quit already requested, by this watch or at a question in the front end, keeps its
        // code; the watch must not put another over it.
        if (engine::Engine::Instance().quitRequested()) {
            return;
        }
        switch (nolt::GameLauncher::handOverStage()) {
        case Stage::Failed:
            quit(kExitHandOverFailed, "hand-over to the game module failed: " + nolt::GameLauncher::handOverError());
            return;
        case Stage::Finished:
            // A module that asked to keep running is treated as still entered after its entry
            // returned: from then on this watch ends the run only at the time limit, with code 6.
            if (!engine::CodeModuleHost::keepRunningRequested()) {
                quit(0, "the game module's entry has returned");
                return;
            }
            [[fallthrough]];
        case Stage::Entered:
            if (timeIsUp()) {
                quit(kExitStillRunning, "the game module was still running after " +
                                            PlayerText::Duration(*options.maxSeconds) + ": " + moduleActivity());
            }
            return;
        // Before the entry is reached, the checks after the switch apply: leaving for a new build,
        // then the time limit with code 3.
        case Stage::NotStarted:
        case Stage::Running:
            break;
        }
        // Tested before the time limit, so an app that has left in the very frame the time runs
        // out still ends with code 5.
        if (const auto left = leftForUpdate()) {
            quit(kExitLeftForUpdate, *left);
            return;
        }
        if (timeIsUp()) {
            quit(kExitTimedOut,
                 "the game module's entry was not reached within " + PlayerText::Duration(*options.maxSeconds));
        }
    });
}

bool LauncherProgram::timeIsUp() const {
    // Without a limit this is false, which is why the callers may dereference maxSeconds once it
    // has answered true.
    return options.maxSeconds && engine::Time::realtimeSinceStartup() >= *options.maxSeconds;
}

// As far as the resident layer's downloads tell; a module may of course wait for its own reasons.
std::string LauncherProgram::moduleActivity() {
    // The first match wins, so a language download is reported even while background files are
    // also being fetched.
    if (nolt::NoltLanguageFileList::Singleton().IsDownloading()) {
        return "downloading the files of another language";
    }
    auto& back = nolt::NoltBackFileList::Singleton();
    // With an empty urlList no list is counted as awaited.
    if (!back.urlList.empty() && !back.IsFileListLoaded()) {
        return "waiting for the background list";
    }
    if (back.downloadStarted) {
        return "downloading the background files";
    }
    return "it asked to keep running";
}

} // namespace app
