/*
 * Writes the channel file as plain JSON text, then builds the resource bundle in memory and puts
 * it, with the given packages, into one container under StreamingAssets.
 */
#include "tests/support/SplashPackage.h"

#include "engine/io/File.h"
#include "engine/render/Texture2D.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/ContainerBuilder.h"

namespace nolt::test {

void WriteSplashPackage(const std::filesystem::path& packageFolder, const std::string& channelName,
                        const std::vector<std::string>& pictures, const std::vector<Package>& packages) {
    // The channel name serves as both a value and a key: "demo" gives
    // {"current":"demo","demo":"7"}. It goes in without escaping, so it must hold no quotes or
    // backslashes.
    engine::File::WriteAllText(packageFolder / "Resources" / "channel.txt",
                               R"({"current":")" + channelName + R"(",")" + channelName + R"(":"7"})");
    pack::BundleBuilder res("_res_data.9");
    for (const auto& name : pictures) {
        // Nothing samples the pixels; a few bytes stand for them.
        res.Add(engine::Texture2D(name, kPictureWidth, kPictureHeight, {0x80, 0x80, 0x80, 0xff}));
    }
    pack::ContainerBuilder container({"", true, true, false, {}});
    container.Add("_res_data.9", res.Build());
    for (const auto& [name, bytes] : packages) {
        container.Add(name, PackageBundle(name, bytes));
    }
    (void)container.Write(packageFolder / "StreamingAssets");
}

} // namespace nolt::test
