// test-labels: threads
#include "resources/NoltBibManager.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltABManager.h"
#include "resources/NoltBibConf.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/ContainerBuilder.h"

#include <gmock/gmock.h>

namespace {

using Bundle = std::shared_ptr<engine::AssetBundle>;
using Bytes = std::vector<std::uint8_t>;
using nolt::pack::BundleBuilder;
using nolt::pack::ContainerBuilder;

class NoltBibManagerTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
        nolt::Debuger::SetWorking();
    }

    std::filesystem::path streamingAssets() const { return packageFolder() / "StreamingAssets"; }

    static Bytes bundle(const std::string& name) { return BundleBuilder(name).AddText("id", name).Build(); }
    static std::string idOf(const Bundle& bundle) {
        return bundle ? std::string(bundle->LoadAsset<engine::TextAsset>("id")->text()) : "none";
    }

    nolt::BibContainerConfig pack(bool oneFile, bool encrypt) {
        ContainerBuilder builder({"", oneFile, encrypt, false, {}});
        builder.Add("first.9", bundle("first.9"), "n1");
        builder.Add("cb_pkg_926_.bytes", bundle("cb_pkg_926_.bytes"), "n2.bytes");
        builder.Add("en/hero.9", bundle("en/hero.9"), "en/n3");
        return builder.Write(streamingAssets());
    }

    static bool logged(const std::string& part) { return nolt::test::LogCapture::Logged(part); }
};

TEST_F(NoltBibManagerTest, EveryContainerFormLoadsItsBundles) {
    for (const bool oneFile : {true, false}) {
        for (const bool encrypt : {true, false}) {
            engine::World::Reset();
            SetUp();
            const auto config = pack(oneFile, encrypt);
            auto& bib = nolt::NoltBibManager::Singleton();
            const auto form =
                std::string(oneFile ? "one file" : "separate files") + (encrypt ? ", encrypted" : ", plain");
            EXPECT_EQ(idOf(bib.LoadAssetBundle("first")), "first.9") << form;
            EXPECT_EQ(idOf(bib.LoadAssetBundle("cb_pkg_926_.bytes")), "cb_pkg_926_.bytes") << form;
            EXPECT_EQ(bib.doEncrypt(), encrypt) << form;
            EXPECT_TRUE(bib.Contains("first")) << form;
            EXPECT_TRUE(bib.Contains("en/hero")) << form;
            EXPECT_FALSE(bib.Contains("hero")) << form;
            EXPECT_EQ(bib.LoadAssetBundle("absent"), nullptr) << form;
            EXPECT_EQ(nolt::NoltABManager::Singleton().buildInMD5Map.at("first.9"), config.entries[0].md5) << form;
        }
    }
}

TEST_F(NoltBibManagerTest, TableOffsetZeroIsTheByteAfterTheReservedHead) {
    const auto config = pack(true, false);
    EXPECT_EQ(config.entries[0].offset, 0);
    const auto file = engine::File::ReadAllBytes(streamingAssets() / nolt::NoltBibConf::ResName());
    ASSERT_GT(file.size(), static_cast<std::size_t>(nolt::NoltBibConf::ResConfLength) + 4);
    EXPECT_EQ(std::string(file.begin() + nolt::NoltBibConf::ResConfLength,
                          file.begin() + nolt::NoltBibConf::ResConfLength + 4),
              "NLAB");
    EXPECT_EQ(nolt::NoltBibManager::Singleton().BibPath(),
              nolt::NoltPathUtil::GetABBuildinPath(nolt::NoltBibConf::ResName(), false));
}

TEST_F(NoltBibManagerTest, LanguageVariantsAreKeyedUnderTheLanguageFolder) {
    pack(true, true);
    nolt::NoltPathUtil::SetResLanguage("en");
    auto& dep = nolt::NoltResDepManager::Singleton();
    dep.languageList = {"en"};
    dep.lanaugeConfMap["hero"] = true;
    EXPECT_EQ(nolt::NoltBibManager::KeyOf("hero"), "en/hero.9");
    EXPECT_EQ(nolt::NoltBibManager::KeyOf("first"), "first.9");
    EXPECT_EQ(idOf(nolt::NoltBibManager::Singleton().LoadAssetBundle("hero")), "en/hero.9");
}

TEST_F(NoltBibManagerTest, ASecondInitKeepsTheFirstTablesAndWarns) {
    pack(true, true);
    auto& bib = nolt::NoltBibManager::Singleton();
    ASSERT_TRUE(bib.Contains("first"));
    bib.Init(false, {{"other.9", "other"}});
    EXPECT_TRUE(logged("bib manager has been initialized"));
    EXPECT_TRUE(bib.Contains("first"));
    EXPECT_FALSE(bib.Contains("other"));
    EXPECT_TRUE(bib.doEncrypt());
}

TEST_F(NoltBibManagerTest, QueuedLoadsServeContainerBundlesAndMissesAtOnce) {
    pack(true, true);
    auto& bib = nolt::NoltBibManager::Singleton();
    std::vector<std::string> calls;
    auto record = nolt::NoltABLoadQueue::Callback(
        [&](const std::string& name, const Bundle& bundle) { calls.push_back(name + ":" + idOf(bundle)); });
    bib.LoadAssetBundleAsync("absent", record, nolt::ResPriority::Async);
    EXPECT_THAT(calls, testing::ElementsAre("absent:none")) << "a name the container lacks is answered at once";
    bib.LoadAssetBundleAsync("first", record, nolt::ResPriority::Async);
    bib.LoadAssetBundleAsync("first.9", record, nolt::ResPriority::Frame);
    EXPECT_EQ(bib.loading().size(), 1u) << "both names have the key first.9";
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return bib.loading().empty() && bib.workerCount() == 0; }));
    EXPECT_THAT(calls, testing::ElementsAre("absent:none", "first:first.9"));
    bib.LoadAssetBundleAsync("cb_pkg_926_.bytes", nullptr, nolt::ResPriority::Async);
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return bib.loading().empty() && bib.workerCount() == 0; }));
    EXPECT_TRUE(logged("BibManagerload the ab file with no callbacks：cb_pkg_926_.bytes"));
}

TEST_F(NoltBibManagerTest, NoOrADamagedConfigurationLeavesTheContainerEmpty) {
    EXPECT_FALSE(nolt::NoltBibManager::Singleton().Contains("first")) << "no container file at all";
    EXPECT_EQ(nolt::NoltBibManager::Singleton().LoadAssetBundle("first"), nullptr);

    engine::World::Reset();
    SetUp();
    nolt::BibContainerConfig broken;
    broken.encrypt = true;
    broken.key = {7};
    auto bytes = broken.Write();
    bytes[2] = 0; // key length 0 with the encrypt flag set
    const std::string stem = std::filesystem::path(nolt::NoltBibConf::ResName()).stem().string();
    auto head = BundleBuilder(stem).AddBytes(stem, bytes).Build();
    head.resize(nolt::NoltBibConf::ResConfLength);
    engine::File::WriteAllBytes(streamingAssets() / nolt::NoltBibConf::ResName(), head);
    EXPECT_FALSE(nolt::NoltBibManager::Singleton().Contains("first"));
    EXPECT_TRUE(logged("key length of 0"));
}

} // namespace
