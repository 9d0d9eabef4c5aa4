// The nolt-pack command as the build and the developer run it: exit codes and one-line errors.

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/io/File.h"
#include "engine/io/Signature.h"
#include "engine/io/Zip.h"
#include "resources/EncryptFileWriter.h"
#include "resources/NoltBibConf.h"
#include "resources/ObbHeader.h"
#include "resources/PackedTables.h"
#include "tests/support/FreshWorld.h"
#include "tools/nolt-pack/BundleBuilder.h"

#include <array>
#include <cstdio>
#include <gmock/gmock.h>
#include <sys/wait.h>

namespace {

// A status of -1 means the command could not be started or did not exit by itself, so it matches
// none of the exit codes 0, 1 and 2 that the tests expect.
struct Result {
    int status = -1;
    std::string output;
};

// Runs the built command through the shell and waits for its end. The arguments go in unquoted, so
// each space in them starts a new argument. Standard error is joined to standard output, which is
// how the tests get to see the error lines.
Result run(const std::string& arguments) {
    const std::string command = std::string(NOLT_PACK_COMMAND) + " " + arguments + " 2>&1";
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> chunk{};
    // fread gives 0 at the end of the output, which ends the loop. Appending by length keeps a
    // shorter last chunk exact and any zero bytes in it.
    while (const auto n = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
        result.output.append(chunk.data(), n);
    }
    const int status = ::pclose(pipe);
    // The raw wait status has to be unpacked before it compares with an exit code; a command
    // killed by a signal becomes -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class NoltPackCommandTest : public nolt::test::FreshWorld {
protected:
    // Gives a string, ready for a command line. The name may hold subfolders, and an empty one
    // names the data folder itself.
    std::string path(const std::string& name) const { return (dataFolder() / name).string(); }
};

TEST_F(NoltPackCommandTest, PacksInspectsAndDecodes) {
    engine::File::WriteAllText(path("main.lua"), "print(1)");
    // The output comes first, then the bundle's name, then the files to pack. ASSERT stops the
    // test here, because the later steps read what this one writes.
    ASSERT_EQ(run("texts " + path("ls.bytes") + " ls_pkg_926_.bytes " + path("main.lua")).status, 0);
    const auto inspected = run("inspect " + path("ls.bytes"));
    EXPECT_EQ(inspected.status, 0);
    // The asset is named "main" after main.lua without its extension, and "print(1)" has 8
    // characters.
    EXPECT_THAT(inspected.output, testing::HasSubstr("TextAsset \"main\" 8 bytes"));

    ASSERT_EQ(run("encrypt " + path("ls.bytes") + " " + path("ls.9")).status, 0);
    // The match ends before the number, so the test holds for whatever key length the stream has.
    EXPECT_THAT(run("inspect " + path("ls.9")).output, testing::HasSubstr("encrypted stream: key length "));
    // Encrypting and decoding must give back the packed bundle byte for byte.
    ASSERT_EQ(run("decode " + path("ls.9") + " " + path("plain.bytes")).status, 0);
    EXPECT_EQ(engine::File::ReadAllBytes(path("plain.bytes")), engine::File::ReadAllBytes(path("ls.bytes")));
}

TEST_F(NoltPackCommandTest, WritesTheDemoCdnDocuments) {
    ASSERT_EQ(run("cdn " + path("cdn") + " 1 release").status, 0);
    EXPECT_TRUE(engine::File::Exists(path("cdn/config/1/release/serverList.json")));
    EXPECT_TRUE(engine::File::Exists(path("cdn/config/1/release/notice.txt")));
    // The channel id becomes a folder name, so ".." would lead out of the config folder; it is
    // refused as bad input.
    const auto refused = run("cdn " + path("cdn") + " .. release");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.output, testing::StartsWith("nolt-pack: "));
}

