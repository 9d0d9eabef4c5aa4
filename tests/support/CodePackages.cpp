/*
 * Writes two containers into one StreamingAssets folder: the table bundles first, then the code
 * package that the caller has filled in between. Both take their one-file and encryption flags
 * from the same CodePackageFolder.
 */
#include "tests/support/CodePackages.h"

#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/ContainerBuilder.h"

namespace nolt::test {

pack::CodePackageBuilder CodePackageFor(const CodePackageFolder& folder, std::string signingKeyPem) {
    return pack::CodePackageBuilder({folder.oneFile, folder.encrypt, {}, std::move(signingKeyPem)});
}

// Pass the folder that CodePackageFor was given, otherwise the two containers can differ in their
// flags.
AbcContainerConfig WriteCodePackage(const std::filesystem::path& packageFolder, const CodePackageFolder& folder,
                                    const pack::CodePackageBuilder& codePackage) {
    pack::ContainerBuilder container({"", folder.oneFile, folder.encrypt, true, {}});
    for (const auto& [name, bytes] : folder.packages) {
        container.Add(name, pack::BundleBuilder(name).AddBytes(name, bytes).Build());
    }
    (void)container.Write(packageFolder / "StreamingAssets");
    return codePackage.Write(packageFolder / "StreamingAssets");
}

} // namespace nolt::test
