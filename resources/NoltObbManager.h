#pragma once
// Bundles in the Android expansion file of the installed version code, each with its version.
// As a bundle source it serves a name at the version its entry has.
// Not yet built: reading the expansion file; it holds nothing, so versions read -1 and loads
// give nothing (asynchronous ones call back at once). Process-wide singleton; main thread.

#include "resources/NoltABRequest.h"
#include "resources/NoltABSource.h"

#include <memory>
#include <string>

namespace nolt {

class NoltObbManager final : public NoltABSource {
public:
    static NoltObbManager& Singleton();

    // Version of the bundle in the expansion file, -1 when it has none.
    [[nodiscard]] int GetVersion(const std::string& withFolderResName) const;
    // The bundle at that version or newer (0: any version), or null.
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const std::string& resName, int version);
    void LoadAssetBundleAsync(const std::string& resName, int version, const NoltABRequest::Callback& onCmp,
                              ResPriority priority);

    // GetVersion of the name with its language folder.
    [[nodiscard]] int HeldVersion(const std::string& resName) override;
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> Open(const std::string& resName, int version) override;
    void OpenAsync(const std::string& resName, int version, ResPriority priority, OnOpened onOpened) override;
};

} // namespace nolt