// Tables, updated files and the code-package container as the build writes them, read back by
// the readers the game uses.
TEST_F(NoltPackCommandTest, WritesTablesSignedFilesAndTheCodePackage) {
    // The expected table keeps the order of the JSON, "hero" before "fx" although "fx" sorts
    // first, and keeps the row whose list is empty.
    engine::File::WriteAllText(path("deps.json"), R"({"hero": ["common", "fx"], "fx": []})");
    ASSERT_EQ(run("deps " + path("deps.json") + " " + path("dc.bytes")).status, 0);
    EXPECT_EQ(nolt::PackedTables::ReadDependencyTable(engine::File::ReadAllBytes(path("dc.bytes"))),
              (nolt::DependencyList{{"hero", {"common", "fx"}}, {"fx", {}}}));

    engine::File::WriteAllText(path("lg.json"), R"({"bundles": ["hero"], "languages": ["fr"]})");
    engine::File::WriteAllText(path("lg_update.json"), R"({"bundles": ["ui"]})");
    ASSERT_EQ(run("languages " + path("lg.json") + " " + path("lg.bytes")).status, 0);
    ASSERT_EQ(run("languages " + path("lg_update.json") + " " + path("2.lgbytes")).status, 0);
    const auto packaged = nolt::PackedTables::ReadLanguageTable(engine::File::ReadAllBytes(path("lg.bytes")), true);
    EXPECT_EQ(packaged.languages, std::vector<std::string>{"fr"});
    // This input has no "languages" member, and its table is checked by size alone: 4 + 2 + 2 = 8
    // bytes.
    EXPECT_EQ(engine::File::ReadAllBytes(path("2.lgbytes")).size(), 4u + 2u + 2u) << "no language list in an update";

    // The macro gives the key file's path: the commands take the path, while the signature check
    // below reads the text.
    const std::string key = std::string(NOLT_SAMPLE_KEY);
    engine::File::WriteAllText(path("module.so"), "module bytes");
    ASSERT_EQ(run("zip " + path("module.so") + " " + path("ds.zip") + " 1977 " + key).status, 0);
    const auto archive = engine::File::ReadAllBytes(path("ds.zip"));
    // The entry is read with the same 1977 that the zip command was given.
    const auto signature = engine::Zip::ReadEntry(archive, "signature", "1977");
    ASSERT_TRUE(signature);
    const auto pubkey = run("pubkey " + key);
    EXPECT_EQ(pubkey.output, "54d64c8f73f7063d588f79b0504a9ab9a4076cfca609d53ea1a6427bc5c3ef51\n")
        << "the sample package's codeSignKey setting";
    // The signature must cover the module as unpacked from the archive's first entry, so the
    // module has to stay first.
    EXPECT_TRUE(engine::Signature::VerifyEd25519(engine::Signature::PublicKeyOf(engine::File::ReadAllText(key)),
                                                 engine::Zip::ReadFirstEntry(archive, "1977"), *signature));
    ASSERT_EQ(run("sign " + path("module.so") + " " + key + " " + path("module.sig")).status, 0);
    EXPECT_EQ(engine::File::ReadAllBytes(path("module.sig")), *signature) << "Ed25519 signs deterministically";

    engine::File::WriteAllText(path("item.txt"), "1,sword");
    // The raw string is closed and reopened around the key, so that its path becomes the value of
    // "sign".
    engine::File::WriteAllText(path("code.json"), R"({"oneFile": true, "encrypt": true, "module": "module.so",
        "sign": ")" + key + R"(", "dependencies": {"hero": ["fx"]}, "beans": ["item.txt"]})");
    ASSERT_EQ(run("codepkg " + path("code.json") + " " + path("out")).status, 0);
    // The container opens with a plain bundle even when "encrypt" is set, so its assets can be
    // listed. An Ed25519 signature has 64 bytes.
    const auto inspected = run("inspect " + path("out/b"));
    EXPECT_THAT(inspected.output, testing::HasSubstr("TextAsset \"b.sig\" 64 bytes"));
}

