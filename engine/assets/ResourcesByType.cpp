/*
 * Maps a run-time type to the matching typed Load, at once or through a ResourceRequest.
 */
#include "engine/assets/Font.h"
#include "engine/assets/Resources.h"

namespace engine {

std::shared_ptr<Asset> Resources::Load(std::string_view name, const AssetType& type) {
    if (type == AssetType::Of<TextAsset>()) {
        return Load<TextAsset>(name);
    }
    if (type == AssetType::Of<Font>()) {
        return Load<Font>(name);
    }
    return nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view name, const AssetType& type) {
    // The name is copied into the closure because the caller's view may be gone when the load
    // runs.
    return ResourceRequest::Start([name = std::string(name), type] { return Load(name, type); });
}

} // namespace engine
