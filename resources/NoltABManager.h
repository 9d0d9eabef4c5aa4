#pragma once
// The bundle router: decides where each bundle comes from and keeps the tables of bundle
// versions. LoadAB states the order in which the sources are asked; see there. Waiting callbacks
// are keyed by the list key, so every spelling of a name meets its load; each is called once,
// guarded on its own. The version lists "local.conf" and "server.conf" are written whole on a
// worker thread, at most every 30 s while the downloader is busy; the router writes what is
// queued before a storage clear and reads the lists again after it. Construction reads the
// lists. Process-wide singleton, built on first use; main thread only.

#include "resources/NoltABRequest.h"
#include "resources/NoltABSource.h"
#include "resources/NoltPathUtil.h"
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
    // Whether this build ships every bundle, so none is downloaded on demand. Start-up hands it
    // over once it has read its local configuration; until then the build counts as a full one.
    static void SetFullPackage(bool fullPackage);
    [[nodiscard]] static bool IsFullPackage();

    NoltABManager();
    ~NoltABManager();

    // Brings one bundle in; callback gets (resName, bundle or null). Sync completes inside the call.
    void LoadAB(const std::string& resName, Callback callback, ResPriority priority);

    void LoadVersionConf();
    void UpdateForceFile();
    // MD5 from the forced table, else from the build-in container; nothing for other files.
    [[nodiscard]] std::optional<std::string> GetForceFileMD5(std::string_view withFolderResName) const;
    // A file of another language that a language download verified and wrote into the forced
    // folder: it joins the forced table at once and "force.conf" (written whole) on the next
    // SaveForceFile, so a later download of the language sees it as present.
    void AddForceFile(const std::string& key, int version, const std::string& md5);
    // A failed write is logged; the files stay known to this process and are kept for the next save.
    void SaveForceFile();
    void SetServerVersion(const std::string& resName, const std::string& folder, int version);
    [[nodiscard]] int GetLocalVersion(const std::string& resName, const std::string& folder,
                                      bool includeObb = true) const;
    [[nodiscard]] int GetServerVersion(const std::string& resName, const std::string& folder) const;
    void RemoveServerToLocal(const std::string& withFolderName);
    void SaveVersionToDisk();

    // Before a storage clear: writes what is queued and stops the writer. After the clear: reads
    // every table again from what is left on disk. The router hears of every clear by itself.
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
    enum class ChangeType { ServerVersion = 1, Downloaded = 2 };
    struct Change {
        std::string name;
        ChangeType type;
        int ver;
    };
    struct Waiting {
        std::string resName;
        Callback callback;
    };
    struct Versions {
        std::optional<int> server;
        std::optional<int> local;
    };
    // One source asked for a bundle at a version.
    struct Step {
        NoltABSource* source;
        int version;
    };
    // The sources one request asks in turn, each while the ones before it brought nothing.
    struct Route {
        std::string key;
        std::string resName;
        ResPriority priority;
        std::vector<Step> steps;
        std::size_t next = 0;
    };

    [[nodiscard]] Versions versionsOf(const std::string& resName, const std::string& key) const;
    [[nodiscard]] bool wantsServerCopy(const std::string& resName, const Versions& versions) const;
    void follow(const std::shared_ptr<Route>& route);
    void arrived(const std::shared_ptr<Route>& route, const NoltABSource::Opened& opened);
    void deliverAtOnce(const std::string& key, const std::string& resName, const std::vector<Step>& steps);
    [[nodiscard]] std::vector<Waiting> takeWaiting(const std::string& key);
    static void call(const std::vector<Waiting>& requesters, const std::shared_ptr<engine::AssetBundle>& bundle);
    void callWaiting(const std::string& key, const std::shared_ptr<engine::AssetBundle>& bundle);
    void onStorageClear(NoltPathUtil::ClearPhase phase);
    void loadTables();
    void _SaveToLocalJson();
    void saveJson(std::vector<Change> changes);
    void threadSave(const std::vector<Change>& changes);

    std::string localPath;
    std::string serverPath;
    VersionTable jsonLocal;
    VersionTable jsonServer;
    std::map<std::string, std::string, std::less<>> jsonForce;
    // Added forced files not yet in "force.conf": key -> version and MD5.
    std::map<std::string, std::pair<int, std::string>> forceAdded;
    VersionTable jsonLocalSave;
    VersionTable jsonServerSave;
    std::vector<Change> jsonChange;
    std::optional<double> lastSaveTime;
    // The priority of each download a request started, for opening the file once it is in.
    std::map<std::string, ResPriority, std::less<>> priMap;
    std::map<std::string, std::vector<Waiting>, std::less<>> callbackMap;
    // The worker saves under the lock and uses the save tables: it stops (declared last) first.
    std::mutex wirteLock;
    std::unique_ptr<NoltThreadHandler> thHandler;
};

} // namespace nolt
