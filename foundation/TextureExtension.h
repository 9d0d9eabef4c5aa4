#pragma once
// Sprites made from whole textures. A null texture gives a sprite with no texture and an empty
// rectangle. Stateless; main thread.

#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <memory>

namespace nolt {

class TextureExtension {
public:
    // The whole texture, the pivot in 0..1 of each axis.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> toSprite(const std::shared_ptr<engine::Texture2D>& tex,
                                                                  const engine::Vector2& pivot);
    // Pivot at the centre.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> toSprite(const std::shared_ptr<engine::Texture2D>& tex);
};

} // namespace nolt
