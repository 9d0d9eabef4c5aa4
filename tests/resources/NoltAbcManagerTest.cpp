// test-labels: threads
#include "resources/NoltAbcManager.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "tests/support/CodePackages.h"
#include "tests/support/FreshWorld.h"
#include "tools/nolt-pack/BundleBuilder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using nolt::NoltAbcManager;
using nolt::test::CodePackageFolder;
using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

class NoltAbcManagerTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
        nolt::Debuger::SetWorking();
    }
    static Bytes bundle(const std::string& name) {
        return nolt::pack::BundleBuilder(name).AddText("id", "from " + name).Build();
    }
    static std::string idOf(const std::shared_ptr<engine::AssetBundle>& loaded) {
        return loaded ? std::string(loaded->LoadAsset<engine::TextAsset>("id")->text()) : "none";
    }
    // A container with a module, a table, dependencies and two bundles.
    void pack(const CodePackageFolder& folder, const Bytes& module = {'E', 'L', 'F'}) const {
        auto code = nolt::test::CodePackageFor(folder);
        code.SetModule(module);
        code.AddBean("item", {'1', ',', 's'});
        code.AddDependencies("hero", {"common", "fx"});
        code.AddBundle("hero.9", bundle("hero.9"), "code/hero_file.9");
        code.AddBundle("fx.9", bundle("fx.9"));
        (void)nolt::test::WriteCodePackage(packageFolder(), folder, code);
    }
    static bool logged(const std::string& part) {
        for (const auto& line : nolt::Debuger::PendingLines()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(NoltAbcManagerTest, EveryLayoutServesItsModuleTablesDependenciesAndBundles) {
    for (const bool oneFile : {true, false}) {
        for (const bool encrypt : {true, false}) {
            engine::World::Reset();
            engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
            ConfigureApplication({});
            std::filesystem::remove_all(packageFolder() / "StreamingAssets");
            const std::string form =
                std::string(oneFile ? "one file" : "separate files") + (encrypt ? ", keyed" : ", plain");
            pack({oneFile, encrypt, {}});
            auto& abc = NoltAbcManager::Singleton();
            abc.Init(true);
            ASSERT_TRUE(abc.GetDll()) << form;
            EXPECT_EQ(*abc.GetDll(), (Bytes{'E', 'L', 'F'})) << form;
            ASSERT_NE(abc.GetBean("item"), nullptr) << form;
            EXPECT_EQ(*abc.GetBean("item"), (Bytes{'1', ',', 's'})) << form;
            EXPECT_EQ(abc.GetBean("missing"), nullptr);
            ASSERT_NE(abc.GetDependence("hero"), nullptr) << form;
            EXPECT_EQ(*abc.GetDependence("hero"), (Names{"common", "fx"})) << form;
            EXPECT_TRUE(abc.Contains("hero")) << form;
            EXPECT_FALSE(abc.Contains("other")) << form;
            EXPECT_EQ(abc.bigFile, oneFile);
            EXPECT_EQ(idOf(abc.LoadAssetBundle("hero")), "from hero.9") << form;
            EXPECT_EQ(idOf(abc.LoadAssetBundle("fx")), "from fx.9") << form;
            EXPECT_FALSE(abc.dllFromDataFolder) << "the package's own container";
        }
    }
}

TEST_F(NoltAbcManagerTest, TheRouterTakesTheContainersBundleFirst) {
    pack({true, true, {}});
    NoltAbcManager::Singleton().Init(true);
    std::string loaded;
    nolt::NoltABManager::Singleton().LoadAB(
        "hero", nolt::NoltABManager::Callback([&](const std::string&, const std::shared_ptr<engine::AssetBundle>& b) {
            loaded = idOf(b);
        }),
        nolt::ResPriority::Sync);
    EXPECT_EQ(loaded, "from hero.9");
}

TEST_F(NoltAbcManagerTest, InitOnceUnusedOrWithoutModule) {
    pack({true, true, {}}, {});
    auto& abc = NoltAbcManager::Singleton();
    abc.Init(true);
    EXPECT_FALSE(abc.GetDll()) << "a code length of 0 is no module";
    ASSERT_NE(abc.GetBean("item"), nullptr);

    pack({true, true, {}}, {'N', 'E', 'W'});
    abc.Init(true);
    EXPECT_FALSE(abc.GetDll()) << "a second Init keeps what the first read";

    abc.Init(false);
    EXPECT_TRUE(logged("abc is not used"));
    EXPECT_EQ(abc.GetBean("item"), nullptr);
    EXPECT_EQ(abc.GetDependence("hero"), nullptr);
    EXPECT_FALSE(abc.Contains("hero"));
    EXPECT_EQ(abc.LoadAssetBundle("hero"), nullptr) << "a container not in use serves no bundle";
}

TEST_F(NoltAbcManagerTest, ABuildWithoutTheFlagHasNoContainer) {
    nolt::test::CodePackageFolder folder;
    auto code = nolt::test::CodePackageFor(folder);
    code.SetModule({1});
    (void)code.Write(packageFolder() / "StreamingAssets");
    auto& abc = NoltAbcManager::Singleton();
    abc.Init(true);
    EXPECT_TRUE(abc.initFlag);
    EXPECT_FALSE(abc.hasData) << "no build-in container says there is one";
    EXPECT_FALSE(abc.GetDll());
}

TEST_F(NoltAbcManagerTest, UnreadableContainersGiveNothingWithAReason) {
    const struct {
        const char* what;
        Bytes layout;
        const char* message;
    } cases[] = {
        {"key length 0", {0, 0, 0, 0, 0}, "key length of 0"},
        {"cut inside the key", {9, 1, 2}, "ends inside its key"},
        // Key byte 0 leaves the keyed bytes as they are.
        {"module longer than the data", {1, 0, 0, 0, 0x10, 0}, "a length of 4096 with 0 bytes left"},
        {"table count beyond the data", {1, 0, 0, 0, 0, 0, 0x7f, 0xff, 0xff, 0xff}, "claims 2147483647 items"},
    };
    for (const auto& c : cases) {
        engine::World::Reset();
        ConfigureApplication({});
        nolt::Debuger::SetWorking();
        pack({true, true, {}});
        engine::File::WriteAllBytes(packageFolder() / "StreamingAssets" / "b",
                                    nolt::pack::BundleBuilder("b").AddBytes("b", c.layout).Build());
        auto& abc = NoltAbcManager::Singleton();
        abc.Init(true);
        EXPECT_FALSE(abc.GetDll()) << c.what;
        EXPECT_TRUE(logged(c.message)) << c.what;
    }
    std::filesystem::remove(packageFolder() / "StreamingAssets" / "b");
    engine::World::Reset();
    ConfigureApplication({});
    nolt::Debuger::SetWorking();
    NoltAbcManager::Singleton().Init(true);
    EXPECT_TRUE(logged("abc config load failed")) << "a container file that cannot be opened";
}

TEST_F(NoltAbcManagerTest, ACopyInTheDataFolderIsPreferredAndMarked) {
    pack({true, true, {}});
    nolt::NoltPathUtil::InitPath();
    CodePackageFolder folder{true, true, {}};
    auto code = nolt::test::CodePackageFor(folder);
    code.SetModule({'U', 'P'});
    (void)code.Write(nolt::NoltPathUtil::abforcepath());
    auto& abc = NoltAbcManager::Singleton();
    abc.Init(true);
    ASSERT_TRUE(abc.GetDll());
    EXPECT_EQ(*abc.GetDll(), (Bytes{'U', 'P'}));
    EXPECT_TRUE(abc.dllFromDataFolder) << "its module must pass the signature check";
    EXPECT_FALSE(abc.dllSignature) << "written without a signing key";
}

} // namespace
