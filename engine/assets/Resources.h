#pragma once
// The resources shipped in the package folder's "Resources/", loaded by name without
// extension ("Code/main" is Resources/Code/main.<ext>). Text assets are the files ending in
// ".txt", ".bytes" or ".json", tried in that order. A missing asset loads as null; a name that
// could leave the folder throws UnsafeNameError; an unreadable file throws IoError.

#include "engine/assets/AssetType.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/assets/TextAsset.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    template <class T> [[nodiscard]] static std::shared_ptr<T> Load(std::string_view name);
    // By a type given at run time: text assets and fonts; null for any other type. LoadAsync
    // reads the file on the main thread when the request is handed back.
    [[nodiscard]] static std::shared_ptr<Asset> Load(std::string_view name, const AssetType& type);
    [[nodiscard]] static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view name, const AssetType& type);

    // <package>/Resources
    [[nodiscard]] static std::string FolderPath();
};

template <> std::shared_ptr<TextAsset> Resources::Load<TextAsset>(std::string_view name);

} // namespace engine
