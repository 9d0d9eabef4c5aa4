#pragma once
// What the resource manager's object operations hand out: an asset of a loaded bundle, or a
// scene object made from a template (a prefab) of one; empty for nothing. A scene object is
// held weakly, so a destroyed one reads as empty. Typed access: As<T>() gives a
// std::shared_ptr<T> for asset types and a weak handle for engine::GameObject, whose lookups
// ask for the prefab type. Main thread only.

#include "engine/assets/Asset.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace nolt {

// A type to look an asset up by; empty means any type.
using ResType = std::optional<engine::AssetType>;

class ResObject {
public:
    template <class T>
    using Result = std::conditional_t<std::is_same_v<T, engine::GameObject>, engine::Handle<engine::GameObject>,
                                      std::shared_ptr<T>>;

    ResObject() = default;
    ResObject(std::nullptr_t) {}
    explicit ResObject(std::shared_ptr<engine::Asset> asset) : assetPtr(std::move(asset)) {}
    explicit ResObject(engine::GameObject* instance) : instanceHandle(instance) {}

    [[nodiscard]] const std::shared_ptr<engine::Asset>& asset() const { return assetPtr; }
    [[nodiscard]] engine::GameObject* gameObject() const { return instanceHandle.get(); }
    explicit operator bool() const { return assetPtr || instanceHandle; }
    friend bool operator==(const ResObject& object, std::nullptr_t) { return !object; }

    // The type a typed lookup of T asks for.
    template <class T> [[nodiscard]] static engine::AssetType TypeOf() {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return engine::AssetType::Of<engine::Prefab>();
        } else {
            return engine::AssetType::Of<T>();
        }
    }

    // The object when it is a T, else nothing.
    template <class T> [[nodiscard]] Result<T> As() const {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return instanceHandle;
        } else {
            return std::dynamic_pointer_cast<T>(assetPtr);
        }
    }

private:
    std::shared_ptr<engine::Asset> assetPtr;
    engine::Handle<engine::GameObject> instanceHandle;
};

} // namespace nolt
