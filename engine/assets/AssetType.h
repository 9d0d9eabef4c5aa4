#pragma once
// A runtime asset type, for loads that take the type as an argument ("this name, as a
// Texture2D"). Of<T>() names the class as bundles store it ("TextAsset", "Shader", ...);
// a type matches an asset of that class or of a class derived from it. Any thread.

#include "engine/assets/Asset.h"

#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

class AssetType {
public:
    template <class T> [[nodiscard]] static AssetType Of() {
        return AssetType(typeid(T), [](const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; });
    }

    // The stored type name; the C++ type name for classes bundles do not store.
    [[nodiscard]] std::string_view name() const;
    [[nodiscard]] bool Matches(const Asset& asset) const { return matches(asset); }
    // The asset's class is exactly this type.
    [[nodiscard]] bool IsExactly(const Asset& asset) const { return std::type_index(typeid(asset)) == index; }
    [[nodiscard]] std::type_index typeIndex() const { return index; }

    friend bool operator==(const AssetType& a, const AssetType& b) { return a.index == b.index; }

private:
    using Matcher = bool (*)(const Asset&);
    AssetType(const std::type_info& info, Matcher matcher) : index(info), matches(matcher) {}

    std::type_index index;
    Matcher matches;
};

} // namespace engine
