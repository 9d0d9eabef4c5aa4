#pragma once
// The asynchronous load of assets from a bundle: one by name (and type) or all of them (of a
// type), read on the loading thread. asset() is the first, allAssets() every one loaded; both
// are empty for a miss or an unloaded bundle. Read early, they finish the load at once.

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ResourceRequest.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AssetBundleRequest final : public ResourceRequest {
public:
    using Load = std::function<std::vector<std::shared_ptr<Asset>>(AssetBundle& bundle)>;

    [[nodiscard]] static std::shared_ptr<AssetBundleRequest> Start(std::shared_ptr<AssetBundle> bundle, Load load);

    [[nodiscard]] std::vector<std::shared_ptr<Asset>> allAssets();

    AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, Load load)
        : source(std::move(bundle)), loadAssets(std::move(load)) {}

protected:
    void run() override;
    void publish() override {}

private:
    std::shared_ptr<AssetBundle> source;
    Load loadAssets;
    std::vector<std::shared_ptr<Asset>> results;
};

} // namespace engine
