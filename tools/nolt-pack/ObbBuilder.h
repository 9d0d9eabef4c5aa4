#pragma once
// Writes an expansion file: the header (entry table with versions and offsets, self-checking
// digest over the build's placeholder) followed by the bundles back to back. Keys are the
// table keys the device looks up ("ui_main.9", "english/ui_main.9"). Duplicate keys, versions
// below 0 and files past 2 GiB throw PackError.

#include <cstdint>
#include <string>
#include <vector>

namespace nolt::pack {

class ObbBuilder {
public:
    ObbBuilder& Add(std::string key, std::int32_t version, std::vector<std::uint8_t> bundle);
    [[nodiscard]] std::vector<std::uint8_t> Build() const;

private:
    struct Item {
        std::string key;
        std::int32_t version;
        std::vector<std::uint8_t> bundle;
    };
    std::vector<Item> items;
};

} // namespace nolt::pack
