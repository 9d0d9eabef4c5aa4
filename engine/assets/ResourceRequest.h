#pragma once
// The asynchronous load of one asset (AssetAsyncOperation). For the packaged resources the
// file is read on the main thread when the request is handed back, the next frame or when the
// result is read early; bundles use AssetBundleRequest. asset() is null for a miss.

#include "engine/assets/Asset.h"
#include "engine/assets/AssetAsyncOperation.h"

#include <functional>
#include <memory>

namespace engine {

class ResourceRequest : public AssetAsyncOperation {
public:
    using MainThreadLoad = std::function<std::shared_ptr<Asset>()>;

    [[nodiscard]] static std::shared_ptr<ResourceRequest> Start(MainThreadLoad load);

    [[nodiscard]] std::shared_ptr<Asset> asset();
    template <class T> [[nodiscard]] std::shared_ptr<T> asset() { return std::dynamic_pointer_cast<T>(asset()); }

    explicit ResourceRequest(MainThreadLoad load = nullptr) : mainThreadLoad(std::move(load)) {}

protected:
    void run() override {}
    void publish() override;

    std::shared_ptr<Asset> result;

private:
    MainThreadLoad mainThreadLoad;
};

} // namespace engine
