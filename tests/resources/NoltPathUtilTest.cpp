/*
 * Checks how resource names become file paths, and how the files behind those paths are found,
 * cleared and read. Expected paths are spelled out from the data folder and the package folder, so
 * a changed folder name or suffix rule fails here. The fixture's helpers carry the tests: put()
 * makes a file, files() lists what is on disk, and useLanguageVariant() moves lookups into a
 * language folder. The clear tests fill the folders, clear them and compare the listing, while the
 * reading tests place zip archives in the forced folder, where they go ahead of the packaged
 * copies.
 */
#include "resources/NoltPathUtil.h"

#include "engine/io/File.h"
#include "engine/io/UnsafeNameError.h"
#include "engine/io/Zip.h"
#include "engine/io/ZipError.h"
#include "resources/NoltResDepManager.h"
#include "resources/PackedTables.h"
#include "tests/support/BuildInPackages.h"
#include "tests/support/FreshWorld.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/ContainerBuilder.h"

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using nolt::NoltPathUtil;
using Bytes = std::vector<std::uint8_t>;

class NoltPathUtilTest : public nolt::test::FreshWorld {
protected:
    std::string data() const { return dataFolder().string(); }
    std::string buildin() const { return "jar:file://" + packageFolder().string() + "!/assets/"; }
    // "ui_main" has a variant for "en", as the packaged language table says.
    void useLanguageVariant() const {
        // The packaged table must be on disk before LoadDeps reads it, and the language alone is
        // not enough: a name gets the "en/" folder only if the table lists it, so "ui_main" moves
        // and "ui_other" does not.
        nolt::test::WriteBuildInPackages(
            packageFolder(),
            {{NoltPathUtil::LanguageConfName, nolt::PackedTables::WriteLanguageTable({{"ui_main"}, {"en"}}, true)}});
        nolt::NoltResDepManager::Singleton().LoadDeps(true);
        NoltPathUtil::SetResLanguage("en");
    }
    // The default text is a mere placeholder for tests that only ask whether a file exists.
    // Parents are created because some paths lie in language folders, which InitPath does not
    // make.
    static void put(const std::string& path, std::string_view text = "x") {
        fs::create_directories(fs::path(path).parent_path());
        engine::File::WriteAllText(path, text);
    }
    // Every file under the data folder, relative to it.
    std::set<std::string> files() const {
        // A set makes the comparison independent of the order in which the file system lists
        // entries. Folders get a trailing "/", so a folder that was emptied can be told from one
        // that was removed.
        std::set<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(dataFolder())) {
            out.insert(fs::relative(entry.path(), dataFolder()).string() + (entry.is_directory() ? "/" : ""));
        }
        return out;
    }
};

TEST_F(NoltPathUtilTest, PathFormsWithAndWithoutALanguage) {
    const std::string force = data() + "/y9hxud/";
    const std::string back = data() + "/t1op7/";
    // The last two fields are the results of GetABBuildinPath with false and true: false leaves
    // the name as given, true adds ".9". A ".bytes" name gets no suffix either way, and an empty
    // name gives the folder itself.
    const struct {
        std::string_view resName;
        std::string forced, backed, buildinPlain, buildinChecked;
    } plain[] = {
        {"ui_main", force + "ui_main.9", back + "ui_main.9", buildin() + "ui_main", buildin() + "ui_main.9"},
        {"dc_pkg_926_.bytes", force + "dc_pkg_926_.bytes", back + "dc_pkg_926_.bytes", buildin() + "dc_pkg_926_.bytes",
         buildin() + "dc_pkg_926_.bytes"},
        {"", force, back, buildin(), buildin()},
    };
    for (const auto& c : plain) {
        EXPECT_EQ(NoltPathUtil::GetForceABPath(c.resName), c.forced);
        EXPECT_EQ(NoltPathUtil::GetBackABPath(c.resName), c.backed);
        EXPECT_EQ(NoltPathUtil::GetABBuildinPath(c.resName, false), c.buildinPlain);
        EXPECT_EQ(NoltPathUtil::GetABBuildinPath(c.resName, true), c.buildinChecked);
        EXPECT_EQ(NoltPathUtil::GetWWWABBuildInPath(c.resName), c.buildinChecked);
    }

    // From here on the language is active, so the same calls must put "en/" between the folder and
    // the file name. The empty name still gives the bare folder.
    useLanguageVariant();
    EXPECT_EQ(NoltPathUtil::GetForceABPath("ui_main"), force + "en/ui_main.9");
    EXPECT_EQ(NoltPathUtil::GetBackABPath("ui_main"), back + "en/ui_main.9");
    EXPECT_EQ(NoltPathUtil::GetABBuildinPath("ui_main", false), buildin() + "en/ui_main");
    EXPECT_EQ(NoltPathUtil::GetWWWABBuildInPath("ui_main"), buildin() + "en/ui_main.9");
    EXPECT_EQ(NoltPathUtil::GetForceABPath("ui_other"), force + "ui_other.9") << "no variant, no language folder";
    EXPECT_EQ(NoltPathUtil::GetForceABPath(""), force);
}

