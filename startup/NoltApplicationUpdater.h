#pragma once
// Decides during start-up whether the installed app build is older than the announced one and,
// if so, offers the update: through the app store or a web page, or by downloading the package
// through the platform side and handing it to the installer. A downloaded package is remembered
// in two stored settings, so a later start with the same announced build installs it without a
// new download; a start with no newer build deletes it. Only http and https addresses are
// opened; a package is saved only under a safe name in the background folder and installed only
// when it arrived whole (its size matches what the server announced); without a platform side
// (no installer) the package's address opens in the system's URL handler. The callback runs when the
// start-up may go on: no update, or an optional one declined. Process-wide singleton; main thread.

#include "startup/NoltBaseDownloader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nolt {

class NoltApplicationUpdater final : public NoltBaseDownloader {
public:
    static NoltApplicationUpdater& Singleton();

    // Full path of the downloaded package, and its app version (-1 when absent).
    static constexpr const char* APP_PATH_KEY = "afu_TempAppKey";
    static constexpr const char* APP_VER_KEY = "afu_TempAppVerKey";
    // Seconds after a return to the app before the installation or store page is offered again.
    static constexpr float kInstallRetryDelay = 3.0f;

    // useCache is not used.
    void CheckUpdate(engine::Action callback, bool useCache) override;
    // The next app URL with {0} channel id, {1} configuration tag, {2} the announced version.
    [[nodiscard]] std::string getDownloadUrl() override;

    void onYes();
    void onNo();
    void startDownload();
    void onAppDownloaded();
    void onAppDownloadErr();
    void tryInstallApp();
    void OnAppPause(bool pause);

    // Whether the address may be handed to the system's URL handler: http or https.
    [[nodiscard]] static bool IsWebAddress(std::string_view url);
    // The package's save path: the URL path's last segment in the background folder; nothing
    // when that segment is no safe file name.
    [[nodiscard]] static std::optional<std::string> PackagePath(std::string_view url);

    [[nodiscard]] const char* className() const override { return "NoltApplicationUpdater"; }

    std::string appUrl;
    // The package size the platform side reported for appUrl; 0 or less when unknown.
    int appSize = -1;
    bool appDownloaded = false;
    std::int64_t installTimerID = -1;

private:
    // The store page (or the configured web page); the error text is logged when the store
    // cannot be opened and appUrl is opened instead.
    void openStore(const char* jumpError);
    // False when the address is refused (not http or https).
    static bool openWebPage(const std::string& url);
    void openPackagePage();
    // The remembered package's path when its file still exists.
    [[nodiscard]] static std::optional<std::string> rememberedPackage();
    static void forgetPackage();
    // Why the downloaded file must not be installed, or nothing when it is whole.
    [[nodiscard]] std::optional<std::string> packageProblem() const;

    std::string savePath;
};

} // namespace nolt
