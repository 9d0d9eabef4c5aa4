/*
 * Opens a bundle by running a stored callback in run() and keeps the outcome in result, which
 * assetBundle() returns only after waiting for completion.
 */
#include "engine/assets/AssetBundleCreateRequest.h"

namespace engine {

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Start(Source source, std::string what) {
    auto request = std::make_shared<AssetBundleCreateRequest>(std::move(source), std::move(what));
    // Qualified because the static Start of this class hides the inherited one.
    request->AssetAsyncOperation::Start();
    return request;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Finished(std::shared_ptr<AssetBundle> bundle) {
    auto request = std::make_shared<AssetBundleCreateRequest>(nullptr, "");
    request->result = std::move(bundle);
    request->CompleteNow();
    return request;
}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() {
    WaitForCompletion();
    return result;
}

void AssetBundleCreateRequest::run() {
    result = AssetBundle::Open(open, description);
    // Frees whatever the callback captured, even if the request is kept.
    open = nullptr;
}

} // namespace engine
