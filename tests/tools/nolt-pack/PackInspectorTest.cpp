/*
 * Checks the text that PackInspector gives for each kind of data and the bytes it decodes from an
 * encrypted stream. The inputs come from the same builders and writers that make real packages, so
 * a change of format on one side alone fails here. Tests of containers and binary JSON write into
 * the data folder first and inspect the bytes read back. Input that is cut short or of no known
 * kind must end in a PackError.
 */
#include "tools/nolt-pack/PackInspector.h"

#include "engine/io/File.h"
#include "engine/render/Shader.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "resources/EncryptFileWriter.h"
#include "resources/NoltBibConf.h"
#include "tests/support/FreshWorld.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/ContainerBuilder.h"
#include "tools/nolt-pack/PackError.h"

#include <gmock/gmock.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using nolt::pack::PackInspector;
using testing::HasSubstr;

class PackInspectorTest : public nolt::test::FreshWorld {};

// Tests call this again for the value to compare with, so they rely on equal input giving equal
// bytes.
Bytes sampleBundle() {
    return nolt::pack::BundleBuilder("ui.9").AddText("title", "hello").Add(engine::Shader("UI/Default")).Build();
}

TEST_F(PackInspectorTest, BundlesListTheirAssetTable) {
    const auto text = PackInspector::Inspect(sampleBundle());
    EXPECT_THAT(text, HasSubstr("bundle \"ui.9\": 2 assets"));
    EXPECT_THAT(text, HasSubstr("TextAsset \"title\" 5 bytes"));
    EXPECT_THAT(text, HasSubstr("Shader \"UI/Default\" 4 bytes"));
}

TEST_F(PackInspectorTest, EncryptedStreamsShowTheirKeyAndPayload) {
    // A fixed key of 13 bytes makes the reported key length predictable.
    const Bytes key{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    const auto stored = nolt::EncryptFileWriter::Encode(sampleBundle(), key);
    const auto text = PackInspector::Inspect(stored);
    // The payload is counted as the size of the bundle before encoding, without the key.
    EXPECT_THAT(text, HasSubstr("encrypted stream: key length 13, payload " + std::to_string(sampleBundle().size())));
    EXPECT_THAT(text, HasSubstr("bundle \"ui.9\"")) << "a bundle inside is listed too";
    EXPECT_EQ(PackInspector::Decode(stored), sampleBundle());
}

TEST_F(PackInspectorTest, ContainersShowTheirConfiguration) {
    nolt::pack::ContainerBuilder builder({"", true, true, false, {}});
    builder.Add("ui.9", sampleBundle());
    builder.Add("cb_pkg_926_.bytes", nolt::pack::BundleBuilder("cb_pkg_926_.bytes").AddText("t", "x").Build());
    const auto config = builder.Write(dataFolder());
    const auto text = PackInspector::Inspect(engine::File::ReadAllBytes(dataFolder() / nolt::NoltBibConf::ResName()));
    // The key length is taken from the configuration that Write returns, so no fixed number is
    // assumed.
    EXPECT_THAT(text, HasSubstr("one file, encrypted, key length " + std::to_string(config.key.size())));
    EXPECT_THAT(text, HasSubstr("2 bundles"));
    // The offset 0 counts from where the bundles begin, and the file offset from the start of the
    // file.
    EXPECT_THAT(text,
                HasSubstr("\"ui.9\" new name \"ui.9\" md5 " + config.entries[0].md5 + " at 0 (file offset 295330)"));
}

TEST_F(PackInspectorTest, BinaryJsonDocumentsPrintAsText) {
    const auto document = nolt::JSONNode::Parse(R"({"hero.9":3,"name":"x"})");
    // SaveToFile stores the binary form; in the printed text the number must stay unquoted and the
    // string quoted.
    document->SaveToFile(dataFolder() / "local.conf");
    const auto text = PackInspector::Inspect(engine::File::ReadAllBytes(dataFolder() / "local.conf"));
    EXPECT_THAT(text, HasSubstr("\"hero.9\" : 3"));
    EXPECT_THAT(text, HasSubstr("\"name\" : \"x\""));
}

TEST_F(PackInspectorTest, BadOrTruncatedInputIsRefused) {
    const auto bundle = sampleBundle();
    const auto stream = nolt::EncryptFileWriter::Encode(bundle);
    // The two cuts fall at different depths: 25 bytes into a bundle, and 5 bytes into a stream,
    // before its key is complete.
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"empty", {}},
        {"cut bundle", Bytes(bundle.begin(), bundle.begin() + 25)},
        {"stream cut in its key", Bytes(stream.begin(), stream.begin() + 5)},
        {"binary JSON cut short", Bytes{2, 1, 0, 0, 0, 1}},
        {"no known kind", Bytes{0xFF, 0x00, 0x13}},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_THROW((void)PackInspector::Inspect(bytes), nolt::pack::PackError) << what;
    }
    EXPECT_THROW((void)PackInspector::Decode(Bytes{0, 1, 2}), nolt::pack::PackError) << "a key length of 0";
}

} // namespace
