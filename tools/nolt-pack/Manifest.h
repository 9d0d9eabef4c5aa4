#pragma once
// Bundles and containers described in text JSON, for the build's packing steps. Paths in a
// manifest are relative to the manifest's folder.
// Bundle: {"name": "_res_data.9", "assets": [ASSET...]}, ASSET by "type":
//   TextAsset        "name", and "file" or "text"
//   Font             "name", "file"
//   Texture2D        "name", "width", "height", optional "file" with the pixel bytes
//   Sprite           "name", "texture", "rect": [x, y, w, h], "pivot": [x, y]
//   Shader           "name", "passes": [tag...]
//   Material         "name", "shader", "floats": {name: v}, "colors": {name: [r, g, b, a]},
//                    "textures": {name: texture}, "keywords": [keyword...]
//   Prefab           "name", "root": NODE; NODE = {"name", "active", "layer", "tag",
//                    "components": [{"type", "fields": {field: text}}], "children": [NODE...]}
//   AudioClip        "name", "frequency", "channels", "samples", optional "file" with the data
//   AudioMixerGroup  "name", "mixer", "exposed": {parameter: v}
// Container: {"file": name (default: the build's container name), "oneFile": true,
//   "encrypt": true, "codePackage": false, "bundles": [{"name": list key, optional "newName",
//   and one of "manifest" (a bundle manifest), "bundle" (a bundle file), "package" (a file that
//   becomes the one text asset named like the entry: code and table packages) or "texts" (files,
//   one text asset each named without extension, optional "bundleName")}]}
// Code package: {"oneFile": true, "encrypt": true (both as the build-in container's), "module":
//   file, optional "sign" (PEM file of the Ed25519 signing key), "dependencies": {bundle:
//   [dependency...]}, "beans": [files, each a table named without extension], "bundles": [as
//   in a container]}.
// Dependency table: {bundle: [dependency...]}. Language table: {"bundles": [name...], and for
//   the packaged table "languages": [language...]}.
// Errors (unreadable files, bad JSON, missing or wrong fields) throw PackError naming the
// manifest and the field.

#include "resources/AbcContainerConfig.h"
#include "resources/BibContainerConfig.h"
#include "resources/PackedTables.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace nolt::pack {

class Manifest {
public:
    [[nodiscard]] static std::vector<std::uint8_t> BuildBundle(const std::filesystem::path& manifest);
    static BibContainerConfig BuildContainer(const std::filesystem::path& manifest,
                                             const std::filesystem::path& folder);
    // Writes "b" (and separate bundle files) into folder.
    static AbcContainerConfig BuildCodePackage(const std::filesystem::path& manifest,
                                               const std::filesystem::path& folder);
    [[nodiscard]] static DependencyList ReadDependencies(const std::filesystem::path& manifest);
    struct LanguageManifest {
        PackedTables::Languages table;
        // The packaged table lists its languages; an updated language file does not.
        bool withLanguages = false;
    };
    [[nodiscard]] static LanguageManifest ReadLanguages(const std::filesystem::path& manifest);
};

} // namespace nolt::pack
