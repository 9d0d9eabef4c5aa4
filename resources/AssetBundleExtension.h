#pragma once
// Opens bundles stored in the key-prefixed XOR format through the engine's load-from-stream:
// a file of its own (EncryptFileStream) or a bundle inside the shared build-in container
// (BibEncryptFileStream). The engine owns the stream and reads it while the bundle is loaded.
// A file that cannot be opened or read gives null (or a request done with null), with the
// reason logged as an error; nothing is thrown. Main thread.

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"

#include <cstdint>
#include <memory>
#include <string>

namespace nolt {

class AssetBundleExtension {
public:
    [[nodiscard]] static std::shared_ptr<engine::AssetBundle> LoadEncryptStream(const std::string& path,
                                                                                std::uint64_t offset);
    [[nodiscard]] static std::shared_ptr<engine::AssetBundleCreateRequest>
    LoadEncryptStreamAsync(const std::string& path, std::uint64_t offset);
    [[nodiscard]] static std::shared_ptr<engine::AssetBundle> LoadBibEncryptStream(const std::string& path,
                                                                                   std::uint64_t offset);
    [[nodiscard]] static std::shared_ptr<engine::AssetBundleCreateRequest>
    LoadBibEncryptStreamAsync(const std::string& path, std::uint64_t offset);
};

} // namespace nolt
