/*
 * Writes preferences, drops the copy in memory and reads them again, to show what survives in the
 * file. Values reach the file through Save(), and a line that can't be read costs just its own
 * entry.
 */
#include "engine/app/PlayerPrefs.h"
#include "engine/core/World.h"
#include "tests/support/FreshWorld.h"

#include <fstream>

namespace {

using engine::PlayerPrefs;

class PlayerPrefsTest : public nolt::test::FreshWorld {
protected:
    // Drops what is in memory, so the next read comes from the file.
    void reload() {
        engine::World::Reset();
        ConfigureApplication({});
    }
};

TEST_F(PlayerPrefsTest, SavedValuesComeBackFromTheFile) {
    PlayerPrefs::SetInt("Debuger_doDebug", 1);
    PlayerPrefs::SetFloat("volume", 0.25f);
    // Tabs part the fields and newlines end the entries in the file, so these characters and the
    // backslash must be escaped to come back unchanged.
    PlayerPrefs::SetString("odd\tkey", "line one\nline two \\ end");
    ASSERT_TRUE(PlayerPrefs::Save());
    reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Debuger_doDebug", -1), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("odd\tkey"), "line one\nline two \\ end");
    // No temporary file may be left beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath() + ".tmp"));
}

TEST_F(PlayerPrefsTest, UnsavedValuesAreLostAndWrongTypesReadAsDefault) {
    PlayerPrefs::SetString("name", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", -1), -1);
    reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, DamagedLinesAreSkippedAndTheRestIsKept) {
    {
        std::ofstream out(PlayerPrefs::FilePath(), std::ios::binary);
        // A header line, then type, key and value. "seven" isn't a number and "garbage" has no
        // fields, so just "good" is kept.
        out << "nolt-prefs 1\ni\tgood\t7\ni\tbad\tseven\ngarbage\n";
    }
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
}

} // namespace