TEST_F(NoltPathUtilTest, FixedPathsAndServerPaths) {
    const std::string config = data() + "/r1t3lx/";
    EXPECT_EQ(NoltPathUtil::GetConfigPath(), config);
    EXPECT_EQ(NoltPathUtil::ForceFileListOutPath(), config + "force.conf");
    EXPECT_EQ(NoltPathUtil::ForceFileTmpLoadedPath(), config + "tmpLoaded.conf");
    EXPECT_EQ(NoltPathUtil::UpdatedConfPath(), config + "important.json");
    EXPECT_EQ(NoltPathUtil::BackLocalConfigPath(), config + "local.conf");
    EXPECT_EQ(NoltPathUtil::BackServerConfigPath(), config + "server.conf");
    EXPECT_EQ(NoltPathUtil::abBuildinPath(), buildin());
    // ".9" is added only when it is not there yet. A language folder that is already part of the
    // name is passed through.
    EXPECT_EQ(NoltPathUtil::GetServerPath("http://cdn/1/", "ui_main"), "http://cdn/1/ui_main.9");
    EXPECT_EQ(NoltPathUtil::GetServerPath("http://cdn/1/", "en/ui_main.9"), "http://cdn/1/en/ui_main.9");
}

TEST_F(NoltPathUtilTest, TheForcedCopyWinsOverTheBackgroundCopyOverTheBuildInPath) {
    // The copies are added from the weakest place to the strongest: with none, the packaged path
    // is the answer; then the background copy takes over; then the forced copy does, although the
    // background one still exists.
    EXPECT_EQ(NoltPathUtil::GetABPath("ui_main", false), buildin() + "ui_main.9");
    EXPECT_FALSE(NoltPathUtil::IsInUpdateFolder("ui_main"));
    put(NoltPathUtil::GetBackABPath("ui_main"));
    EXPECT_EQ(NoltPathUtil::GetABPath("ui_main", true), NoltPathUtil::GetBackABPath("ui_main"));
    EXPECT_TRUE(NoltPathUtil::IsInUpdateFolder("ui_main"));
    put(NoltPathUtil::GetForceABPath("ui_main"));
    EXPECT_EQ(NoltPathUtil::GetABPath("ui_main", true), NoltPathUtil::GetForceABPath("ui_main"));
    useLanguageVariant();
    // Both update folders still hold the plain "ui_main.9", but the lookup now asks for
    // "en/ui_main.9". Neither folder has that, so the answer falls back to the packaged path of
    // the variant.
    EXPECT_EQ(NoltPathUtil::GetABPath("ui_main", false), buildin() + "en/ui_main.9")
        << "the language variant is looked for, not the default copy";
}

TEST_F(NoltPathUtilTest, AnUpdateFolderMadeOutsideTheFileServicesIsSeenOnTheNextFrame) {
    // Asked before the folder exists, so that a remembered "no" would show up in the last check.
    EXPECT_FALSE(NoltPathUtil::IsInUpdateFolder("ui_main"));
    const std::string path = NoltPathUtil::GetForceABPath("ui_main");
    fs::create_directories(fs::path(path).parent_path());
    // The standard library is used on purpose in place of engine::File, which put() uses. The
    // temporary stream closes at the end of the statement, so the file is complete before Step()
    // moves to the next frame.
    std::ofstream(path) << "x";
    Step();
    EXPECT_TRUE(NoltPathUtil::IsInUpdateFolder("ui_main"));
}

TEST_F(NoltPathUtilTest, OutsideNamesThatLeaveTheirFolderAreRefused) {
    // The names cover climbing out with "..", an absolute path, a backslash, a colon and an empty
    // path part. Each must be refused by the path builders and by LoadBytes alike.
    for (const std::string_view bad : {"../PlayerPrefs.txt", "/etc/passwd", "a\\b", "c:x", "a//b"}) {
        EXPECT_THROW((void)NoltPathUtil::GetForceABPath(bad), engine::UnsafeNameError) << bad;
        EXPECT_THROW((void)NoltPathUtil::GetBackABPath(bad), engine::UnsafeNameError) << bad;
        EXPECT_THROW((void)NoltPathUtil::GetABBuildinPath(bad, false), engine::UnsafeNameError) << bad;
        EXPECT_THROW((void)NoltPathUtil::GetABPath(bad, true), engine::UnsafeNameError) << bad;
        EXPECT_THROW((void)NoltPathUtil::LoadBytes(bad), engine::UnsafeNameError) << bad;
    }
    // A valid language is set first so that the check after the loop can show that it survived
    // four refused ones. "en/../.." begins with a valid part and must still be refused.
    NoltPathUtil::SetResLanguage("en");
    for (const std::string_view bad : {"..", "en/../..", "/", "."}) {
        EXPECT_THROW(NoltPathUtil::SetResLanguage(bad), engine::UnsafeNameError) << bad;
    }
    EXPECT_EQ(NoltPathUtil::resLanguage(), "en") << "a refused language keeps the current one";
}

