#include "startup/NoltForceManager.h"

#include "engine/io/File.h"
#include "engine/io/Zip.h"
#include "foundation/JSONNode.h"
#include "resources/NoltPathUtil.h"
#include "tests/startup/StartupWorld.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using nolt::NoltForceManager;
using nolt::NoltPathUtil;
using Bytes = std::vector<std::uint8_t>;
using Loaded = std::vector<std::pair<std::string, std::string>>;

class NoltForceManagerTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
    }
    // An updated file in the forced folder, zipped as the forced update delivers it.
    static void placeFile(const std::string& fileName, const std::string& content) {
        engine::File::WriteAllBytes(
            NoltPathUtil::GetForceABPath(fileName),
            engine::Zip::CreateSingleEntry(fileName, Bytes(content.begin(), content.end()), NoltPathUtil::ByteCode()));
    }
    static std::string records(const char* suffix) {
        return NoltForceManager::Singleton().json->Get(suffix)->ToString();
    }
    static Loaded loadDep() {
        Loaded loaded;
        NoltForceManager::Singleton().LoadDep(
            [&](const std::string& name, const Bytes& data) {
                loaded.emplace_back(name, std::string(data.begin(), data.end()));
            },
            "");
        return loaded;
    }
};

TEST_F(NoltForceManagerTest, ANamedDependencyFileDropsTheNumberedOnesBeforeIt) {
    auto& force = NoltForceManager::Singleton();
    force.AddUpdateFile("7.dbytes", 3);
    force.AddUpdateFile("9.dbytes", 5);
    EXPECT_EQ(records(".dbytes"), R"([{"ver":3,"name":"7"},{"ver":5,"name":"9"}])");
    force.AddUpdateFile("dc_pkg_926_.dbytes", 6);
    EXPECT_EQ(records(".dbytes"), R"([{"ver":6,"name":"dc_pkg_926_"}])");
    force.AddUpdateFile("10.dbytes", 7);
    for (const char* name : {"dc_pkg_926_.dbytes", "10.dbytes", "7.dbytes"}) {
        placeFile(name, name);
    }
    EXPECT_EQ(loadDep(), (Loaded{{"dc_pkg_926_", "dc_pkg_926_.dbytes"}, {"10", "10.dbytes"}}))
        << "the named table first, then the piece recorded after it; 7 was dropped";
}

TEST_F(NoltForceManagerTest, RecordingRulesPerKind) {
    auto& force = NoltForceManager::Singleton();
    force.AddUpdateFile("main.lbytes", 1);
    force.AddUpdateFile("main.lbytes", 4);
    force.AddUpdateFile("12.lbytes", 2);
    force.AddUpdateFile("item.bbytes", 3);
    force.AddUpdateFile("13.bbytes", 5);
    EXPECT_EQ(records(".lbytes"), R"([{"ver":4,"name":"main"},{"ver":2,"name":"12"}])")
        << "one record per name, the later version; scripts are never reset";
    EXPECT_EQ(records(".bbytes"), R"([{"ver":3,"name":"item"},{"ver":5,"name":"13"}])");

    const std::string before = force.json->ToString();
    for (const char* ignored : {"hero.9", "notes.txt", "lbytes", "../escape.lbytes", "/abs.dbytes"}) {
        force.AddUpdateFile(ignored, 9);
    }
    EXPECT_EQ(force.json->ToString(), before) << "names without a known suffix or with an unsafe path change nothing";
    EXPECT_TRUE(Logged("an updated file name is refused"));
}

