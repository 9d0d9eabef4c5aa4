/*
 * Checks how the game settles on a resource language and loads its texts, from three inputs: the
 * stored choice, the system language and the language table in the package. A test sets these up
 * first and then calls LoadLanguage(), which publishes the language through NoltPathUtil and the
 * texts through static getters. Those results outlive a single load, so consecutive loads in one
 * test build on each other, and the order of the steps matters.
 */
#include "startup/NoltLanguageConfig.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "resources/NoltPathUtil.h"
#include "tests/startup/StartupWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using nolt::NoltLanguageConfig;

// The default is written "English" while the entry says "english"; the tests expect the lower-case
// form back, so case must not matter here. The chinese entry has no foundNewVersion and neither
// entry has checkForUpdate, which gives the tests a missing text to ask for.
constexpr const char* kTable = R"({
    "default": "English", "editor": "chinese",
    "lans": [
        {"lan": "english", "title": "Notice", "neterror": "No network", "foundNewVersion": "New {0} over {1}"},
        {"lan": "chinese", "title": "提示", "neterror": "网络错误"}
    ]
})";

class NoltLanguageConfigTest : public nolt::test::StartupWorld {
protected:
    void writeTable(const std::string& text) {
        engine::File::WriteAllText(packageFolder() / "Resources" / "language.txt", text);
    }
    void systemLanguage(engine::SystemLanguage language) {
        engine::ApplicationSettings settings;
        settings.systemLanguage = language;
        ConfigureApplication(settings);
    }
};

TEST_F(NoltLanguageConfigTest, PicksTheResourceLanguageAndItsTexts) {
    const struct {
        const char* what;
        engine::SystemLanguage system;
        const char* stored;
        const char* resLanguage;
        const char* title;
    } cases[] = {
        {"simplified Chinese counts as Chinese", engine::SystemLanguage::ChineseSimplified, "", "chinese", "提示"},
        {"the system language", engine::SystemLanguage::English, "", "english", "Notice"},
        {"the stored choice wins", engine::SystemLanguage::English, "chinese", "chinese", "提示"},
        {"an unknown system language takes the default", engine::SystemLanguage::German, "", "english", "Notice"},
        {"an unknown stored choice keeps itself with default texts", engine::SystemLanguage::English, "french",
         "french", "Notice"},
    };
    for (const auto& c : cases) {
        // Each row needs a fresh world: the third stores "chinese", and the fourth would pick that
        // up instead of the default. The reset comes first, since the system language, table and
        // stored choice of the row are set up after it.
        engine::World::Reset();
        systemLanguage(c.system);
        writeTable(kTable);
        // An empty string in the row means that the key is not written at all, which is different
        // from storing an empty choice.
        if (*c.stored) {
            engine::PlayerPrefs::SetString(NoltLanguageConfig::kLanguageSetKey, c.stored);
        }
        NoltLanguageConfig::LoadLanguage();
        EXPECT_EQ(nolt::NoltPathUtil::resLanguage(), c.resLanguage) << c.what;
        EXPECT_EQ(NoltLanguageConfig::titleStr(), c.title) << c.what;
        EXPECT_EQ(NoltLanguageConfig::DefaultLanguage(), "english") << c.what;
        EXPECT_EQ(NoltLanguageConfig::EditorLanguage(), "chinese") << c.what;
    }
    // These read what the last row left: "french" has no entry, so the default's text is expected,
    // with its {0} and {1} placeholders still unfilled.
    EXPECT_EQ(NoltLanguageConfig::foundNewVersion(), "New {0} over {1}");
    EXPECT_EQ(NoltLanguageConfig::checkForUpdate(), "") << "a text the entry lacks is empty";
}

TEST_F(NoltLanguageConfigTest, SelectingALanguageStoresItAndReloadsTheTexts) {
    systemLanguage(engine::SystemLanguage::English);
    writeTable(kTable);
    NoltLanguageConfig::LoadLanguage();
    EXPECT_FALSE(NoltLanguageConfig::LanguageSelected());
    // No LoadLanguage() follows, so the Chinese text expected below proves that selecting reloads
    // the texts itself.
    NoltLanguageConfig::SelectLanguage("chinese");
    EXPECT_TRUE(NoltLanguageConfig::LanguageSelected());
    EXPECT_EQ(engine::PlayerPrefs::GetString(NoltLanguageConfig::kLanguageSetKey), "chinese");
    EXPECT_EQ(NoltLanguageConfig::neterror(), "网络错误");

    NoltLanguageConfig::SelectLanguage("../escape");
    EXPECT_EQ(nolt::NoltPathUtil::resLanguage(), "chinese") << "a language that could leave its folder is refused";
    EXPECT_EQ(engine::PlayerPrefs::GetString(NoltLanguageConfig::kLanguageSetKey), "chinese");
}

// The steps share one state: German has no entry in the tables, so it stays until a usable default
// turns it into English, and that default must then survive a table that names none.
TEST_F(NoltLanguageConfigTest, AMissingOrBrokenTableKeepsWhatIsKnown) {
    systemLanguage(engine::SystemLanguage::German);
    NoltLanguageConfig::LoadLanguage();
    EXPECT_EQ(nolt::NoltPathUtil::resLanguage(), "german") << "no table: the system language stays";
    EXPECT_EQ(NoltLanguageConfig::neterror(), "");

    writeTable(R"({"default": "Klingon", "lans": [{"lan": "english", "title": "Notice"}]})");
    NoltLanguageConfig::LoadLanguage();
    EXPECT_EQ(nolt::NoltPathUtil::resLanguage(), "german") << "a default that names no language changes nothing";

    writeTable(kTable);
    NoltLanguageConfig::LoadLanguage();
    EXPECT_EQ(nolt::NoltPathUtil::resLanguage(), "english");
    writeTable(R"({"lans": []})");
    NoltLanguageConfig::LoadLanguage();
    EXPECT_EQ(nolt::NoltPathUtil::resLanguage(), "english")
        << "a table without a default keeps the one known from before";
    EXPECT_EQ(NoltLanguageConfig::titleStr(), "Notice") << "texts stay for the process";
}

} // namespace
