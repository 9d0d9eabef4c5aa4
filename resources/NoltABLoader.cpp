/*
 * Both load routes resolve the name to a path first and open that same path, so a blocking and an
 * asynchronous load read the same file.
 */
#include "resources/NoltABLoader.h"

#include "engine/core/ResetSingleton.h"
#include "resources/AssetBundleExtension.h"
#include "resources/NoltPathUtil.h"

namespace nolt {

NoltABLoader& NoltABLoader::Singleton() {
    return engine::ResetSingleton<NoltABLoader>();
}

// Presence is all this source knows: an existing file reports 0 whatever its real version.
int NoltABLoader::HeldVersion(const std::string& resName) {
    return NoltPathUtil::IsInUpdateFolder(resName) ? 0 : kNone;
}

std::shared_ptr<engine::AssetBundle> NoltABLoader::immediateLoad(const std::string& resName) {
    return AssetBundleExtension::LoadEncryptStream(NoltPathUtil::GetABPath(resName, false), 0);
}

std::shared_ptr<engine::AssetBundleCreateRequest> NoltABLoader::asyncLoad(const std::string& resName) {
    return AssetBundleExtension::LoadEncryptStreamAsync(NoltPathUtil::GetABPath(resName, false), 0);
}

} // namespace nolt
