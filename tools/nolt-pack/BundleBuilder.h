#pragma once
// Collects assets and writes them as one bundle (engine::AssetBundleFormat), in the order
// they were added. Asset names may repeat; a bundle loads the first of a name.

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundleFormat.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nolt::pack {

class BundleBuilder {
public:
    explicit BundleBuilder(std::string bundleName) : name(std::move(bundleName)) {}

    BundleBuilder& Add(const engine::Asset& asset);
    BundleBuilder& AddText(std::string assetName, std::string_view text);
    BundleBuilder& AddBytes(std::string assetName, std::span<const std::uint8_t> bytes);
    // Every file as a text asset named by its file name without extension; throws PackError
    // for a file that cannot be read.
    BundleBuilder& AddTextFiles(std::span<const std::filesystem::path> files);

    [[nodiscard]] std::vector<std::uint8_t> Build() const;
    [[nodiscard]] const std::string& bundleName() const { return name; }

private:
    std::string name;
    std::vector<engine::AssetBundleFormat::StoredAsset> assets;
};

} // namespace nolt::pack
