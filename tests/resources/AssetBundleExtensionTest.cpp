// test-labels: threads
#include "resources/AssetBundleExtension.h"

#include "engine/assets/TextAsset.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "resources/EncryptFileWriter.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/BundleBuilder.h"

#include <gmock/gmock.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores small bundles in encrypted form in the data folder and loads them back through the
// synchronous and asynchronous calls.
class AssetBundleExtensionTest : public nolt::test::FreshWorld {
protected:
    std::string path(const std::string& name) const { return (dataFolder() / name).string(); }

    // The text asset carries the bundle's own name, so a test can tell which bundle was loaded and
    // not just that one was.
    static Bytes bundle(const std::string& name) {
        return nolt::pack::BundleBuilder(name).AddText("text", "inside " + name).Build();
    }
    // A failed load gives an empty string, so the comparison fails with a readable message instead
    // of reading through null. A bundle that did load must contain "text".
    static std::string textOf(const std::shared_ptr<engine::AssetBundle>& bundle) {
        return bundle ? std::string(bundle->LoadAsset<engine::TextAsset>("text")->text()) : "";
    }
    static bool errorLogged(const std::string& part) { return nolt::test::LogCapture::Logged(part); }
};

TEST_F(AssetBundleExtensionTest, EncryptedFilesLoadAsTheirBundles) {
    nolt::EncryptFileWriter::Write(path("a.9"), bundle("a.9"));
    EXPECT_EQ(textOf(nolt::AssetBundleExtension::LoadEncryptStream(path("a.9"), 0)), "inside a.9");

    nolt::EncryptFileWriter::Write(path("b.9"), bundle("b.9"));
    auto request = nolt::AssetBundleExtension::LoadEncryptStreamAsync(path("b.9"), 0);
    // The asynchronous load is still pending right after the call; stepping the world until it
    // reports done is what completes it.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return request->isDone(); }));
    EXPECT_EQ(textOf(request->assetBundle()), "inside b.9");
}

TEST_F(AssetBundleExtensionTest, ContainerBundlesLoadAtTheirOffsets) {
    // A head of 100 bytes keeps both bundles away from offset 0: x.9 starts at 100 and y.9 right
    // behind its stored bytes. Each offset is noted before its bundle is appended.
    Bytes file(100, 0);
    std::vector<std::uint64_t> offsets;
    for (const auto* name : {"x.9", "y.9"}) {
        offsets.push_back(file.size());
        const auto stored = nolt::EncryptFileWriter::Encode(bundle(name));
        file.insert(file.end(), stored.begin(), stored.end());
    }
    engine::File::WriteAllBytes(path("c.bytes"), file);
    auto x = nolt::AssetBundleExtension::LoadBibEncryptStream(path("c.bytes"), offsets[0]);
    // No step runs between this request and the read of its bundle below, so the read itself has
    // to finish the load.
    auto y = nolt::AssetBundleExtension::LoadBibEncryptStreamAsync(path("c.bytes"), offsets[1]);
    EXPECT_EQ(textOf(x), "inside x.9");
    EXPECT_EQ(textOf(y->assetBundle()), "inside y.9") << "read early, the load finishes at once";
}

// Covers three failures: a header whose first byte, the key length, is 0; a file that does not
// exist; and a file that decodes properly but whose content is no bundle.
TEST_F(AssetBundleExtensionTest, UnreadableFilesGiveNothingAndAnError) {
    engine::File::WriteAllBytes(path("zero.9"), Bytes{0, 1, 2});
    EXPECT_EQ(nolt::AssetBundleExtension::LoadEncryptStream(path("zero.9"), 0), nullptr);
    EXPECT_TRUE(errorLogged("key length of 0"));
    EXPECT_EQ(nolt::AssetBundleExtension::LoadEncryptStream(path("missing.9"), 0), nullptr);
    EXPECT_TRUE(errorLogged("missing.9"));
    auto request = nolt::AssetBundleExtension::LoadBibEncryptStreamAsync(path("missing.9"), 0);
    // A failed open still returns a request, already done and with a null bundle, so a caller that
    // waits for isDone does not hang.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->assetBundle(), nullptr);
    nolt::EncryptFileWriter::Write(path("plain.9"), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'b', 'u', 'n', 'd', 'l', 'e'});
    EXPECT_EQ(nolt::AssetBundleExtension::LoadEncryptStream(path("plain.9"), 0), nullptr);
}

} // namespace
