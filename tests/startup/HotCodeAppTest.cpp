#include "startup/HotCodeApp.h"
#include "engine/hotcode/CodeLoadError.h"
#include "engine/hotcode/MetadataImage.h"
#include "engine/hotcode/RuntimeApi.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/Signature.h"
#include "engine/io/Zip.h"
#include "foundation/Debuger.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/HotCodeError.h"
#include "startup/NoltLocalConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/BuildInPackages.h"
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

// Throw-away Ed25519 keys: the build's own and a stranger's.
constexpr const char* kBuildKey = "-----BEGIN PRIVATE KEY-----\n"
                                  "MC4CAQAwBQYDK2VwBCIEIIWjJo8v4pbmxgALLHlXLTu5Q3rswikGlyB1RYC1IWh2\n"
                                  "-----END PRIVATE KEY-----\n";
constexpr const char* kOtherKey = "-----BEGIN PRIVATE KEY-----\n"
                                  "MC4CAQAwBQYDK2VwBCIEIIjMtArmxb/hHgkO0vg8LUD6+IOgKAFMfwpGia9957ns\n"
                                  "-----END PRIVATE KEY-----\n";

class HotCodeAppTest : public nolt::test::StartupWorld {
protected:
    // The packaged build settings carry the build key's public half. Reading them builds the
    // router, which reads the build-in container then: write the packages first.
    void trustBuildKey() const {
        std::string hex;
        for (const std::uint8_t byte : engine::Signature::PublicKeyOf(kBuildKey)) {
            static constexpr char kDigits[] = "0123456789abcdef";
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 0x0F];
        }
        engine::File::WriteAllText(packageFolder() / "Resources" / "LocalConfig.txt",
                                   R"({"formal": {"appVer": 1, "setting": {"codeSignKey": ")" + hex + R"("}}})");
        nolt::NoltLocalConfig::Singleton().Init();
    }
    static Bytes signature(const Bytes& module, const char* key = kBuildKey) {
        return engine::Signature::SignEd25519(key, module);
    }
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
    // The forced copy: the module as first entry and, unless sign is null, its signature.
    static void writeForcedPackage(const char* modulePath, const char* sign = kBuildKey) {
        nolt::NoltPathUtil::InitPath();
        const Bytes module = engine::File::ReadAllBytes(modulePath);
        std::vector<engine::Zip::EntryData> entries{{"ds", module}};
        if (sign) {
            entries.push_back({HotCodeApp::kSignatureEntryName, signature(module, sign)});
        }
        engine::File::WriteAllBytes(nolt::NoltPathUtil::GetForceABPath(nolt::NoltPathUtil::DllScriptBundleName),
                                    engine::Zip::Create(entries, nolt::NoltPathUtil::ByteCode()));
    }
    void writeGameDll(const char* modulePath, const char* sign = kBuildKey) const {
        const Bytes module = engine::File::ReadAllBytes(modulePath);
        engine::File::WriteAllBytes(dataFolder() / HotCodeApp::kGameDllName, module);
        if (sign) {
            engine::File::WriteAllBytes(dataFolder() / (std::string(HotCodeApp::kGameDllName) + ".sig"),
                                        signature(module, sign));
        }
    }
    static bool loadedFixture() { return HotCodeApp::gameAss && HotCodeApp::gameAss->GetType("OtherManager"); }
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
        trustBuildKey();
        HotCodeApp::LoadGameDll();
        ASSERT_TRUE(HotCodeApp::gameAss) << names[first];
        EXPECT_NE(HotCodeApp::gameAss->GetType("OtherManager"), nullptr) << names[first] << " must win";
        EXPECT_EQ(HotCodeApp::gameAss->GetType("GameManager"), nullptr) << names[first] << " must win";
    }
}

