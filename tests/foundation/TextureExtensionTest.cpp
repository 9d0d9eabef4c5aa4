/*
 * Checks that a sprite made from a texture spans its full size, shares the same texture object,
 * and takes its pivot as fractions, centred at 0.5 unless the caller passes another.
 */
#include "foundation/TextureExtension.h"

#include <gtest/gtest.h>

namespace {

using nolt::TextureExtension;

TEST(TextureExtension, ASpriteCoversTheWholeTextureWithItsPivot) {
    const auto tex = std::make_shared<engine::Texture2D>("icon", 64, 32, std::vector<std::uint8_t>{});
    const auto centred = TextureExtension::toSprite(tex);
    EXPECT_EQ(centred->rect(), (engine::Rect{0, 0, 64, 32}));
    EXPECT_EQ(centred->pivotX(), 0.5f);
    EXPECT_EQ(centred->pivotY(), 0.5f);
    EXPECT_EQ(centred->texture(), tex);
    const auto corner = TextureExtension::toSprite(tex, {0, 1});
    EXPECT_EQ(corner->pivotX(), 0.0f);
    EXPECT_EQ(corner->pivotY(), 1.0f);
}

} // namespace
