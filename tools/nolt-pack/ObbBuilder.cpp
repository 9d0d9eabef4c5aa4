#include "tools/nolt-pack/ObbBuilder.h"

#include "resources/NoltBibConf.h"
#include "resources/ObbHeader.h"
#include "tools/nolt-pack/PackError.h"

#include <algorithm>
#include <limits>

namespace nolt::pack {

ObbBuilder& ObbBuilder::Add(std::string key, std::int32_t version, std::vector<std::uint8_t> bundle) {
    if (key.empty() || std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.key == key; })) {
        throw PackError("expansion file: the key \"" + key + "\" is empty or given twice");
    }
    if (version < 0) {
        throw PackError("expansion file: the version of " + key + " is below 0");
    }
    items.push_back({std::move(key), version, std::move(bundle)});
    return *this;
}

std::vector<std::uint8_t> ObbBuilder::Build() const {
    ObbHeader header;
    for (const auto& item : items) {
        header.entries.push_back({item.key, item.version, 0});
    }
    std::uint64_t offset = static_cast<std::uint64_t>(header.Length());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            throw PackError("expansion file: the bundles pass 2 GiB at " + items[i].key);
        }
        header.entries[i].offset = static_cast<std::int32_t>(offset);
        offset += items[i].bundle.size();
    }
    std::vector<std::uint8_t> file = header.Write(NoltBibConf::ObbDigestPlaceholder());
    for (const auto& item : items) {
        file.insert(file.end(), item.bundle.begin(), item.bundle.end());
    }
    return file;
}

} // namespace nolt::pack
