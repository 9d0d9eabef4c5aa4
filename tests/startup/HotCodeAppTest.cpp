#include "startup/HotCodeApp.h"
#include "engine/hotcode/CodeLoadError.h"
#include "engine/hotcode/MetadataImage.h"
#include "engine/hotcode/RuntimeApi.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/Zip.h"
#include "foundation/Debuger.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/HotCodeError.h"
#include "tests/support/BuildInPackages.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include "engine/core/World.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using nolt::HotCodeApp;
using Bytes = std::vector<std::uint8_t>;

class HotCodeAppTest : public nolt::test::FreshWorld {
protected:
    void writeMetadataImages() const {
        engine::Directory::Create(packageFolder() / "Resources" / "Code");
        for (const auto& name : HotCodeApp::AOTMetaAssemblyNames) {
            writeImage(name, engine::MetadataImage::Write(name, Bytes{1, 2, 3}));
        }
    }
    void writeImage(const std::string& name, const Bytes& bytes) const {
        engine::File::WriteAllBytes(packageFolder() / "Resources" / "Code" / (name + ".bytes"), bytes);
    }
    void writeBuildInPackage(const char* modulePath) const {
        nolt::test::WriteBuildInPackages(
            packageFolder(), {{nolt::NoltPathUtil::DllScriptBundleName, engine::File::ReadAllBytes(modulePath)}});
    }
    void writeForcedPackage(const char* modulePath) const {
        nolt::NoltPathUtil::InitPath();
        engine::File::WriteAllBytes(nolt::NoltPathUtil::GetForceABPath(nolt::NoltPathUtil::DllScriptBundleName),
                                    engine::Zip::CreateSingleEntry("ds", engine::File::ReadAllBytes(modulePath),
                                                                   nolt::NoltPathUtil::ByteCode()));
    }
    void writeGameDll(const char* modulePath) const {
        engine::File::WriteAllBytes(dataFolder() / HotCodeApp::kGameDllName, engine::File::ReadAllBytes(modulePath));
    }
};

// Sources in precedence order; the first one present holds fixture 2 (only "OtherManager"),
// every later one the sample module, so the loaded types tell which source won.
TEST_F(HotCodeAppTest, TheFirstModuleSourceThatExistsWins) {
    const char* names[] = {"GameLogic.dll", "code-package container", "forced copy", "packaged code package"};
    for (int first = 0; first < 4; ++first) {
        engine::World::Reset();
        std::filesystem::remove_all(dataFolder());
        std::filesystem::create_directories(dataFolder());
        ConfigureApplication({});
        for (int source = first; source < 4; ++source) {
            const char* module = source == first ? NOLT_FIXTURE_MODULE_2 : NOLT_SAMPLE_MODULE_PATH;
            switch (source) {
            case 0:
                writeGameDll(module);
                break;
            case 1:
                nolt::NoltAbcManager::Singleton().dll = engine::File::ReadAllBytes(module);
                break;
            case 2:
                writeForcedPackage(module);
                break;
            default:
                writeBuildInPackage(module);
                break;
            }
        }
        HotCodeApp::LoadGameDll();
        ASSERT_TRUE(HotCodeApp::gameAss) << names[first];
        EXPECT_NE(HotCodeApp::gameAss->GetType("OtherManager"), nullptr) << names[first] << " must win";
        EXPECT_EQ(HotCodeApp::gameAss->GetType("GameManager"), nullptr) << names[first] << " must win";
    }
}

TEST_F(HotCodeAppTest, NoModuleFromAnySourceIsAnError) {
    try {
        HotCodeApp::LoadGameDll();
        ADD_FAILURE() << "no module must fail";
    } catch (const nolt::HotCodeError& error) {
        EXPECT_NE(std::string(error.what()).find("no game module"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(HotCodeApp::gameAss);
}

TEST_F(HotCodeAppTest, RunLoadsTheSevenMetadataImagesInOrderInSupersetMode) {
    writeBuildInPackage(NOLT_SAMPLE_MODULE_PATH);
    writeMetadataImages();
    EXPECT_EQ(HotCodeApp::Run(), 0);
    const auto& loads = engine::RuntimeApi::LoadedImages();
    ASSERT_EQ(HotCodeApp::AOTMetaAssemblyNames.size(), 7u);
    ASSERT_EQ(loads.size(), 7u);
    for (std::size_t i = 0; i < loads.size(); ++i) {
        EXPECT_EQ(loads[i].name, HotCodeApp::AOTMetaAssemblyNames[i]);
        EXPECT_EQ(loads[i].result, engine::LoadImageErrorCode::OK);
        EXPECT_EQ(loads[i].mode, engine::HomologousImageMode::SuperSet);
    }
}

TEST_F(HotCodeAppTest, AFailingThirdImageStopsTheRest) {
    const std::string third = HotCodeApp::AOTMetaAssemblyNames[2];
    const struct {
        const char* what;
        bool remove;
        const char* reason;
    } cases[] = {
        {"missing", true, "is missing"},
        {"empty", false, "no bytes"},
    };
    for (const auto& c : cases) {
        engine::World::Reset();
        ConfigureApplication({});
        writeMetadataImages();
        if (c.remove) {
            std::filesystem::remove(packageFolder() / "Resources" / "Code" / (third + ".bytes"));
        } else {
            writeImage(third, {});
        }
        try {
            HotCodeApp::LoadMetadataForAOTAssembly();
            ADD_FAILURE() << c.what << " image must stop the loading";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.what << ": " << error.what();
        }
        EXPECT_EQ(engine::RuntimeApi::LoadedImages().size(), 2u) << c.what;
    }
}

TEST_F(HotCodeAppTest, ARefusedImageIsLoggedAndTheLoadingGoesOn) {
    writeMetadataImages();
    writeImage(HotCodeApp::AOTMetaAssemblyNames[0], {'b', 'a', 'd'});
    HotCodeApp::LoadMetadataForAOTAssembly();
    EXPECT_EQ(engine::RuntimeApi::LoadedImages().size(), 7u);
    EXPECT_TRUE(nolt::test::LogCapture::LoggedExactly("metadata image Code/corelib.dll not loaded: BAD_IMAGE"));
}

} // namespace
