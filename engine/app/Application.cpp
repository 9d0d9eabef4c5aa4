/*
 * Answers questions about the running app from a stored settings record and not from the operating
 * system. Configure replaces the record, and paths, platform, language and version are read from
 * it at each call, so a new platform also changes what the derived queries return. Quit requests,
 * opened URLs and the network state are kept beside it in the same State.
 */
#include "engine/app/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct State {
    ApplicationSettings settings;
    int quits = 0;
    std::vector<std::string> urls;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

State& state() {
    return engine::ResetState<State>();
}
} // namespace

void Application::Configure(ApplicationSettings settings) {
    // Replaces the whole record, so a field the caller left at its default overwrites an earlier
    // value. The quit count, URLs and reachability are not touched.
    state().settings = std::move(settings);
}

const std::string& Application::dataPath() {
    return state().settings.dataPath;
}
const std::string& Application::persistentDataPath() {
    return state().settings.persistentDataPath;
}

std::string Application::streamingAssetsPath() {
    if (platform() == RuntimePlatform::Android) {
        return "jar:file://" + dataPath() + "!/assets";
    }
    return dataPath() + "/StreamingAssets";
}

RuntimePlatform Application::platform() {
    return state().settings.platform;
}

bool Application::isMobilePlatform() {
    return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer;
}

bool Application::isEditor() {
    const auto p = platform();
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor;
}

bool Application::isPlaying() {
    return state().settings.isPlaying;
}
SystemLanguage Application::systemLanguage() {
    return state().settings.systemLanguage;
}
const std::string& Application::version() {
    return state().settings.version;
}
const std::string& Application::identifier() {
    return state().settings.identifier;
}

void Application::Quit(int exitCode) {
    // Each call counts, including repeated ones, before the engine is asked to quit.
    ++state().quits;
    Engine::Instance().RequestQuit(exitCode);
}

int Application::quitCount() {
    return state().quits;
}

void Application::OpenURL(std::string url) {
    // The URL is only recorded, in call order and with duplicates kept; nothing is opened.
    state().urls.push_back(std::move(url));
}

const std::vector<std::string>& Application::openedUrls() {
    return state().urls;
}

NetworkReachability Application::internetReachability() {
    return state().reachability;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    state().reachability = reachability;
}

const char* ToString(SystemLanguage language) {
    // Indexed by the enumerator's value, so the names must stand in the enum's order without gaps,
    // and a new language needs its entry at the matching place.
    static const char* const names[] = {"Arabic",
                                        "Chinese",
                                        "ChineseSimplified",
                                        "ChineseTraditional",
                                        "English",
                                        "French",
                                        "German",
                                        "Indonesian",
                                        "Italian",
                                        "Japanese",
                                        "Korean",
                                        "Portuguese",
                                        "Russian",
                                        "Spanish",
                                        "Thai",
                                        "Turkish",
                                        "Vietnamese",
                                        "Unknown"};
    return names[static_cast<int>(language)];
}

} // namespace engine
