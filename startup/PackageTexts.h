#pragma once
// The text assets of a script or table package as (name, bytes) entries: a later asset of a
// name replaces an earlier one. The package is released afterwards, the texts kept. Main thread.

#include "engine/assets/AssetBundle.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class PackageTexts {
public:
    using Table = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;

    static void TakeAll(engine::AssetBundle& package, Table& table);
    // The one text asset of that name, when the package has it.
    static void TakeOne(engine::AssetBundle& package, std::string_view name, Table& table);
};

} // namespace nolt