TEST_F(NoltPathUtilTest, InitPathAndWhatEachClearKeeps) {
    NoltPathUtil::InitPath();
    EXPECT_EQ(files(), (std::set<std::string>{"PlayerPrefs.txt", "r1t3lx/", "t1op7/", "y9hxud/"}));

    // Called again before each clear, because the one before has deleted part of the files.
    // "LocalConfig.json" belongs to neither list of configuration files, and the nested folders
    // show whether a clear goes below the first level.
    const auto fill = [&] {
        for (const char* name :
             {"important.json", "force.conf", "tmpLoaded.conf", "local.conf", "server.conf", "LocalConfig.json"}) {
            put(NoltPathUtil::GetConfigPath() + name);
        }
        put(NoltPathUtil::GetForceABPath("a"));
        put(NoltPathUtil::abforcepath() + "en/deep/b.9");
        put(NoltPathUtil::GetBackABPath("c"));
        put(NoltPathUtil::abBackPath() + "fr/d.9");
        put(data() + "/u5zpmtx91a/2026-1-5.log");
    };
    // The preferences and the log folder lie outside the three managed folders and must survive
    // each of the clears.
    const std::set<std::string> logs{"PlayerPrefs.txt", "u5zpmtx91a/", "u5zpmtx91a/2026-1-5.log"};
    const auto with = [](std::set<std::string> base, std::initializer_list<std::string> more) {
        base.insert(more);
        return base;
    };

    fill();
    // Removes the content of "y9hxud/" and the three configuration files that go with it:
    // important.json, force.conf and tmpLoaded.conf. The emptied folder itself stays, and the
    // background side is untouched.
    NoltPathUtil::ClearForce();
    EXPECT_EQ(files(), with(logs, {"r1t3lx/", "r1t3lx/local.conf", "r1t3lx/server.conf", "r1t3lx/LocalConfig.json",
                                   "y9hxud/", "t1op7/", "t1op7/c.9", "t1op7/fr/", "t1op7/fr/d.9"}));

    fill();
    // The mirror image: the content of "t1op7/" goes together with local.conf and server.conf,
    // while the forced files and their configuration stay.
    NoltPathUtil::ClearBack();
    EXPECT_EQ(files(), with(logs, {"r1t3lx/", "r1t3lx/important.json", "r1t3lx/force.conf", "r1t3lx/tmpLoaded.conf",
                                   "r1t3lx/LocalConfig.json", "y9hxud/", "y9hxud/a.9", "y9hxud/en/", "y9hxud/en/deep/",
                                   "y9hxud/en/deep/b.9", "t1op7/"}));

    fill();
    // The whole configuration folder is emptied here, so LocalConfig.json, which both clears above
    // keep, goes too. The three folders remain, ready for new files.
    NoltPathUtil::ClearConfigAndForceAndBack();
    EXPECT_EQ(files(), with(logs, {"r1t3lx/", "y9hxud/", "t1op7/"}));
}

TEST_F(NoltPathUtilTest, EveryClearIsAnnouncedBeforeItStartsAndAfterItEnds) {
    NoltPathUtil::InitPath();
    std::vector<std::string> heard;
    // Each call notes the phase and whether local.conf exists at that moment. That proves the
    // order: the first announcement comes while the files are still there, the second once they
    // are gone.
    NoltPathUtil::OnClear().Add([&](NoltPathUtil::ClearPhase phase) {
        const bool present = engine::File::Exists(NoltPathUtil::BackLocalConfigPath());
        heard.push_back(std::string(phase == NoltPathUtil::ClearPhase::Before ? "before" : "after") +
                        (present ? " with" : " without") + " the list");
    });
    for (const auto& clear : {&NoltPathUtil::ClearBack, &NoltPathUtil::ClearConfigAndForceAndBack}) {
        put(NoltPathUtil::BackLocalConfigPath());
        clear();
    }
    // ClearForce does not own local.conf, so both of its announcements see the file. Three clears
    // with two phases each give the six expected entries.
    put(NoltPathUtil::BackLocalConfigPath());
    NoltPathUtil::ClearForce();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"before with the list", "after without the list", "before with the list",
                                        "after without the list", "before with the list", "after with the list"}));
}

