#pragma once
// A font asset: the font file the package carries, by name. The headless engine keeps the bytes
// and draws no glyphs. Resources::Load<Font>("Fonts/X") reads Resources/Fonts/X with the first
// of the extensions ".ttf", ".otf" and ".font" that exists; a missing font loads as null.

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font final : public Asset {
public:
    Font(std::string name, std::vector<std::uint8_t> bytes) : fontName(std::move(name)), data(std::move(bytes)) {}

    [[nodiscard]] const std::string& name() const override { return fontName; }
    [[nodiscard]] std::size_t size() const { return data.size(); }
    [[nodiscard]] std::span<const std::uint8_t> bytes() const { return data; }

private:
    std::string fontName;
    std::vector<std::uint8_t> data;
};

template <> std::shared_ptr<Font> Resources::Load<Font>(std::string_view name);

} // namespace engine
