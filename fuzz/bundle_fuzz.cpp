// Bundles, their asset payloads and the build-in container's configuration read from
// arbitrary bytes: a bundle from memory with every asset loaded, and the bytes as a container
// configuration. Bad data must end in a null bundle or a thrown error, never a crash.

#include "engine/app/Debug.h"
#include "engine/assets/AssetBundle.h"
#include "resources/BibContainerConfig.h"
#include "resources/BibContainerConfigError.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Debug::SetEcho(false), true);
    (void)quiet;
    if (auto bundle = engine::AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(data, data + size))) {
        (void)bundle->LoadAllAssets();
        bundle->Unload(true);
    }
    try {
        (void)nolt::BibContainerConfig::Read({data, size});
    } catch (const nolt::BibContainerConfigError&) {
    }
    return 0;
}
