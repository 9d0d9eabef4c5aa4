#pragma once
// Loads the hot-update code module and has the runtime load the metadata of the compiled
// platform images. The module comes from the first source that exists: "GameLogic.dll" in the
// data folder (never written by this layer), the code-package container, the code package
// "ds_pkg_926_.bytes" (its forced-update copy first). A module from the data folder (the file,
// a container copy there, the forced copy) runs only when its Ed25519 signature checks out
// against the public key of the build setting "codeSignKey" (64 hex digits); a refused module
// is logged and the next source is tried. The package's own modules are trusted like the app.
// Errors propagate out of Run: HotCodeError when no source or image is usable,
// engine::CodeLoadError when the runtime refuses the bytes.
// State is set once per process (per fresh world); main thread only.

#include "engine/hotcode/Assembly.h"

#include <memory>
#include <optional>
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
    // The signature of "GameLogic.dll" lies beside it under this suffix.
    static constexpr const char* kSignatureSuffix = ".sig";
    // The zip entry of a code package that carries the signature of its first entry.
    static constexpr const char* kSignatureEntryName = "signature";
    static constexpr const char* kPublicKeySetting = "codeSignKey";

private:
    using Module = std::optional<std::vector<std::uint8_t>>;

    static std::vector<std::uint8_t> loadModuleBytes();
    static Module fromDataFolderDll();
    static Module fromCodeContainer();
    static Module fromForcedPackage();
    static Module fromPackagedPackage();
    // The module when the signature verifies; else nothing, with the reason logged.
    static Module checked(std::vector<std::uint8_t> module, const Module& signature, const std::string& source);
    static Module modulePublicKey();
};

} // namespace nolt
