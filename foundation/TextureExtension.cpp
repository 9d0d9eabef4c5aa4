/*
 * Builds a sprite over a texture's full size, with the shorter form passing a centred pivot to the
 * longer one.
 */
#include "foundation/TextureExtension.h"

namespace nolt {

std::shared_ptr<engine::Sprite> TextureExtension::toSprite(const std::shared_ptr<engine::Texture2D>& tex,
                                                           const engine::Vector2& pivot) {
    // Null is checked before each size is read; a 256 by 128 texture gives the rectangle 0, 0,
    // 256, 128.
    const engine::Rect whole{0, 0, tex ? static_cast<float>(tex->width()) : 0.0f,
                             tex ? static_cast<float>(tex->height()) : 0.0f};
    return engine::Sprite::Create(tex, whole, pivot);
}

std::shared_ptr<engine::Sprite> TextureExtension::toSprite(const std::shared_ptr<engine::Texture2D>& tex) {
    return toSprite(tex, {0.5f, 0.5f});
}

} // namespace nolt
