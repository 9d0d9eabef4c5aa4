#pragma once
// Bundles in the Android expansion file of the installed version code, each with its version:
// the file is found from the platform's answers (external storage, package name and version
// code), its header checked against its digest and its entry table read once, on the first call
// of any operation and on Android only. A missing, short or damaged file is logged and leaves
// the table empty: every version reads -1 and every load gives nothing. A bundle is served only
// when its entry's version is at least the version asked (0 asks for any); it is opened plainly
// at its offset, asynchronously through the shared bundle load queue. Process-wide singleton;
// main thread only.

#include "resources/NoltABLoadQueue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace nolt {

class NoltObbManager final : public NoltABLoadQueue {
public:
    struct Obb {
        std::int32_t version = 0;
        std::int32_t offset = 0;
    };

    static NoltObbManager& Singleton();

    // Version of the bundle in the expansion file, -1 when it has none; only ".9" is added.
    [[nodiscard]] int GetVersion(const std::string& withFolderResName);
    // The bundle at that version or newer (0: any version), or null.
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const std::string& resName, int version);
    void LoadAssetBundle(const std::string& resName, int version, const Callback& onCmp);
    // Queued; Sync, or a version the file does not reach, loads at once.
    void LoadAssetBundleAsync(const std::string& resName, int version, const Callback& onCmp, ResPriority priority);
    // The path of the expansion file; "none" when the external storage is not mounted.
    [[nodiscard]] const std::string& ObbFilePath();

    [[nodiscard]] int HeldVersion(const std::string& resName) override;
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> Open(const std::string& resName, int version) override;
    void OpenAsync(const std::string& resName, int version, ResPriority priority, OnOpened onOpened) override;

    // The table key of a requested name: the language folder for names with a variant, then
    // ".9" unless the name ends with it.
    [[nodiscard]] static std::string KeyOf(const std::string& resName);

    static constexpr const char* kNoPath = "none";

protected:
    [[nodiscard]] std::string mapKey(const std::string& resName) const override { return KeyOf(resName); }
    [[nodiscard]] bool loadsAtOnce(const std::string& resName, ResPriority priority) override;
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> immediateLoad(const std::string& resName) override;
    [[nodiscard]] std::shared_ptr<engine::AssetBundleCreateRequest> asyncLoad(const std::string& resName) override;
    [[nodiscard]] std::string noCallbackMessage() const override {
        return "ObbManager load the ab file with no callbacks：";
    }

private:
    void init();
    void locate();
    void readTable();
    // The entry of a requested name when it reaches the version, else null.
    [[nodiscard]] const Obb* entryFor(const std::string& resName, int version);

    bool inited = false;
    std::string obbFilePath;
    std::map<std::string, Obb, std::less<>> obbMap;
};

} // namespace nolt
