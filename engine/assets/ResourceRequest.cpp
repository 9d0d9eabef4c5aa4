/*
 * Wraps a load callable as a request whose asset call waits for completion.
 */
#include "engine/assets/ResourceRequest.h"

namespace engine {

std::shared_ptr<ResourceRequest> ResourceRequest::Start(MainThreadLoad load) {
    auto request = std::make_shared<ResourceRequest>(std::move(load));
    request->AssetAsyncOperation::Start();
    return request;
}

std::shared_ptr<Asset> ResourceRequest::asset() {
    WaitForCompletion();
    return result;
}

void ResourceRequest::publish() {
    if (mainThreadLoad) {
        result = mainThreadLoad();
    }
    // Dropping the callable releases what it captured and keeps a second publish from loading
    // again.
    mainThreadLoad = nullptr;
}

} // namespace engine