TEST_F(NoltPathUtilTest, ClearsOfMissingFoldersDoNothing) {
    // InitPath is deliberately not called in this test, so the clears run without the folders it
    // would make.
    EXPECT_NO_THROW(NoltPathUtil::ClearForce());
    EXPECT_NO_THROW(NoltPathUtil::ClearBack());
    EXPECT_NO_THROW(NoltPathUtil::ClearConfigAndForceAndBack());
}

TEST_F(NoltPathUtilTest, LoadBytesUnzipsTheForcedCopyWithTheZipPassword) {
    NoltPathUtil::InitPath();
    EXPECT_EQ(NoltPathUtil::LoadBytes(NoltPathUtil::BuildinDepConfName), std::nullopt) << "no copy anywhere";

    const Bytes table{0, 0, 0, 1, 0, 2, 'u', 'i'};
    // The archive uses the default password, which is in force until SetByteCode is called. Its
    // entry is called "dc", unlike the file on disk, so the content is found without matching
    // names.
    const Bytes archive = engine::Zip::CreateSingleEntry("dc", table, NoltPathUtil::kDefaultByteCode);
    engine::File::WriteAllBytes(NoltPathUtil::GetForceABPath(NoltPathUtil::BuildinDepConfName), archive);
    EXPECT_EQ(NoltPathUtil::LoadBytes(NoltPathUtil::BuildinDepConfName), table);

    // The archive on disk keeps its old password, so reading it with the new one must fail. The
    // listing is taken just before the attempt to show that no partial output is left behind.
    NoltPathUtil::SetByteCode("2468");
    const auto before = files();
    try {
        (void)NoltPathUtil::LoadBytes(NoltPathUtil::BuildinDepConfName);
        ADD_FAILURE() << "a wrongly protected archive must fail";
    } catch (const engine::ZipError& error) {
        EXPECT_NE(std::string(error.what()).find("Wrong password"), std::string::npos) << error.what();
        EXPECT_EQ(std::string(error.what()).find("2468"), std::string::npos) << "the password is never shown";
    }
    EXPECT_EQ(files(), before) << "a failed read writes nothing";
}

TEST_F(NoltPathUtilTest, LoadBytesPrefersTheForcedCopyOverTheBuildInOne) {
    NoltPathUtil::InitPath();
    const Bytes packaged{'b', 'u', 'i', 'l', 't'};
    nolt::pack::ContainerBuilder container({"", true, true, false, {}});
    container.Add(NoltPathUtil::ConfigBundleName,
                  nolt::pack::BundleBuilder(NoltPathUtil::ConfigBundleName)
                      .AddText(NoltPathUtil::ConfigBundleName, std::string(packaged.begin(), packaged.end()))
                      .Build());
    // This bundle is in the container but has no text of its own name, which must give the same
    // empty answer as a missing file, not an error.
    container.Add(NoltPathUtil::LanguageConfName, nolt::pack::BundleBuilder(NoltPathUtil::LanguageConfName).Build());
    (void)container.Write(packageFolder() / "StreamingAssets");
    EXPECT_EQ(NoltPathUtil::LoadBytes(NoltPathUtil::ConfigBundleName), packaged) << "the build-in container's copy";
    EXPECT_EQ(NoltPathUtil::LoadBytes(NoltPathUtil::ConfigBundleName), packaged) << "read again while still loaded";
    EXPECT_EQ(NoltPathUtil::LoadBytes(NoltPathUtil::LanguageConfName), std::nullopt) << "a bundle without the text";

    const Bytes updated{'n', 'e', 'w'};
    // The packaged copy remains in its container, so getting the new bytes shows that the forced
    // folder is asked first.
    engine::File::WriteAllBytes(NoltPathUtil::GetForceABPath(NoltPathUtil::ConfigBundleName),
                                engine::Zip::CreateSingleEntry("cb", updated, NoltPathUtil::ByteCode()));
    EXPECT_EQ(NoltPathUtil::LoadBytes(NoltPathUtil::ConfigBundleName), updated);
}

TEST_F(NoltPathUtilTest, UnzipAndMd5) {
    // Empty input means "nothing to unpack" and gives no value, whereas bytes that are present but
    // are no complete archive raise ZipError, as the garbage below does.
    EXPECT_EQ(NoltPathUtil::Unzip({}), std::nullopt);
    const Bytes text{'a', 'b', 'c'};
    EXPECT_EQ(NoltPathUtil::Unzip(engine::Zip::CreateSingleEntry("x", text, NoltPathUtil::ByteCode())), text);
    const Bytes garbage{'P', 'K', 3, 4, 0, 0};
    EXPECT_THROW((void)NoltPathUtil::Unzip(garbage), engine::ZipError);
    // The digest is written in upper-case hex digits, so a comparison with a lower-case text would
    // fail.
    EXPECT_EQ(NoltPathUtil::GetMd5(text), "900150983CD24FB0D6963F7D28E17F72");
}

} // namespace
