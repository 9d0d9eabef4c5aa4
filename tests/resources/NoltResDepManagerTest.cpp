/*
 * Checks how dependency and language tables are gathered from packaged files, updated files and
 * the code package, and what remains when a table is damaged. The table tests first write their
 * packages and updates, then call LoadDeps, and only then ask the manager, because the answers
 * come from what was loaded. Some tests reset the world midway to imitate a new start, and then
 * configure the application again before touching a singleton. Problems inside a table are not
 * thrown to the caller but show up as log lines, which the fixture counts.
 */
#include "resources/NoltResDepManager.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "engine/io/Zip.h"
#include "foundation/Debuger.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltPathUtil.h"
#include "resources/PackedTables.h"
#include "startup/NoltForceManager.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltVersionConfig.h"
#include "tests/support/BuildInPackages.h"
#include "tests/support/CodePackages.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using nolt::DependencyList;
using nolt::NoltPathUtil;
using nolt::NoltResDepManager;
using nolt::PackedTables;
using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

class NoltResDepManagerTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        NoltPathUtil::InitPath();
    }
    static Bytes languageTable(const Names& bundles, const Names& languages) {
        return PackedTables::WriteLanguageTable({bundles, languages}, true);
    }
    // An updated file in the forced folder, recorded by the bookkeeping.
    static void update(const std::string& fileName, int version, const Bytes& content) {
        engine::File::WriteAllBytes(NoltPathUtil::GetForceABPath(fileName),
                                    engine::Zip::CreateSingleEntry(fileName, content, NoltPathUtil::ByteCode()));
        nolt::NoltForceManager::Singleton().AddUpdateFile(fileName, version);
    }
    // No value means that the name is unknown, while an empty list means a known bundle without
    // dependencies. The tests rely on that difference, for instance with "unknown" and "fx".
    static std::optional<Names> deps(const std::string& name) {
        return NoltResDepManager::Singleton().GetDependence(name);
    }
    // Counts log lines that contain the text, not just whether there is one, so a problem reported
    // twice also fails.
    static int logged(const std::string& part) {
        int count = 0;
        for (const auto& line : nolt::Debuger::PendingLines()) {
            count += line.text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(NoltResDepManagerTest, UpdatedFilesReplaceAndTheCodePackageWins) {
    nolt::test::CodePackageFolder folder;
    folder.packages = {
        {NoltPathUtil::BuildinDepConfName,
         PackedTables::WriteDependencyTable({{"hero", {"common"}}, {"ui", {"atlas"}}, {"map", {"terrain"}}})},
        {NoltPathUtil::LanguageConfName, languageTable({"hero"}, {"fr"})}};
    auto code = nolt::test::CodePackageFor(folder);
    // Deliberately contradicts the packaged table, where "map" needs "terrain", so the answer
    // shows which source was used.
    code.AddDependencies("map", {"terrain_hd"});
    (void)nolt::test::WriteCodePackage(packageFolder(), folder, code);
    // Two numbered pieces, applied by version: 6 after 4 whatever the order they were recorded in.
    update("6.dbytes", 6, PackedTables::WriteDependencyTable({{"ui", {"atlas_v6"}}}));
    // Recorded after version 6 on purpose. If updates were applied in the order of recording, "ui"
    // would end with "atlas_v4" and not "atlas_v6".
    update("4.dbytes", 4, PackedTables::WriteDependencyTable({{"ui", {"atlas_v4"}}, {"fx", {}}}));
    update("2.lgbytes", 2, PackedTables::WriteLanguageTable({{"ui"}, {}}, false));
    nolt::NoltForceManager::Singleton().AddUpdateLanguage("de");

    // Done before LoadDeps so that the code package can take part in the answers from the start.
    nolt::NoltAbcManager::Singleton().Init(true);
    auto& manager = NoltResDepManager::Singleton();
    manager.LoadDeps(true);
    EXPECT_EQ(deps("hero"), Names{"common"}) << "packaged";
    EXPECT_EQ(deps("ui"), Names{"atlas_v6"}) << "the newest update replaces the packaged entry";
    EXPECT_EQ(deps("fx"), Names{});
    EXPECT_EQ(deps("map"), Names{"terrain_hd"}) << "the code-package container wins";
    EXPECT_EQ(deps("unknown"), std::nullopt);
    EXPECT_EQ(manager.languageList, (Names{"fr", "de"})) << "the table's languages, then the installed ones";
    EXPECT_TRUE(manager.lanaugeConfMap.contains("hero"));
    EXPECT_TRUE(manager.lanaugeConfMap.contains("ui")) << "an updated language file adds its bundles";

    // Only the code package is switched off; LoadDeps is not called again. The table entry for
    // "map" must therefore have been kept underneath and not overwritten.
    nolt::NoltAbcManager::Singleton().Init(false);
    EXPECT_EQ(deps("map"), Names{"terrain"}) << "without the container the table answers";
}

TEST_F(NoltResDepManagerTest, DuplicatesUnsafeNamesAndCyclesLoadWithoutThem) {
    nolt::test::WriteBuildInPackages(packageFolder(), {{NoltPathUtil::BuildinDepConfName,
                                                        PackedTables::WriteDependencyTable({{"a", {"b", "b"}},
                                                                                            {"b", {"c"}},
                                                                                            {"a", {"z"}},
                                                                                            {"c", {"a", "d"}},
                                                                                            {"self", {"self"}},
                                                                                            {"../up", {"a"}},
                                                                                            {"d", {"../../etc"}}})}});
    NoltResDepManager::Singleton().LoadDeps(true);
    // The table lists "a" twice, first with "b" two times and later with "z". The repeated "b" is
    // dropped, and so is the whole second entry.
    EXPECT_EQ(deps("a"), Names{"b"}) << "the first entry stays, its repeated dependency once";
    EXPECT_EQ(deps("b"), Names{"c"});
    // Only the link that closes the circle is removed, so "c" keeps "d" and the links from "a" to
    // "b" and from "b" to "c" stay usable.
    EXPECT_EQ(deps("c"), Names{"d"}) << "c -> a closes the cycle a -> b -> c -> a and is cut";
    EXPECT_EQ(deps("self"), Names{});
    EXPECT_EQ(deps("../up"), std::nullopt) << "a name that cannot be a path is dropped";
    // The entry itself is kept, but its only dependency is a name that would leave the folder, so
    // an empty list remains.
    EXPECT_EQ(deps("d"), Names{});
    EXPECT_EQ(logged("dependency cycle a -> b -> c -> a"), 1) << "each cycle reported once, by name";
    EXPECT_EQ(logged("dependency cycle self -> self"), 1);
    EXPECT_EQ(logged("lists a again; the first entry is kept"), 0) << "a warning, shown only while debugging";
}

TEST_F(NoltResDepManagerTest, UnreadableTablesAreReportedAndSkipped) {
    const Bytes cutOff{0, 0, 0, 2, 0, 1, 'a', 0, 0};
    const Bytes hugeCount{0x7f, 0xff, 0xff, 0xff, 0, 0};
    const Bytes negativeDependencies{0, 0, 0, 1, 0, 1, 'a', 0xff, 0xff};
    for (const auto& table : {cutOff, hugeCount, negativeDependencies}) {
        // The expected counts of exactly one line hold for each row only if the messages of the
        // previous row are gone.
        engine::World::Reset();
        ConfigureApplication({});
        NoltPathUtil::InitPath();
        // Both tables are unreadable in each row, which shows that a failure in one does not keep
        // the other from being tried and reported.
        nolt::test::WriteBuildInPackages(
            packageFolder(), {{NoltPathUtil::BuildinDepConfName, table}, {NoltPathUtil::LanguageConfName, hugeCount}});
        NoltResDepManager::Singleton().LoadDeps(true);
        EXPECT_TRUE(NoltResDepManager::Singleton().depConfMap.empty());
        EXPECT_EQ(logged("dc_pkg_926_.bytes cannot be read"), 1);
        EXPECT_EQ(logged("lg_pkg_926_.bytes cannot be read"), 1);
    }
    // After the last row only the language table carries this count, so one line is expected. The
    // count read, 2147483647, is far more than the two bytes left could hold.
    EXPECT_EQ(logged("claims 2147483647 items in 2 bytes"), 1) << "the count is checked before anything is allocated";
}

TEST_F(NoltResDepManagerTest, IsDefLanguageNeedsAListedNonDefaultLanguageOutsideTheReviewMark) {
    nolt::test::WriteBuildInPackages(packageFolder(),
                                     {{NoltPathUtil::LanguageConfName, languageTable({"hero"}, {"fr", "en"})}});
    auto& manager = NoltResDepManager::Singleton();
    manager.LoadDeps(true);
    nolt::NoltLanguageConfig::DefaultLanguage() = "en";
    const struct {
        const char* language;
        const char* name;
        // Three of the four cases differ from the first in one point: the name is not in the
        // table, the language is the default one, or the language is not listed.
        bool expected;
    } cases[] = {{"fr", "hero", true}, {"fr", "other", false}, {"en", "hero", false}, {"de", "hero", false}};
    for (const auto& c : cases) {
        NoltPathUtil::SetResLanguage(c.language);
        EXPECT_EQ(manager.IsDefLanguage(c.name), c.expected) << c.language << " " << c.name;
    }
    // The loop ends with "de", which is refused anyway. Going back to "fr" restores the case that
    // was true, so the mark alone can turn it false.
    NoltPathUtil::SetResLanguage("fr");
    nolt::NoltVersionConfig::SetIsUnderMark();
    EXPECT_FALSE(manager.IsDefLanguage("hero")) << "the review mark sees no variants";
}

TEST_F(NoltResDepManagerTest, AnAddedLanguageIsFoundAfterARestart) {
    auto& manager = NoltResDepManager::Singleton();
    EXPECT_FALSE(manager.HasLanguage("pt"));
    manager.AddLanguage("pt");
    // The second call must leave the stored text alone. A new language is appended after a ";", so
    // the first one already gives ";pt".
    manager.AddLanguage("pt");
    EXPECT_EQ(engine::PlayerPrefs::GetString(NoltResDepManager::kLanguageAddKey), ";pt");

    // The reset discards the manager held in memory, so "pt" can only come back from the stored
    // preferences. LoadDeps is not called for it.
    engine::World::Reset();
    ConfigureApplication({});
    EXPECT_TRUE(NoltResDepManager::Singleton().HasLanguage("pt"));
    // Splitting ";pt" at the separator gives an empty part and "pt", so the list has two entries
    // and code that walks it will meet an empty name.
    EXPECT_EQ(NoltResDepManager::Singleton().languageList, (Names{"", "pt"})) << "empty parts are kept";
}

} // namespace
