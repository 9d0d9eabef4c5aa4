#pragma once
// The bundle router: decides where each bundle comes from and keeps the tables of bundle
// versions. A bundle comes from the code-package container when that holds it; when the server
// announced a newer version (not in full-package builds, never for files of the forced set or
// the build-in container) from the expansion file or by download; otherwise from the update
// folders or the build-in container, falling back to the expansion file and then a download.
// Waiting callbacks are keyed by the list key, so every spelling of a name meets its load.
// The version lists "local.conf" and "server.conf" are written whole on a worker thread, at
// most every 30 s while the downloader is busy. Construction reads the lists and the build-in
// container's configuration. Process-wide singleton, built on first use; main thread only.

#include "resources/NoltABRequest.h"
#include "resources/ResPriority.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltThreadHandler;

class NoltABManager {
public:
    using Callback = NoltABRequest::Callback;
    using VersionTable = std::map<std::string, int, std::less<>>;

    static NoltABManager& Singleton();
    // The router when it was built already, else null.
    static NoltABManager* Existing();

    NoltABManager();
    ~NoltABManager();

    // Brings one bundle in; callback gets (resName, bundle or null). Sync completes inside the call.
    void LoadAB(const std::string& resName, const Callback& callback, ResPriority priority);

    void LoadVersionConf();
    void UpdateForceFile();
    // MD5 from the forced table, else from the build-in container; nothing for other files.
    [[nodiscard]] std::optional<std::string> GetForceFileMD5(std::string_view withFolderResName) const;
    void SetServerVersion(const std::string& resName, const std::string& folder, int version);
    [[nodiscard]] int GetLocalVersion(const std::string& resName, const std::string& folder,
                                      bool includeObb = true) const;
    [[nodiscard]] int GetServerVersion(const std::string& resName, const std::string& folder) const;
    void RemoveServerToLocal(const std::string& withFolderName);
    void SaveVersionToDisk();

    // Before the start-up flow clears the storage folders: writes what is queued and stops the
    // writer. After the clear: reads every table again from what is left on disk.
    void FlushBeforeClear();
    void ReloadAfterClear();

    // The list key of a requested name: the language folder for names with a variant, ".9"
    // for names without a dot.
    [[nodiscard]] static std::string ListKey(std::string_view resName);
    [[nodiscard]] static std::string FolderName(std::string_view resName);

    // MD5 of every bundle of the build-in container, by its list key.
    std::map<std::string, std::string, std::less<>> buildInMD5Map;
    // Seconds between saves while the downloader is busy.
    static constexpr double saveCoolTime = 30.0;

private:
    struct Change {
        std::string name;
        int type; // 1: a server version was recorded; 2: a download moved it to the local table
        int ver;
    };
    struct Waiting {
        std::string resName;
        Callback callback;
    };

    void loadTables();
    void loadBuildInConfig();
    void loadLocalCopy(const std::string& key, const std::string& resName);
    void download(const std::string& key, const std::string& resName);
    void checkLocalABLoaded(const std::string& key, const std::string& resName, int version,
                            const std::shared_ptr<engine::AssetBundle>& bundle, ResPriority priority);
    void onLocalABLoaded(const std::string& key, const std::shared_ptr<engine::AssetBundle>& bundle,
                         ResPriority priority);
    void onServerSuccess(const std::string& key);
    void onServerFailed(const std::string& key, const std::shared_ptr<engine::AssetBundle>& bundle);
    void callWaiting(const std::string& key, const std::shared_ptr<engine::AssetBundle>& bundle);
    void _SaveToLocalJson();
    void saveJson(std::vector<Change> changes);
    void threadSave(const std::vector<Change>& changes);

    std::string localPath;
    std::string serverPath;
    VersionTable jsonLocal;
    VersionTable jsonServer;
    std::map<std::string, std::string, std::less<>> jsonForce;
    VersionTable jsonLocalSave;
    VersionTable jsonServerSave;
    std::vector<Change> jsonChange;
    std::optional<double> lastSaveTime;
    std::map<std::string, ResPriority, std::less<>> priMap;
    std::map<std::string, std::vector<Waiting>, std::less<>> callbackMap;
    // The worker saves under the lock and uses the save tables: it stops (declared last) first.
    std::mutex wirteLock;
    std::unique_ptr<NoltThreadHandler> thHandler;
};

} // namespace nolt
