#include "startup/PackageTexts.h"

#include "engine/assets/TextAsset.h"

namespace nolt {

namespace {
void take(const engine::TextAsset& text, PackageTexts::Table& table) {
    table.insert_or_assign(text.name(), std::vector<std::uint8_t>(text.bytes().begin(), text.bytes().end()));
}
} // namespace

void PackageTexts::TakeAll(engine::AssetBundle& package, Table& table) {
    for (const auto& text : package.LoadAllAssets<engine::TextAsset>()) {
        take(*text, table);
    }
    package.Unload(false);
}

void PackageTexts::TakeOne(engine::AssetBundle& package, std::string_view name, Table& table) {
    if (const auto text = package.LoadAsset<engine::TextAsset>(name)) {
        take(*text, table);
    }
    package.Unload(false);
}

} // namespace nolt
