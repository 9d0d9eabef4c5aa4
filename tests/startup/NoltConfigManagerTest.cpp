/*
 * Checks which source a configuration table comes from when several hold it. Tables can be
 * packaged in the container, updated in the forced folder or carried by the code package, and each
 * copy has its own text so that the winner shows. byteMap holds the packaged and updated tables,
 * while the code package is asked at lookup and wins once it is initialized. LoadBeans() fills the
 * map in one go, and LoadBean() fetches a single table when it is needed.
 */
#include "startup/NoltConfigManager.h"

#include "engine/io/File.h"
#include "engine/io/Zip.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceManager.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/CodePackages.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/ContainerBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using nolt::NoltConfigManager;
using nolt::NoltPathUtil;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

class NoltConfigManagerTest : public nolt::test::StartupWorld {
protected:
    // The table package in the build-in container and "b" with a table of its own.
    void pack() const {
        nolt::test::CodePackageFolder folder;
        auto code = nolt::test::CodePackageFor(folder);
        // "shop" is also in the bundle below with another text, so a test can see which of the two
        // was used.
        code.AddBean("shop", bytesOf("shop from the code package"));
        (void)code.Write(packageFolder() / "StreamingAssets");
        nolt::pack::ContainerBuilder container({"", true, true, true, {}});
        container.Add(NoltPathUtil::ConfigBundleName, nolt::pack::BundleBuilder(NoltPathUtil::ConfigBundleName)
                                                          .AddText("item", "item packaged")
                                                          .AddText("shop", "shop packaged")
                                                          .AddText("hero", "hero packaged")
                                                          .Build());
        (void)container.Write(packageFolder() / "StreamingAssets");
    }
    // Paths are set up first because the target path depends on them. The archive's entry has the
    // bare table name, while the file on disk and its registration with the force manager carry
    // the .bbytes ending.
    static void update(const std::string& name, std::string_view content) {
        NoltPathUtil::InitPath();
        engine::File::WriteAllBytes(NoltPathUtil::GetForceABPath(name + ".bbytes"),
                                    engine::Zip::CreateSingleEntry(name, bytesOf(content), NoltPathUtil::ByteCode()));
        nolt::NoltForceManager::Singleton().AddUpdateFile(name + ".bbytes", 2);
    }
    // A missing table comes as a null pointer and turns into "none", so no table content in these
    // tests may be that word.
    static std::string text(const Bytes* bytes) { return bytes ? std::string(bytes->begin(), bytes->end()) : "none"; }
};

TEST_F(NoltConfigManagerTest, TheCodePackageWinsOverUpdatedWhichWinOverPackaged) {
    pack();
    update("item", "item updated");
    update("shop", "shop updated");
    auto& tables = NoltConfigManager::Singleton();
    tables.LoadBeans(true);
    EXPECT_EQ(text(tables.GetData("item")), "item updated");
    EXPECT_EQ(text(tables.GetData("hero")), "hero packaged");
    EXPECT_EQ(text(tables.GetData("shop")), "shop updated") << "the container is not in use yet";
    // No reload follows: the next lookup finds the code package's "shop" although the map still
    // holds the updated one.
    nolt::NoltAbcManager::Singleton().Init(true);
    EXPECT_EQ(text(tables.GetData("shop")), "shop from the code package");
    EXPECT_EQ(text(tables.LoadBean("shop")), "shop from the code package");
    EXPECT_EQ(text(tables.GetData("none")), "none");

    // A marker that neither source contains. Its disappearance shows that the updated table is
    // written over an entry already in the map.
    tables.byteMap["item"] = bytesOf("kept");
    tables.LoadBeans(false);
    EXPECT_EQ(text(tables.GetData("item")), "item updated") << "without reload only the updated tables apply again";
    tables.Clear();
    EXPECT_TRUE(tables.byteMap.empty());
}

TEST_F(NoltConfigManagerTest, LoadBeanLoadsOneTableOnDemand) {
    pack();
    update("item", "item updated");
    auto& tables = NoltConfigManager::Singleton();
    EXPECT_EQ(text(tables.LoadBean("hero")), "hero packaged");
    EXPECT_EQ(tables.byteMap.count("shop"), 0u) << "only the table asked for, besides the updated ones";
    // contains() comes first because operator[] would insert an empty entry and make a missing
    // table look present.
    EXPECT_EQ(text(tables.byteMap.contains("item") ? &tables.byteMap["item"] : nullptr), "item updated");
    EXPECT_EQ(text(tables.LoadBean("missing")), "none");
}

TEST_F(NoltConfigManagerTest, AMissingPackageKeepsWhatTheMapHad) {
    auto& tables = NoltConfigManager::Singleton();
    // pack() is not called, so there is no bundle to read. This entry makes the map non-empty,
    // which lets LoadBeans(false) do without the package.
    tables.byteMap["old"] = bytesOf("old");
    update("item", "item updated");
    tables.LoadBeans(false);
    EXPECT_EQ(text(tables.GetData("item")), "item updated") << "a filled map only takes the updates";
    // The updated "item" goes too: when the package is missing, a reload does not put the updates
    // back. LoadBean() still finds that table afterwards.
    tables.LoadBeans(true);
    EXPECT_TRUE(tables.byteMap.empty()) << "the reload emptied it and the package is missing";
    EXPECT_TRUE(LoggedExactly("there is no configuration table"));
    EXPECT_EQ(text(tables.LoadBean("item")), "item updated");
}

} // namespace
