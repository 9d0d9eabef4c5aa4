#include "engine/hotcode/MetadataImage.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::MetadataImage;

TEST(MetadataImage, ReadsBackWhatItWrote) {
    const std::string metadata = "0123456789";
    const auto bytes = MetadataImage::Write("Serializer.dll",
                                            {reinterpret_cast<const std::uint8_t*>(metadata.data()), metadata.size()});
    const auto header = MetadataImage::Read(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, "Serializer.dll");
    EXPECT_EQ(header->metadataSize, 10u);
}

TEST(MetadataImage, RefusesAnEmptyName) {
    EXPECT_THROW((void)MetadataImage::Write("", {}), std::invalid_argument);
}

} // namespace