TEST_F(NoltForceManagerTest, DependencyAndLanguageFilesLoadByVersionScriptsInRecordOrder) {
    auto& force = NoltForceManager::Singleton();
    for (const auto& [name, version] : std::vector<std::pair<std::string, int>>{{"1", 5}, {"2", 2}, {"3", 9}}) {
        force.AddUpdateFile(name + ".dbytes", version);
        force.AddUpdateFile(name + ".lgbytes", version);
        force.AddUpdateFile(name + ".lbytes", version);
        placeFile(name + ".dbytes", "d" + name);
        placeFile(name + ".lgbytes", "g" + name);
        placeFile(name + ".lbytes", "l" + name);
    }
    std::filesystem::remove(NoltPathUtil::GetForceABPath("3.lbytes"));
    EXPECT_EQ(loadDep(), (Loaded{{"2", "d2"}, {"1", "d1"}, {"3", "d3"}}));
    Loaded languages;
    Loaded scripts;
    force.LoadLanguage(
        [&](const std::string& n, const Bytes& d) { languages.emplace_back(n, std::string(d.begin(), d.end())); }, "");
    force.LoadLua(
        [&](const std::string& n, const Bytes& d) { scripts.emplace_back(n, std::string(d.begin(), d.end())); }, "");
    EXPECT_EQ(languages, (Loaded{{"2", "g2"}, {"1", "g1"}, {"3", "g3"}}));
    EXPECT_EQ(scripts, (Loaded{{"1", "l1"}, {"2", "l2"}})) << "document order; a file that has gone is skipped";

    Loaded one;
    force.LoadLua([&](const std::string& n, const Bytes&) { one.emplace_back(n, ""); }, "2");
    EXPECT_EQ(one, (Loaded{{"2", ""}})) << "a name filter hands over that record only";
    force.LoadBean(nullptr, "");
}

TEST_F(NoltForceManagerTest, TheDocumentIsSavedByUpdateEndAndEmptiedByClear) {
    auto& force = NoltForceManager::Singleton();
    EXPECT_TRUE(force.LoadLanguageList().empty());
    force.AddUpdateFile("main.lbytes", 2);
    force.AddUpdateLanguage("fr");
    force.AddUpdateLanguage("de");
    force.AddUpdateLanguage("fr");
    EXPECT_FALSE(engine::File::Exists(NoltPathUtil::UpdatedConfPath())) << "nothing is saved before UpdateEnd";
    force.UpdateEnd();

    const auto saved = nolt::JSONNode::LoadFromFile(NoltPathUtil::UpdatedConfPath());
    EXPECT_EQ(
        saved->ToString(),
        R"({".lbytes":[{"ver":2,"name":"main"}], ".bbytes":[], ".dbytes":[], ".lgbytes":[], "lg_pkg_926_.bytes":["fr","de"]})")
        << "stored in the binary form, every array present";

    NoltForceManager::Singleton().Clear();
    EXPECT_EQ(NoltForceManager::Existing(), nullptr) << "Clear drops the instance";
    EXPECT_EQ(nolt::JSONNode::LoadFromFile(NoltPathUtil::UpdatedConfPath())->ToString(), "{}");
    EXPECT_EQ(NoltForceManager::Singleton().json->ToString(),
              R"({".lbytes":[], ".bbytes":[], ".dbytes":[], ".lgbytes":[]})");
    EXPECT_TRUE(NoltForceManager::Singleton().LoadLanguageList().empty());
}

TEST_F(NoltForceManagerTest, NoStaleRecordSurvivesAClearOfTheForcedFolder) {
    auto& force = NoltForceManager::Singleton();
    force.AddUpdateFile("main.lbytes", 2);
    force.UpdateEnd();
    placeFile("main.lbytes", "print(1)");
    NoltPathUtil::ClearForce();
    EXPECT_EQ(records(".lbytes"), "[]") << "the bookkeeping reads its document again after the clear";
}

TEST_F(NoltForceManagerTest, UnreadableOrUnsafeDocumentsAreNeverFollowed) {
    engine::File::WriteAllText(NoltPathUtil::UpdatedConfPath(), "not a stored document");
    EXPECT_EQ(records(".dbytes"), "[]") << "an unreadable document reads as empty";
    EXPECT_TRUE(Logged("important.json cannot be read"));

    auto document = nolt::JSONNode::Parse(
        R"({".dbytes":[{"ver":1,"name":"../../outside"},"not a record",{"ver":2,"name":"ok"}],".lbytes":7})");
    document->SaveToFile(NoltPathUtil::UpdatedConfPath());
    NoltForceManager::Singleton().ReloadAfterClear();
    placeFile("ok.dbytes", "fine");
    EXPECT_EQ(loadDep(), (Loaded{{"ok", "fine"}})) << "an unsafe name and a record that is no object are passed over";
    EXPECT_TRUE(Logged("an updated file name is refused"));
    NoltForceManager::Singleton().AddUpdateFile("main.lbytes", 1);
    EXPECT_EQ(records(".lbytes"), "7") << "a kind that is no array is left alone";
}

} // namespace
