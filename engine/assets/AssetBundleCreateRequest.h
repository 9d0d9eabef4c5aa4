#pragma once
// The asynchronous load of a bundle (AssetAsyncOperation): the source is opened and the table
// read on the loading thread. assetBundle() is null when the load failed (the reason is in
// the engine log); read before the request is done, it finishes the load at once.

#include "engine/assets/AssetAsyncOperation.h"
#include "engine/assets/AssetBundle.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AssetBundleCreateRequest final : public AssetAsyncOperation {
public:
    using Source = std::function<std::unique_ptr<Stream>()>;

    [[nodiscard]] static std::shared_ptr<AssetBundleCreateRequest> Start(Source source, std::string what);
    // A request that is done at once with that result (a load that could not even start).
    [[nodiscard]] static std::shared_ptr<AssetBundleCreateRequest> Finished(std::shared_ptr<AssetBundle> bundle);

    [[nodiscard]] std::shared_ptr<AssetBundle> assetBundle();

    AssetBundleCreateRequest(Source source, std::string what) : open(std::move(source)), description(std::move(what)) {}

protected:
    void run() override;

private:
    Source open;
    std::string description;
    std::shared_ptr<AssetBundle> result;
};

} // namespace engine
