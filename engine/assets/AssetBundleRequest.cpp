/*
 * Runs a load callback on a bundle and keeps the assets it returns; allAssets() waits for that
 * before handing them out.
 */
#include "engine/assets/AssetBundleRequest.h"

#include <algorithm>

namespace engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Start(std::shared_ptr<AssetBundle> bundle, Load load) {
    auto request = std::make_shared<AssetBundleRequest>(std::move(bundle), std::move(load));
    request->AssetAsyncOperation::Start();
    return request;
}

std::vector<std::shared_ptr<Asset>> AssetBundleRequest::allAssets() {
    WaitForCompletion();
    return results;
}

void AssetBundleRequest::run() {
    results = loadAssets(*source);
    // Nulls go first, so that front() is a real asset: {null, A} gives A.
    std::erase(results, nullptr);
    result = results.empty() ? nullptr : results.front();
    loadAssets = nullptr;
    // A request that is kept no longer holds the bundle.
    source.reset();
}

} // namespace engine
