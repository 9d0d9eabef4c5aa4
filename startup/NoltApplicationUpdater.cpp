#include "startup/NoltApplicationUpdater.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/AndroidAppUpdaterMonitor.h"
#include "startup/GameSDK.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltLaunchFlowRecord.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltStartupTip.h"
#include "startup/NoltVersionConfig.h"
#include "startup/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

namespace nolt {

namespace {
using engine::PlayerPrefs;

engine::Action bind(void (NoltApplicationUpdater::*method)()) {
    return engine::Action::Bind(&NoltApplicationUpdater::Singleton(), method);
}

// A stored package path is used only when it names a file of the background folder.
bool inBackgroundFolder(std::string_view path) {
    const std::string folder = NoltPathUtil::abBackPath();
    return path.starts_with(folder) && !engine::SafeName::ProblemOfSegment(path.substr(folder.size()));
}

void logError(const std::exception& error, const char* during) {
    Debuger::Err(error.what(), engine::Debug::TypeName(error) + during);
}
} // namespace

NoltApplicationUpdater& NoltApplicationUpdater::Singleton() {
    return engine::ResetSingleton<NoltApplicationUpdater>();
}

bool NoltApplicationUpdater::IsWebAddress(std::string_view url) {
    std::string scheme(url.substr(0, std::min(url.find("://"), url.size())));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3;
}

std::optional<std::string> NoltApplicationUpdater::PackagePath(std::string_view url) {
    const std::string_view path = url.substr(0, std::min(url.find_first_of("?#"), url.size()));
    const std::string_view name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    if (engine::SafeName::ProblemOfSegment(name)) {
        return std::nullopt;
    }
    return NoltPathUtil::GetServerPath(NoltPathUtil::abBackPath(), name);
}

std::string NoltApplicationUpdater::getDownloadUrl() {
    return TextFormat::Format(getOrgUrl(), NoltChannelManager::Channel(), NoltLocalConfig::Singleton().ConfigTag,
                              mVersion);
}

void NoltApplicationUpdater::CheckUpdate(engine::Action callback, bool) {
    urlIdx = 0;
    mCallback = std::move(callback);
    const int installed = NoltLocalConfig::Singleton().LocalAppVersion;
    if (installed < mVersion) {
        Debuger::Log("Discover new versions and start making stronger updates", mVersion);
        appUrl = getDownloadUrl();
        try {
            appSize = GameSDK::Singleton().GetURLFileSize(appUrl);
        } catch (const std::exception& error) {
            logError(error, " asking for the package size");
            appSize = -1;
        }
        Debuger::Log("url & size:", appUrl, appSize);
        NoltStartupTip::Singleton().TipNewAppUpdate(mVersion, installed, appSize, bind(&NoltApplicationUpdater::onYes),
                                                    bind(&NoltApplicationUpdater::onNo));
        NoltLaunchFlowRecord::DoEvent(FlowEvent::CheckAppUpdateResult, "1");
        return;
    }
    Debuger::Log("app there is no update");
    NoltLaunchFlowRecord::DoEvent(FlowEvent::CheckAppUpdateResult, "0");
    if (!PlayerPrefs::GetString(APP_PATH_KEY).empty()) {
        forgetPackage();
    }
    if (mCallback) {
        mCallback();
    }
}

void NoltApplicationUpdater::onYes() {
    startDownload();
}

void NoltApplicationUpdater::onNo() {
    if (NoltVersionConfig::Singleton().IsForceUpdateApp) {
        NoltStartupTip::quitGame();
        return;
    }
    if (mCallback) {
        mCallback();
    }
}

std::optional<std::string> NoltApplicationUpdater::rememberedPackage() {
    const std::string path = PlayerPrefs::GetString(APP_PATH_KEY);
    if (path.empty() || !engine::File::Exists(path)) {
        return std::nullopt;
    }
    if (!inBackgroundFolder(path)) {
        Debuger::Err("the remembered package lies outside the background folder, it is not used>", path);
        return std::nullopt;
    }
    return path;
}

void NoltApplicationUpdater::forgetPackage() {
    try {
        if (const auto path = rememberedPackage()) {
            engine::File::Delete(*path);
        }
    } catch (const std::exception& error) {
        logError(error, " deleting the remembered package");
    }
    PlayerPrefs::DeleteKey(APP_PATH_KEY);
    PlayerPrefs::DeleteKey(APP_VER_KEY);
    PlayerPrefs::Save();
}

void NoltApplicationUpdater::startDownload() {
    NoltLaunchFlowRecord::DoEvent(FlowEvent::UpdateApp, "");
    appDownloaded = false;
    if (PlayerPrefs::GetInt(APP_VER_KEY, -1) == mVersion && rememberedPackage()) {
        appDownloaded = true;
        tryInstallApp();
        return;
    }
    if (NoltVersionConfig::Singleton().AppStoreUpdateApp) {
        openStore("failed to jump to reference store>>>");
        NoltLaunchFlowRecord::DoEvent(FlowEvent::UpdateAppEnd, "");
        return;
    }
    if (!GameSDK::PlatformSidePresent()) {
        openPackagePage();
        return;
    }
    if (!PlayerPrefs::GetString(APP_PATH_KEY).empty()) {
        forgetPackage();
    }
    const auto path = PackagePath(appUrl);
    if (!path) {
        Debuger::Err("the package name of the download address is refused>", appUrl);
        onAppDownloadErr();
        return;
    }
    savePath = *path;
    AndroidAppUpdaterMonitor::GetInstance()->Init(bind(&NoltApplicationUpdater::onAppDownloaded),
                                                  bind(&NoltApplicationUpdater::onAppDownloadErr));
    try {
        GameSDK::Singleton().DownloadAndSaveApp(appUrl, savePath, AndroidAppUpdaterMonitor::ObjectName,
                                                AndroidAppUpdaterMonitor::MonitorFuncName);
    } catch (const std::exception& error) {
        logError(error, " starting the package download");
        onAppDownloadErr();
    }
}

std::optional<std::string> NoltApplicationUpdater::packageProblem() const {
    if (savePath.empty() || !engine::File::Exists(savePath)) {
        return "no package at " + savePath;
    }
    const auto size = std::filesystem::file_size(savePath);
    if (appSize > 0 && size != static_cast<std::uintmax_t>(appSize)) {
        return "the package has " + std::to_string(size) + " bytes, the server announced " + std::to_string(appSize);
    }
    if (size == 0) {
        return "the package is empty";
    }
    return std::nullopt;
}

void NoltApplicationUpdater::onAppDownloaded() {
    if (const auto problem = packageProblem()) {
        Debuger::Err("the downloaded package is not installed>", *problem);
        onAppDownloadErr();
        return;
    }
    NoltLaunchFlowRecord::DoEvent(FlowEvent::UpdateAppEnd, "");
    appDownloaded = true;
    PlayerPrefs::SetString(APP_PATH_KEY, savePath);
    PlayerPrefs::SetInt(APP_VER_KEY, mVersion);
    PlayerPrefs::Save();
    tryInstallApp();
}

void NoltApplicationUpdater::onAppDownloadErr() {
    // Whatever part of the package arrived is never installed.
    try {
        if (!savePath.empty() && engine::File::Exists(savePath)) {
            engine::File::Delete(savePath);
        }
    } catch (const std::exception& error) {
        logError(error, " deleting the failed package");
    }
    NoltStartupTip::Singleton().TipNoNetwork(className(), bind(&NoltApplicationUpdater::onYes),
                                             bind(&NoltApplicationUpdater::onNo));
}

void NoltApplicationUpdater::tryInstallApp() {
    installTimerID = -1;
    if (appDownloaded) {
        Debuger::Log("start installing the app");
        if (const auto path = rememberedPackage()) {
            try {
                GameSDK::Singleton().InstallApp(*path);
            } catch (const std::exception& error) {
                logError(error, " handing the package to the installer");
            }
        }
        return;
    }
    if (NoltVersionConfig::Singleton().AppStoreUpdateApp) {
        openStore("failed to jump to the app store>>>");
    }
}

void NoltApplicationUpdater::openStore(const char* jumpError) {
    const std::string& page = NoltVersionConfig::Singleton().AppStoreConfig;
    if (page.starts_with("http")) {
        Debuger::Log("open the web page>>>", page);
        openWebPage(page);
        return;
    }
    // The monitor hears the return from the store, which offers the store again.
    (void)AndroidAppUpdaterMonitor::GetInstance();
    bool jumped = false;
    try {
        jumped = GameSDK::Singleton().JumpToAppStore();
    } catch (const std::exception& error) {
        logError(error, " jumping to the app store");
    }
    if (!jumped) {
        Debuger::Err(jumpError);
        openWebPage(appUrl);
    }
}

bool NoltApplicationUpdater::openWebPage(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debuger::Err("refused to open an address that is not http or https>", url);
        return false;
    }
    engine::Application::OpenURL(url);
    return true;
}

void NoltApplicationUpdater::openPackagePage() {
    // Nothing here would download or install the package, and waiting for it would hold the
    // start-up for good: the system's URL handler gets the address, as when no store opens.
    Debuger::Log("no package installer on this platform, open the download address>>>", appUrl);
    if (!openWebPage(appUrl)) {
        onAppDownloadErr();
        return;
    }
    NoltLaunchFlowRecord::DoEvent(FlowEvent::UpdateAppEnd, "");
}

void NoltApplicationUpdater::OnAppPause(bool pause) {
    auto* tasks = NoltCoroutineManager::Singleton();
    if (installTimerID != -1 && tasks) {
        tasks->stopCoroutine(installTimerID);
    }
    installTimerID = -1;
    if (pause) {
        return;
    }
    if (!tasks) {
        Debuger::Wrn("no task manager to offer the installation again");
        return;
    }
    installTimerID = tasks->delayedCall(kInstallRetryDelay, [this] { tryInstallApp(); });
}

} // namespace nolt
