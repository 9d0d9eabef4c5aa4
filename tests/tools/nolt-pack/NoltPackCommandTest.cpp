// The nolt-pack command as the build and the developer run it: exit codes and one-line errors.

#include "engine/io/File.h"
#include "resources/EncryptFileWriter.h"
#include "tests/support/FreshWorld.h"
#include "tools/nolt-pack/BundleBuilder.h"

#include <array>
#include <cstdio>
#include <gmock/gmock.h>
#include <sys/wait.h>

namespace {

struct Result {
    int status = -1;
    std::string output;
};

Result run(const std::string& arguments) {
    const std::string command = std::string(NOLT_PACK_COMMAND) + " " + arguments + " 2>&1";
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> chunk{};
    while (const auto n = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
        result.output.append(chunk.data(), n);
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class NoltPackCommandTest : public nolt::test::FreshWorld {
protected:
    std::string path(const std::string& name) const { return (dataFolder() / name).string(); }
};

TEST_F(NoltPackCommandTest, PacksInspectsAndDecodes) {
    engine::File::WriteAllText(path("main.lua"), "print(1)");
    ASSERT_EQ(run("texts " + path("ls.bytes") + " ls_pkg_926_.bytes " + path("main.lua")).status, 0);
    const auto inspected = run("inspect " + path("ls.bytes"));
    EXPECT_EQ(inspected.status, 0);
    EXPECT_THAT(inspected.output, testing::HasSubstr("TextAsset \"main\" 8 bytes"));

    ASSERT_EQ(run("encrypt " + path("ls.bytes") + " " + path("ls.9")).status, 0);
    EXPECT_THAT(run("inspect " + path("ls.9")).output, testing::HasSubstr("encrypted stream: key length "));
    ASSERT_EQ(run("decode " + path("ls.9") + " " + path("plain.bytes")).status, 0);
    EXPECT_EQ(engine::File::ReadAllBytes(path("plain.bytes")), engine::File::ReadAllBytes(path("ls.bytes")));
}

TEST_F(NoltPackCommandTest, WritesTheDemoCdnDocuments) {
    ASSERT_EQ(run("cdn " + path("cdn") + " 1 release").status, 0);
    EXPECT_TRUE(engine::File::Exists(path("cdn/config/1/release/serverList.json")));
    EXPECT_TRUE(engine::File::Exists(path("cdn/config/1/release/notice.txt")));
    const auto refused = run("cdn " + path("cdn") + " .. release");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.output, testing::StartsWith("nolt-pack: "));
}

TEST_F(NoltPackCommandTest, BadInputGetsOneLineAndAFailingExit) {
    auto bundle = nolt::pack::BundleBuilder("b.9").AddText("t", "text").Build();
    bundle.resize(bundle.size() - 3);
    engine::File::WriteAllBytes(path("cut.9"), bundle);
    for (const auto& arguments :
         {"inspect " + path("cut.9"), "inspect " + path("missing"), "decode " + path("cut.9") + " " + path("out")}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 1) << arguments;
        EXPECT_THAT(result.output, testing::StartsWith("nolt-pack: ")) << arguments;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    }
    EXPECT_EQ(run("").status, 2) << "usage";
}

} // namespace
