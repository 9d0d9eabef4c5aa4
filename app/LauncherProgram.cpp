#include "app/LauncherProgram.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/hotcode/CodeModuleHost.h"
#include "engine/io/Directory.h"
#include "foundation/Debuger.h"
#include "startup/GameLauncher.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace app {

namespace {
using Stage = nolt::GameLauncher::HandOverStage;

engine::SystemLanguage systemLanguage() {
    const char* lang = std::getenv("LANG");
    return lang && std::string_view(lang).starts_with("zh") ? engine::SystemLanguage::ChineseSimplified
                                                            : engine::SystemLanguage::English;
}

void quit(int code, const std::string& message) {
    // The terminal shows these lines among the log lines, which go to stderr as they happen.
    std::fprintf(stderr, "nolt-launcher: %s\n", message.c_str());
    engine::Engine::Instance().RequestQuit(code);
}
} // namespace

int LauncherProgram::Run() {
    if (!std::filesystem::is_directory(std::filesystem::path(options.packageDir) / "Resources")) {
        std::fprintf(stderr, "nolt-launcher: %s is no package folder (it has no Resources/)\n",
                     options.packageDir.c_str());
        return kExitBadSetup;
    }
    try {
        engine::Directory::Create(options.dataDir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nolt-launcher: %s\n", error.what());
        return kExitBadSetup;
    }
    configureApplication();
    auto& engineLoop = engine::Engine::Instance();
    engineLoop.UseWallClock();
    // Debug mode shows the logger's lines on the terminal from the first one on.
    if (options.debugMode)
        nolt::Debuger::SetWorking();
    watchHandOver();
    engine::GameObject::Create("GameLauncher")->AddComponent<nolt::GameLauncher>(options.debugMode);
    return engineLoop.Run();
}

void LauncherProgram::configureApplication() const {
    engine::ApplicationSettings settings;
    settings.dataPath = std::filesystem::absolute(options.packageDir).lexically_normal().string();
    settings.persistentDataPath = std::filesystem::absolute(options.dataDir).lexically_normal().string();
    settings.platform = engine::RuntimePlatform::LinuxPlayer;
    settings.systemLanguage = systemLanguage();
    engine::Application::Configure(std::move(settings));
    std::fprintf(stderr, "nolt-launcher: package %s, data %s%s\n", engine::Application::dataPath().c_str(),
                 engine::Application::persistentDataPath().c_str(), options.debugMode ? ", debug mode" : "");
}

void LauncherProgram::watchHandOver() {
    engine::Engine::Instance().AddFrameHook(engine::FrameStage::EndOfFrame, [this] {
        if (engine::Engine::Instance().quitRequested())
            return;
        switch (nolt::GameLauncher::handOverStage()) {
        case Stage::Failed:
            quit(kExitHandOverFailed, "hand-over to the game module failed: " + nolt::GameLauncher::handOverError());
            return;
        case Stage::Finished:
            if (!engine::CodeModuleHost::keepRunningRequested())
                quit(0, "the game module's entry has returned");
            return;
        case Stage::Entered:
            return;
        case Stage::NotStarted:
        case Stage::Running:
            break;
        }
        if (options.maxSeconds && engine::Time::realtimeSinceStartup() >= *options.maxSeconds)
            quit(kExitTimedOut,
                 "the game module's entry was not reached within " + std::to_string(*options.maxSeconds) + " s");
    });
}

} // namespace app
