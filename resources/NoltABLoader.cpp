#include "resources/NoltABLoader.h"

#include "engine/core/World.h"
#include "resources/AssetBundleExtension.h"
#include "resources/NoltPathUtil.h"

namespace nolt {

NoltABLoader& NoltABLoader::Singleton() {
    static std::unique_ptr<NoltABLoader> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltABLoader>();
    return *instance;
}

std::shared_ptr<engine::AssetBundle> NoltABLoader::immediateLoad(const std::string& resName) {
    return AssetBundleExtension::LoadEncryptStream(NoltPathUtil::GetABPath(resName, false), 0);
}

std::shared_ptr<engine::AssetBundleCreateRequest> NoltABLoader::asyncLoad(const std::string& resName) {
    return AssetBundleExtension::LoadEncryptStreamAsync(NoltPathUtil::GetABPath(resName, false), 0);
}

} // namespace nolt