// Data-folder modules run only with a signature by the build's key; a refused one is logged and
// the next source (here the packaged code package with the sample module) serves.
TEST_F(HotCodeAppTest, DataFolderModulesRunOnlyWithAValidSignature) {
    const Bytes fixture = engine::File::ReadAllBytes(NOLT_FIXTURE_MODULE_2);
    Bytes tampered = fixture;
    tampered[tampered.size() / 2] ^= 1;
    const struct {
        const char* what;
        const char* sign;
        bool tamper;
        const char* reason;
    } cases[] = {
        {"signed", kBuildKey, false, nullptr},
        {"unsigned", nullptr, false, "it carries no signature"},
        {"wrong key", kOtherKey, false, "its signature does not match"},
        {"tampered", kBuildKey, true, "its signature does not match"},
    };
    for (const bool gameDll : {true, false}) {
        for (const auto& c : cases) {
            engine::World::Reset();
            std::filesystem::remove_all(dataFolder());
            std::filesystem::create_directories(dataFolder());
            ConfigureApplication({});
            writeBuildInPackage(NOLT_SAMPLE_MODULE_PATH);
            trustBuildKey();
            const std::string where = std::string(gameDll ? "GameLogic.dll " : "forced copy ") + c.what;
            if (gameDll) {
                writeGameDll(NOLT_FIXTURE_MODULE_2, c.sign);
            } else {
                writeForcedPackage(NOLT_FIXTURE_MODULE_2, c.sign);
            }
            if (c.tamper) {
                const auto file = gameDll ? dataFolder() / HotCodeApp::kGameDllName
                                          : std::filesystem::path(nolt::NoltPathUtil::GetForceABPath(
                                                nolt::NoltPathUtil::DllScriptBundleName));
                if (gameDll) {
                    engine::File::WriteAllBytes(file, tampered);
                } else {
                    engine::File::WriteAllBytes(
                        file,
                        engine::Zip::Create({{{"ds", tampered}, {HotCodeApp::kSignatureEntryName, signature(fixture)}}},
                                            nolt::NoltPathUtil::ByteCode()));
                }
            }
            HotCodeApp::LoadGameDll();
            EXPECT_EQ(loadedFixture(), c.reason == nullptr) << where;
            ASSERT_TRUE(HotCodeApp::gameAss) << where;
            if (c.reason) {
                EXPECT_NE(HotCodeApp::gameAss->GetType("GameManager"), nullptr) << where << ": the next source";
                EXPECT_TRUE(Logged(c.reason)) << where;
                EXPECT_TRUE(Logged("is refused")) << where;
            }
        }
    }
}

TEST_F(HotCodeAppTest, WithoutAPublicKeyNoDataFolderModuleRuns) {
    engine::File::WriteAllText(packageFolder() / "Resources" / "LocalConfig.txt", R"({"formal": {"appVer": 1}})");
    writeGameDll(NOLT_FIXTURE_MODULE_2);
    writeBuildInPackage(NOLT_SAMPLE_MODULE_PATH);
    nolt::NoltLocalConfig::Singleton().Init();
    HotCodeApp::LoadGameDll();
    EXPECT_FALSE(loadedFixture());
    EXPECT_TRUE(Logged("no valid public key in the build setting codeSignKey"));
    for (const auto& line : nolt::Debuger::PendingLines()) {
        EXPECT_EQ(line.text.find("MC4CAQAw"), std::string::npos) << "no key material in the log";
    }
}

TEST_F(HotCodeAppTest, AContainerCopyInTheDataFolderIsChecked) {
    writeBuildInPackage(NOLT_SAMPLE_MODULE_PATH);
    trustBuildKey();
    auto& container = nolt::NoltAbcManager::Singleton();
    container.dll = engine::File::ReadAllBytes(NOLT_FIXTURE_MODULE_2);
    container.dllFromDataFolder = true;
    HotCodeApp::LoadGameDll();
    EXPECT_FALSE(loadedFixture()) << "unsigned";
    container.dllSignature = signature(*container.dll);
    HotCodeApp::LoadGameDll();
    EXPECT_TRUE(loadedFixture()) << "signed by the build's key";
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
    EXPECT_TRUE(LoggedExactly("metadata image Code/corelib.dll not loaded: BAD_IMAGE"));
}

} // namespace
