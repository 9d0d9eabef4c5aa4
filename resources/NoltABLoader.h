#pragma once
// Loads the bundles that lie in the update folders (the forced copy, else the background copy,
// else the build-in path) for the bundle router, always through the encrypted file stream at
// offset 0, on the shared bundle load queue. A missing or unreadable file gives null (logged).
// As a bundle source it holds the names with a file in the update folders. Process-wide
// singleton; main thread only.

#include "resources/NoltABLoadQueue.h"

namespace nolt {

class NoltABLoader final : public NoltABLoadQueue {
public:
    static NoltABLoader& Singleton();

    [[nodiscard]] int HeldVersion(const std::string& resName) override;

protected:
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> immediateLoad(const std::string& resName) override;
    [[nodiscard]] std::shared_ptr<engine::AssetBundleCreateRequest> asyncLoad(const std::string& resName) override;
    [[nodiscard]] std::string noCallbackMessage() const override { return "load the ab file with no callbacks："; }
};

} // namespace nolt
