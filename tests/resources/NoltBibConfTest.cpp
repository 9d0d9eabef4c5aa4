#include "resources/NoltBibConf.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/core/World.h"
#include "engine/io/UnsafeNameError.h"
#include "foundation/Debuger.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <array>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using nolt::NoltBibConf;

class NoltBibConfTest : public nolt::test::FreshWorld {
protected:
    // A later start of the app: what was saved comes back, the rest is gone.
    void restart() {
        engine::World::Reset();
        ConfigureApplication({});
    }
    static std::array<std::string, 5> names() {
        return {NoltBibConf::DirConfig(), NoltBibConf::DirForceAB(), NoltBibConf::DirBackAB(),
                NoltBibConf::DirWWWCache(), NoltBibConf::DirLog()};
    }
};

const std::array<std::string, 5> kKeys{"BibConf_config", "BibConf_forceAB", "BibConf_backAB", "BibConf_wwwCache",
                                       "BibConf_logs"};
const std::array<std::string, 5> kBuildNames{"r1t3lx", "y9hxud", "t1op7", "a63r6t", "u5zpmtx91a"};
const std::array<std::string, 5> kLegacyNames{"config", "force", "ab", "98", "logs"};

TEST_F(NoltBibConfTest, FreshInstallStoresTheBuildNamesAndALaterStartReadsThemBack) {
    EXPECT_EQ(names(), kBuildNames);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString(kKeys[i]), kBuildNames[i]) << kKeys[i];
    }
    restart();
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString(kKeys[i]), kBuildNames[i]) << kKeys[i] << " was saved at once";
    }
    PlayerPrefs::SetString("BibConf_backAB", "older");
    EXPECT_EQ(NoltBibConf::DirBackAB(), "older") << "a stored name wins over the build name";
}

TEST_F(NoltBibConfTest, LegacyFoldersKeepTheLegacyNames) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        PlayerPrefs::SetString(kKeys[i], "stored" + std::to_string(i));
    }
    fs::create_directory(dataFolder() / "config");
    EXPECT_EQ(NoltBibConf::DirConfig(), "stored0") << "\"config\" alone is not a legacy installation";
    fs::create_directory(dataFolder() / "force");
    EXPECT_EQ(names(), kLegacyNames);
}

TEST_F(NoltBibConfTest, TheAuthoringEditorUsesTheLegacyNames) {
    ConfigureApplication({.platform = engine::RuntimePlatform::LinuxEditor});
    EXPECT_EQ(names(), kLegacyNames);
    EXPECT_FALSE(PlayerPrefs::HasKey("BibConf_config"));
}

TEST_F(NoltBibConfTest, EmptyOrUnsafeStoredNamesAreReplacedByTheBuildName) {
    for (const std::string stored : {"", "../../outside", "a/b", ".", "..", "/abs", "c:"}) {
        PlayerPrefs::SetString("BibConf_forceAB", stored);
        EXPECT_EQ(NoltBibConf::DirForceAB(), "y9hxud") << stored;
        EXPECT_EQ(PlayerPrefs::GetString("BibConf_forceAB"), "y9hxud") << stored;
    }
    Step();
    EXPECT_TRUE(nolt::test::LogCapture::Logged("BibConf_forceAB was refused")) << "a refused stored name is reported";
}

TEST_F(NoltBibConfTest, BuildSettingsHaveDefaultsAndRefuseBadValues) {
    EXPECT_EQ(NoltBibConf::ResName(), NoltBibConf::kDefaultResName);
    EXPECT_EQ(std::string(NoltBibConf::kDefaultResName).size(), 32u + 6u);
    NoltBibConf::SetResName("other.bytes");
    EXPECT_EQ(NoltBibConf::ResName(), "other.bytes");
    EXPECT_THROW(NoltBibConf::SetResName("../other.bytes"), engine::UnsafeNameError);
    EXPECT_EQ(NoltBibConf::ResName(), "other.bytes");

    EXPECT_EQ(NoltBibConf::ObbDigestPlaceholder().size(), 32u);
    EXPECT_THROW(NoltBibConf::SetObbDigestPlaceholder("short"), std::invalid_argument);
    restart();
    EXPECT_EQ(NoltBibConf::ResName(), NoltBibConf::kDefaultResName) << "a fresh world starts from the defaults";
}

} // namespace
