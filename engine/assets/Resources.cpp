/*
 * Finds text assets in the Resources folder under the data path by trying extensions in turn.
 */
#include "engine/assets/Resources.h"

#include "engine/app/Application.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"

namespace engine {

std::string Resources::FolderPath() {
    return Application::dataPath() + "/Resources";
}

template <> std::shared_ptr<TextAsset> Resources::Load<TextAsset>(std::string_view name) {
    // The name is checked before it joins the path, so a refused name throws before any file is
    // probed.
    const std::string base = FolderPath() + "/" + std::string(SafeName::CheckRelativePath(name));
    for (const char* extension : {".txt", ".bytes", ".json"}) {
        const std::string path = base + extension;
        if (File::Exists(path)) {
            return std::make_shared<TextAsset>(std::string(name), File::ReadAllBytes(path));
        }
    }
    return nullptr;
}

} // namespace engine
