/*
 * Gathers named, typed byte blocks in a list and hands them to AssetBundleFormat in one go. The
 * adding methods return the builder, so calls can be chained, and text and files both end up in
 * AddBytes.
 */
#include "tools/nolt-pack/BundleBuilder.h"

#include "engine/assets/AssetCodec.h"
#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "tools/nolt-pack/PackError.h"

namespace nolt::pack {

BundleBuilder& BundleBuilder::Add(const engine::Asset& asset) {
    assets.push_back(
        {asset.name(), std::string(engine::AssetCodec::TypeNameOf(asset)), engine::AssetCodec::Encode(asset)});
    return *this;
}

BundleBuilder& BundleBuilder::AddText(std::string assetName, std::string_view text) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    return AddBytes(std::move(assetName), std::span(begin, text.size()));
}

BundleBuilder& BundleBuilder::AddBytes(std::string assetName, std::span<const std::uint8_t> bytes) {
    assets.push_back({std::move(assetName), "TextAsset", std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    return *this;
}

BundleBuilder& BundleBuilder::AddTextFiles(std::span<const std::filesystem::path> files) {
    for (const auto& file : files) {
        try {
            // The folder and the extension are dropped, so "a/main.lua" becomes "main", and
            // "b/main.txt" would add a second asset of that name.
            AddBytes(file.stem().string(), engine::File::ReadAllBytes(file));
        } catch (const engine::IoError& error) {
            throw PackError(error.what());
        }
    }
    return *this;
}

// Leaves the collected assets in place, so more can be added and the bundle built again.
std::vector<std::uint8_t> BundleBuilder::Build() const {
    return engine::AssetBundleFormat::Write(name, assets);
}

} // namespace nolt::pack
