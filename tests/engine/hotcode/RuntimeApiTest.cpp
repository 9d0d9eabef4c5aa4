#include "engine/hotcode/RuntimeApi.h"
#include "engine/core/World.h"
#include "engine/hotcode/CodeLoadError.h"
#include "engine/hotcode/MetadataImage.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::HomologousImageMode;
using engine::LoadImageErrorCode;
using engine::MetadataImage;
using engine::RuntimeApi;

class RuntimeApiTest : public nolt::test::FreshWorld {};

std::vector<std::uint8_t> image(const std::string& name, const std::string& metadata = "meta") {
    return MetadataImage::Write(name, {reinterpret_cast<const std::uint8_t*>(metadata.data()), metadata.size()});
}

TEST_F(RuntimeApiTest, AnswersEachImageWithAResultCodeAndRecordsTheLoadsInOrder) {
    auto truncated = image("System.dll");
    truncated.pop_back();
    auto longer = image("Zip.dll");
    longer.push_back(0);

    const struct {
        std::vector<std::uint8_t> bytes;
        LoadImageErrorCode expected;
        const char* name;
    } cases[] = {
        {image("corelib.dll"), LoadImageErrorCode::OK, "corelib.dll"},
        {image("corelib.dll"), LoadImageErrorCode::HOMOLOGOUS_ASSEMBLY_HAS_LOADED, "corelib.dll"},
        {image("Unknown.dll"), LoadImageErrorCode::AOT_ASSEMBLY_NOT_FIND, "Unknown.dll"},
        {truncated, LoadImageErrorCode::BAD_IMAGE, ""},
        {longer, LoadImageErrorCode::BAD_IMAGE, ""},
        {{'x', 'y', 'z'}, LoadImageErrorCode::BAD_IMAGE, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RuntimeApi::LoadMetadataForAOTAssembly(c.bytes, HomologousImageMode::SuperSet), c.expected) << c.name;
    }

    const auto& loads = RuntimeApi::LoadedImages();
    ASSERT_EQ(loads.size(), std::size(cases));
    for (std::size_t i = 0; i < loads.size(); ++i) {
        EXPECT_EQ(loads[i].name, cases[i].name);
        EXPECT_EQ(loads[i].result, cases[i].expected);
        EXPECT_EQ(loads[i].mode, HomologousImageMode::SuperSet);
    }
}

TEST_F(RuntimeApiTest, NoBytesRaiseAnErrorAndAreNotRecorded) {
    EXPECT_THROW((void)RuntimeApi::LoadMetadataForAOTAssembly({}, HomologousImageMode::SuperSet),
                 engine::CodeLoadError);
    EXPECT_TRUE(RuntimeApi::LoadedImages().empty());
}

TEST_F(RuntimeApiTest, AFreshWorldForgetsLoadedImages) {
    EXPECT_EQ(RuntimeApi::LoadMetadataForAOTAssembly(image("Tween.dll"), HomologousImageMode::SuperSet),
              LoadImageErrorCode::OK);
    engine::World::Reset();
    EXPECT_TRUE(RuntimeApi::LoadedImages().empty());
    EXPECT_EQ(RuntimeApi::LoadMetadataForAOTAssembly(image("Tween.dll"), HomologousImageMode::SuperSet),
              LoadImageErrorCode::OK);
}

} // namespace
