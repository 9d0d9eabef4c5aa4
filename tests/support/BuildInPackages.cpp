/*
 * Packs each package into a bundle of its own, then gathers the bundles into a container written
 * under StreamingAssets.
 */
#include "tests/support/BuildInPackages.h"

#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/ContainerBuilder.h"

namespace nolt::test {

std::vector<std::uint8_t> PackageBundle(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The view carries an explicit length, so zero bytes inside the package do not cut it short.
    return pack::BundleBuilder(name).AddText(name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}).Build();
}

void WriteBuildInPackages(const std::filesystem::path& packageFolder, const std::vector<Package>& packages) {
    pack::ContainerBuilder container({"", true, true, false, {}});
    for (const auto& [name, bytes] : packages) {
        container.Add(name, PackageBundle(name, bytes));
    }
    (void)container.Write(packageFolder / "StreamingAssets");
}

} // namespace nolt::test
