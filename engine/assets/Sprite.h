#pragma once
// A sprite: a rectangle of a texture with a pivot. The texture is the one of that name in the
// sprite's bundle, attached when the bundle hands the sprite out; null when the bundle has none.

#include "engine/assets/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

class Sprite final : public Asset {
public:
    Sprite(std::string name, std::string textureName, Rect rect, float pivotX, float pivotY)
        : assetName(std::move(name)), texName(std::move(textureName)), area(rect), pivot{pivotX, pivotY} {}

    // A sprite of that rectangle of the texture, pivot in 0..1 of the rectangle; named after the texture.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                                        const Vector2& pivot) {
        const std::string textureName = texture ? texture->name() : std::string();
        auto sprite = std::make_shared<Sprite>(textureName, textureName, rect, pivot.x, pivot.y);
        sprite->SetTexture(std::move(texture));
        return sprite;
    }

    [[nodiscard]] const std::string& name() const override { return assetName; }
    [[nodiscard]] const std::string& textureName() const { return texName; }
    [[nodiscard]] const Rect& rect() const { return area; }
    [[nodiscard]] float pivotX() const { return pivot[0]; }
    [[nodiscard]] float pivotY() const { return pivot[1]; }

    [[nodiscard]] std::shared_ptr<Texture2D> texture() const { return tex; }
    void SetTexture(std::shared_ptr<Texture2D> value) { tex = std::move(value); }

private:
    std::string assetName;
    std::string texName;
    Rect area;
    float pivot[2];
    std::shared_ptr<Texture2D> tex;
};

} // namespace engine
