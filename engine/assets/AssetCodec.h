#pragma once
// The payload of each asset type in a bundle, both ways, and the type names bundles store:
// "TextAsset", "Texture2D", "Sprite", "Shader", "Material", "Prefab", "Font", "AudioClip" and
// "AudioMixerGroup". Little-endian, strings as a uint32 byte count and UTF-8 bytes:
//   TextAsset, Font   the bytes themselves
//   Texture2D         int32 width, int32 height, uint32 n, n pixel bytes
//   Sprite            texture name, float x, y, width, height, pivot x, pivot y
//   Shader            uint32 n, n pass tags
//   Material          shader name; n x {name, float}; n x {name, r, g, b, a}; n x {name, texture
//                     name}; n x keyword (each list led by its uint32 count)
//   Prefab            node: name, uint8 active, int32 layer, tag, n x {type, n x {field, value}},
//                     n x child node; at most 64 levels deep
//   AudioClip         int32 frequency, int32 channels, int32 samples, uint32 n, n data bytes
//   AudioMixerGroup   mixer name, n x {exposed parameter, float}
// Decode throws AssetBundleFormatError for an unknown type or a damaged payload. Any thread.

#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class AssetCodec {
public:
    [[nodiscard]] static std::shared_ptr<Asset> Decode(std::string_view type, std::string name,
                                                       std::span<const std::uint8_t> payload);
    // Throws std::invalid_argument for an asset of a class bundles do not store.
    [[nodiscard]] static std::vector<std::uint8_t> Encode(const Asset& asset);

    [[nodiscard]] static bool IsKnownType(std::string_view type);
    // The stored type name of a class, or nothing for a class bundles do not store.
    [[nodiscard]] static std::optional<std::string_view> TypeName(std::type_index type);
    [[nodiscard]] static std::string_view TypeNameOf(const Asset& asset);
};

} // namespace engine
