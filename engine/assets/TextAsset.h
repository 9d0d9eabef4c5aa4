#pragma once
// A text or binary asset: a name and the bytes it was packed with. The text view is the same
// bytes read as UTF-8; nothing is converted. Immutable once made, so any thread may read it.

#include "engine/assets/Asset.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextAsset final : public Asset {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes) : assetName(std::move(name)), data(std::move(bytes)) {}

    [[nodiscard]] const std::string& name() const override { return assetName; }
    [[nodiscard]] std::span<const std::uint8_t> bytes() const { return data; }
    [[nodiscard]] std::string_view text() const {
        return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
    }

private:
    std::string assetName;
    std::vector<std::uint8_t> data;
};

} // namespace engine