TEST_F(NoltPackCommandTest, WritesAnExpansionFileWhoseBundlesOpenAtTheirOffsets) {
    // Both bundles name their asset "t" but differ in its text, so opening at the wrong offset
    // would show.
    engine::File::WriteAllBytes(path("a.9"), nolt::pack::BundleBuilder("a.9").AddText("t", "first").Build());
    engine::File::WriteAllBytes(path("b.9"), nolt::pack::BundleBuilder("b.9").AddText("t", "second").Build());
    // After the output file the arguments come in threes: key, version and bundle file.
    ASSERT_EQ(run("obb " + path("main.obb") + " a.9 3 " + path("a.9") + " english/b.9 1 " + path("b.9")).status, 0);
    const auto file = engine::File::ReadAllBytes(path("main.obb"));
    const auto header = nolt::ObbHeader::Read(file, file.size(), nolt::NoltBibConf::ObbDigestPlaceholder());
    ASSERT_EQ(header.entries.size(), 2U);
    EXPECT_EQ(header.entries[0].key, "a.9");
    EXPECT_EQ(header.entries[0].version, 3);
    EXPECT_EQ(header.entries[1].key, "english/b.9");
    // The second bundle is the telling one, since it lies behind both the header and the first
    // bundle.
    const auto second = engine::AssetBundle::LoadFromFile(path("main.obb"), header.entries[1].offset);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->LoadAsset<engine::TextAsset>("t")->text(), "second");
    EXPECT_THAT(run("inspect " + path("main.obb")).output,
                testing::HasSubstr("expansion file: 2 bundles\n  a.9 version 3 at "));

    // A negative version, a key given twice and a version that is no number must each be refused.
    for (const auto& arguments : {"obb " + path("x.obb") + " a.9 -1 " + path("a.9"),
                                  "obb " + path("x.obb") + " a.9 1 " + path("a.9") + " a.9 2 " + path("b.9"),
                                  "obb " + path("x.obb") + " a.9 one " + path("a.9")}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 1) << arguments;
        EXPECT_THAT(result.output, testing::StartsWith("nolt-pack: expansion file: ")) << result.output;
    }
    // The three refused runs share one output name, so this one check shows that none of them left
    // a file.
    EXPECT_FALSE(engine::File::Exists(path("x.obb")));
}

TEST_F(NoltPackCommandTest, BadInputGetsOneLineAndAFailingExit) {
    auto bundle = nolt::pack::BundleBuilder("b.9").AddText("t", "text").Build();
    // Losing its last 3 bytes leaves a bundle that starts correctly but ends too soon.
    bundle.resize(bundle.size() - 3);
    engine::File::WriteAllBytes(path("cut.9"), bundle);
    engine::File::WriteAllText(path("not_a_key.pem"), "secret-looking text");
    // Besides unreadable files, the list has the version "x", which is no number, the version 0,
    // and the port 70000, above the highest TCP port 65535.
    for (const auto& arguments :
         {"inspect " + path("cut.9"), "inspect " + path("missing"), "decode " + path("cut.9") + " " + path("out"),
          "sign " + path("cut.9") + " " + path("not_a_key.pem") + " " + path("sig"),
          "deps " + path("cut.9") + " " + path("d"), "back-cdn " + path("") + " " + path("tree") + " 1 release x",
          "forced-cdn " + path("") + " " + path("tree") + " 1 release 0", "serve " + path("missing"),
          "serve " + path("") + " 70000"}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 1) << arguments;
        EXPECT_THAT(result.output, testing::StartsWith("nolt-pack: ")) << arguments;
        // Exactly one line break means that neither a usage text nor a second message follows the
        // error.
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    }
    // Exit code 2 is kept for a wrong command line, here no command at all and an option with
    // nothing after it; refused input gives 1.
    EXPECT_EQ(run("").status, 2) << "usage";
    EXPECT_EQ(run("demo-cdn " + path("tree") + " --newer").status, 2) << "usage";
}

} // namespace
