#pragma once
// Loads the hot-update code module and has the runtime load the metadata of the compiled
// platform images. The module comes from the first source that exists: "GameLogic.dll" in the
// data folder (never written by this layer), the code-package container, the code package
// "ds_pkg_926_.bytes" (its forced-update copy first). Errors propagate out of Run: HotCodeError
// when a source or image is missing, engine::CodeLoadError when the runtime refuses the bytes.
// State is set once per process (per fresh world); main thread only.

#include "engine/hotcode/Assembly.h"

#include <memory>
#include <string>
#include <vector>

namespace nolt {

class HotCodeApp {
public:
    static int Run();
    static void LoadGameDll();
    static void LoadMetadataForAOTAssembly();

    static inline std::shared_ptr<engine::Assembly> gameAss;
    // File names of the metadata images in load order: those the runtime was built against.
    static const std::vector<std::string> AOTMetaAssemblyNames;

    static constexpr const char* kGameDllName = "GameLogic.dll";

private:
    static std::vector<std::uint8_t> loadModuleBytes();
};

} // namespace nolt
