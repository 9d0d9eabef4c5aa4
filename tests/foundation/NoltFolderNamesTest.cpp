/*
 * Checks how folder names are resolved from PlayerPrefs: an acceptable stored name is used as it
 * is, and otherwise the folder's build name is returned. A refusal reaches the caller through the
 * function passed to Name, so the tests hand in one that appends to a shared list and then examine
 * that list. The list is static and outlives a single test, so it has to be emptied before the
 * next one starts.
 */
#include "foundation/NoltFolderNames.h"

#include "engine/app/PlayerPrefs.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace {

using nolt::NoltFolderNames;
using Folder = NoltFolderNames::Folder;

// A function-local static, so the plain function report can reach it without capturing anything.
std::vector<std::string>& reported() {
    static std::vector<std::string> lines;
    return lines;
}

void report(std::string line) {
    reported().push_back(std::move(line));
}

class NoltFolderNamesTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        reported().clear();
    }
};

TEST_F(NoltFolderNamesTest, ARefusedStoredNameGoesToTheReporterAndNothingIsLogged) {
    engine::PlayerPrefs::SetString("BibConf_logs", "../up");
    EXPECT_EQ(NoltFolderNames::Name(Folder::Log, report), "u5zpmtx91a");
    ASSERT_EQ(reported().size(), 1u);
    // The message has to name the key, so a reader of the report can find the bad setting.
    EXPECT_NE(reported()[0].find("BibConf_logs was refused"), std::string::npos) << reported()[0];
    Step();
    EXPECT_TRUE(nolt::test::LogCapture::Lines().empty()) << "the piece itself logs nothing";
    EXPECT_EQ(NoltFolderNames::Name(Folder::Log, report), "u5zpmtx91a");
    EXPECT_EQ(reported().size(), 1u) << "the build name was stored in its place";
}

TEST_F(NoltFolderNamesTest, AStoredNameTooLongForAFolderIsRefused) {
    // A damaged settings file once held such a name, and making the folders then threw at start.
    engine::PlayerPrefs::SetString("BibConf_config", std::string(256, 'x'));
    EXPECT_EQ(NoltFolderNames::Name(Folder::Config, report), "r1t3lx");
    ASSERT_EQ(reported().size(), 1u);
    EXPECT_NE(reported()[0].find("longer than 255 bytes"), std::string::npos) << reported()[0];
    // 255 is the longest accepted length and 256 the first refused one.
    engine::PlayerPrefs::SetString("BibConf_config", std::string(255, 'x'));
    EXPECT_EQ(NoltFolderNames::Name(Folder::Config, report), std::string(255, 'x')) << "the longest folder name";
}

TEST_F(NoltFolderNamesTest, EachFolderHasItsOwnKeyAndBuildName) {
    const struct {
        Folder folder;
        const char* key;
        const char* buildName;
    } cases[] = {{Folder::Config, "BibConf_config", "r1t3lx"},
                 {Folder::ForceAB, "BibConf_forceAB", "y9hxud"},
                 {Folder::BackAB, "BibConf_backAB", "t1op7"},
                 {Folder::WWWCache, "BibConf_wwwCache", "a63r6t"},
                 {Folder::Log, "BibConf_logs", "u5zpmtx91a"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NoltFolderNames::Name(c.folder, report), c.buildName) << c.key;
        // Nothing was stored beforehand, so reading the key back shows that Name writes the build
        // name itself, without a report.
        EXPECT_EQ(engine::PlayerPrefs::GetString(c.key), c.buildName) << c.key;
    }
    EXPECT_TRUE(reported().empty());
}

} // namespace
