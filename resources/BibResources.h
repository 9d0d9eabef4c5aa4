#pragma once
// The facade through which the start-up code, the UI toolkit and the renderer features load
// fixed assets and shaders: the build-in container's resource bundle ("_res_data.9") first,
// loaded on first need, then the engine's packaged resources and its shader lookup. A miss is
// logged as an error and answers null. In the authoring editor only the engine's resources
// serve. Main thread only; a fresh world forgets the bundle.

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class BibResources {
public:
    // The project folders the build packs into the resource bundle.
    static inline const std::vector<std::string> ResAssetPaths{"Assets/Res", "Assets/Pipeline/Res"};

    [[nodiscard]] static std::string ResName();

    [[nodiscard]] static std::shared_ptr<engine::Asset> Load(std::string_view path, const engine::AssetType& type);
    template <class T> [[nodiscard]] static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, engine::AssetType::Of<T>()));
    }
    [[nodiscard]] static std::shared_ptr<engine::ResourceRequest> LoadAsync(std::string_view path,
                                                                            const engine::AssetType& type);
    template <class T> [[nodiscard]] static std::shared_ptr<engine::ResourceRequest> LoadAsync(std::string_view path) {
        return LoadAsync(path, engine::AssetType::Of<T>());
    }
    // Unloads the resource bundle, with every object loaded from it when asset is not null,
    // and forgets its shaders; the next load opens it again.
    static void Unload(const std::shared_ptr<engine::Asset>& asset);
    [[nodiscard]] static std::shared_ptr<engine::Shader> FindShader(const std::string& shaderName);
    // The data path followed by each of ResAssetPaths without its leading "Assets".
    [[nodiscard]] static const std::vector<std::string>& ResFullPaths();

private:
    static void initAb();
};

} // namespace nolt
