#include "startup/NoltLuaManager.h"

#include "engine/io/File.h"
#include "engine/io/Zip.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceManager.h"
#include "tests/startup/StartupWorld.h"
#include "tools/nolt-pack/BundleBuilder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using nolt::NoltLuaManager;
using nolt::NoltPathUtil;
using Bytes = std::vector<std::uint8_t>;

class NoltLuaManagerTest : public nolt::test::StartupWorld {
protected:
    static std::string script(std::string_view path) {
        const auto* bytes = NoltLuaManager::Singleton().GetLuaBytes(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "none";
    }
};

TEST_F(NoltLuaManagerTest, UpdatedScriptsOverlayThePackagedOnes) {
    engine::File::WriteAllBytes(packageFolder() / "StreamingAssets" / NoltPathUtil::LuaScriptsBundleName,
                                nolt::pack::BundleBuilder(NoltPathUtil::LuaScriptsBundleName)
                                    .AddText("main", "print('packaged')")
                                    .AddText("util", "return {}")
                                    .AddText("util", "return {later = true}")
                                    .Build());
    NoltPathUtil::InitPath();
    const std::string updated = "print('updated')";
    engine::File::WriteAllBytes(
        NoltPathUtil::GetForceABPath("main.lbytes"),
        engine::Zip::CreateSingleEntry("main", Bytes(updated.begin(), updated.end()), NoltPathUtil::ByteCode()));
    nolt::NoltForceManager::Singleton().AddUpdateFile("main.lbytes", 3);

    NoltLuaManager::Singleton().LoadScripts();
    EXPECT_EQ(script("Scripts/main.lua"), updated) << "looked up by the file name without folder and extension";
    EXPECT_EQ(script("util"), "return {later = true}") << "a later asset of a name replaces the earlier";
    EXPECT_EQ(script("other.lua"), "none");

    NoltLuaManager::Singleton().LoadScripts();
    EXPECT_EQ(script("main"), updated) << "the package was released and opens again";
}

TEST_F(NoltLuaManagerTest, AMissingPackageLeavesNoScripts) {
    NoltLuaManager::Singleton().luaMap["stale"] = {1};
    NoltLuaManager::Singleton().LoadScripts();
    EXPECT_TRUE(NoltLuaManager::Singleton().luaMap.empty());
    EXPECT_TRUE(LoggedExactly("there are no lua files"));
}

} // namespace
