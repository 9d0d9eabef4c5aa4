/*
 * Turns JSON manifests into bundles, containers and tables. A Reader parses the manifest and
 * fetches its fields, turning failures into PackError; the helpers below it build assets,
 * dependency lists and container entries from the parsed nodes, and the Manifest methods put these
 * together and hand them to the builders. A container entry can name a bundle manifest of its own,
 * which is then read by a second Reader with its own base folder.
 */
#include "tools/nolt-pack/Manifest.h"

#include "engine/assets/Font.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNode.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/CodePackageBuilder.h"
#include "tools/nolt-pack/ContainerBuilder.h"
#include "tools/nolt-pack/PackError.h"

namespace nolt::pack {

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// One manifest being read: where it lies, for relative paths and for error messages.
struct Reader {
    fs::path file;

    // Being noreturn, it lets value-returning functions such as parse and containerBundle end in a
    // call to it without a return.
    [[noreturn]] void fail(const std::string& what) const { throw PackError(file.string() + ": " + what); }

    // Read errors pass on with their own text, while JSON errors go through fail, which puts the
    // manifest's path in front. A root that is not an object is refused here, so callers can look
    // up fields at once.
    JSONNodePtr parse() const {
        try {
            auto root = JSONNode::Parse(engine::File::ReadAllText(file));
            if (!root || !root->AsObject()) {
                fail("the manifest is not a JSON object");
            }
            return root;
        } catch (const engine::IoError& error) {
            throw PackError(error.what());
        } catch (const JSONException& error) {
            fail(error.what());
        }
    }

    // For required fields; the optional ones are tested against nullptr by the callers or read
    // through flag, members, items or bytes, which accept an absent field.
    JSONNodePtr need(const JSONNodePtr& node, const char* field) const {
        auto value = node[field];
        if (value == nullptr) {
            fail(std::string("\"") + field + "\" is missing");
        }
        return value;
    }
    std::string text(const JSONNodePtr& node, const char* field) const { return need(node, field)->Value(); }
    int integer(const JSONNodePtr& node, const char* field) const { return need(node, field)->AsInt(); }
    // The fallback covers an absent field alone; a present one is converted by AsBool whatever it
    // holds.
    bool flag(const JSONNodePtr& node, const char* field, bool fallback) const {
        return node[field] == nullptr ? fallback : node[field]->AsBool();
    }
    // The exact count lets callers index the result without a check of their own: a "pivot" of
    // [0.5] yields one value where two are needed and fails.
    std::vector<float> numbers(const JSONNodePtr& node, const char* field, std::size_t count) const {
        std::vector<float> values;
        for (const auto& item : need(node, field)->Childs()) {
            values.push_back(item->AsFloat());
        }
        if (values.size() != count) {
            fail(std::string("\"") + field + "\" needs " + std::to_string(count) + " numbers");
        }
        return values;
    }
    // An absent field gives no members, but a present one of another kind is an error.
    std::vector<std::pair<std::string, JSONNodePtr>> members(const JSONNodePtr& node, const char* field) const {
        if (node[field] == nullptr) {
            return {};
        }
        const auto object = node[field]->AsObject();
        if (!object) {
            fail(std::string("\"") + field + "\" is not an object");
        }
        return object->GetEnumerator();
    }
    // Unlike members, this does not check the kind of the field; an absent one gives an empty
    // list.
    std::vector<JSONNodePtr> items(const JSONNodePtr& node, const char* field) const {
        return node[field] == nullptr ? std::vector<JSONNodePtr>{} : node[field]->Childs();
    }
    // With the manifest "a/b.json", "t/x.png" becomes "a/t/x.png". An absolute path replaces the
    // manifest's folder, as the path operator defines.
    fs::path pathOf(const std::string& relative) const { return file.parent_path() / relative; }
    // An absent field gives empty bytes, not an error, so callers that require the file call need
    // first.
    Bytes bytes(const JSONNodePtr& node, const char* field) const {
        try {
            return node[field] == nullptr ? Bytes{} : engine::File::ReadAllBytes(pathOf(node[field]->Value()));
        } catch (const engine::IoError& error) {
            fail(error.what());
        }
    }
};

// Builds a node and its children depth first. The root is depth 0, so a node at depth 64 is still
// accepted and one at 65 is refused; the limit bounds the recursion.
engine::Prefab::Node prefabNode(const Reader& in, const JSONNodePtr& node, int depth) {
    if (depth > 64) {
        in.fail("prefab nodes are nested more than 64 deep");
    }
    engine::Prefab::Node out;
    out.name = in.text(node, "name");
    out.active = in.flag(node, "active", true);
    out.layer = node["layer"] == nullptr ? 0 : node["layer"]->AsInt();
    out.tag = node["tag"] == nullptr ? "Untagged" : node["tag"]->Value();
    for (const auto& component : in.items(node, "components")) {
        engine::Prefab::ComponentData described{in.text(component, "type"), {}};
        for (const auto& [field, value] : in.members(component, "fields")) {
            // Values are kept as text whatever their JSON kind.
            described.fields.insert_or_assign(field, value->Value());
        }
        out.components.push_back(std::move(described));
    }
    for (const auto& child : in.items(node, "children")) {
        out.children.push_back(prefabNode(in, child, depth + 1));
    }
    return out;
}

// Type and name are read before the type is examined, so every asset needs both. The type names
// match exactly, including case.
void addAsset(const Reader& in, BundleBuilder& bundle, const JSONNodePtr& asset) {
    const std::string type = in.text(asset, "type");
    const std::string name = in.text(asset, "name");
    if (type == "TextAsset") {
        // "text" wins when both are given, and "file" is then not read.
        if (asset["text"] != nullptr) {
            bundle.AddText(name, asset["text"]->Value());
        } else {
            (void)in.need(asset, "file");
            bundle.AddBytes(name, in.bytes(asset, "file"));
        }
    } else if (type == "Font") {
        (void)in.need(asset, "file");
        bundle.Add(engine::Font(name, in.bytes(asset, "file")));
    } else if (type == "Texture2D") {
        // "file" is optional here: without it the texture gets empty pixel bytes.
        bundle.Add(
            engine::Texture2D(name, in.integer(asset, "width"), in.integer(asset, "height"), in.bytes(asset, "file")));
    } else if (type == "Sprite") {
        const auto rect = in.numbers(asset, "rect", 4);
        const auto pivot = in.numbers(asset, "pivot", 2);
        bundle.Add(
            engine::Sprite(name, in.text(asset, "texture"), {rect[0], rect[1], rect[2], rect[3]}, pivot[0], pivot[1]));
    } else if (type == "Shader") {
        std::vector<std::string> passes;
        for (const auto& pass : in.items(asset, "passes")) {
            passes.push_back(pass->Value());
        }
        bundle.Add(engine::Shader(name, std::move(passes)));
    } else if (type == "Material") {
        engine::Material material(name, in.text(asset, "shader"));
        for (const auto& [property, value] : in.members(asset, "floats")) {
            material.SetFloat(property, value->AsFloat());
        }
        for (const auto& [property, value] : in.members(asset, "colors")) {
            std::vector<float> rgba;
            for (const auto& channel : value->Childs()) {
                rgba.push_back(channel->AsFloat());
            }
            // Checked before the four channels are indexed below; numbers cannot be used because
            // the property's value is itself the array, not a field of a node.
            if (rgba.size() != 4) {
                in.fail("the colour \"" + property + "\" needs 4 numbers");
            }
            material.SetColor(property, {rgba[0], rgba[1], rgba[2], rgba[3]});
        }
        for (const auto& [property, value] : in.members(asset, "textures")) {
            material.SetTextureName(property, value->Value());
        }
        for (const auto& keyword : in.items(asset, "keywords")) {
            material.EnableKeyword(keyword->Value());
        }
        bundle.Add(material);
    } else if (type == "Prefab") {
        auto root = prefabNode(in, in.need(asset, "root"), 0);
        // The asset's name replaces the root node's, yet the root must still have a "name", as
        // prefabNode requires one of every node.
        root.name = name;
        bundle.Add(engine::Prefab(std::move(root)));
    } else if (type == "AudioClip") {
        bundle.Add(engine::AudioClip(name, in.integer(asset, "frequency"), in.integer(asset, "channels"),
                                     in.integer(asset, "samples"), in.bytes(asset, "file")));
    } else if (type == "AudioMixerGroup") {
        std::map<std::string, float, std::less<>> exposed;
        for (const auto& [parameter, value] : in.members(asset, "exposed")) {
            exposed.insert_or_assign(parameter, value->AsFloat());
        }
        // Each group gets a mixer object of its own, even when two assets give the same mixer
        // name.
        bundle.Add(engine::AudioMixerGroup(
            name, std::make_shared<engine::AudioMixer>(in.text(asset, "mixer"), std::move(exposed))));
    } else {
        in.fail("unknown asset type \"" + type + "\" of \"" + name + "\"");
    }
}

// {bundle name: [dependency...]} in the object's order; an absent object lists nothing.
DependencyList dependencies(const Reader& in, const JSONNodePtr& object) {
    // The object is the whole manifest for ReadDependencies and a single field for
    // BuildCodePackage. {"a": ["b", "c"], "d": []} gives a with b and c, then d with an empty
    // list.
    DependencyList list;
    if (object == nullptr) {
        return list;
    }
    if (!object->AsObject()) {
        in.fail("the dependencies are not an object of bundle names");
    }
    for (const auto& [name, items] : object->AsObject()->GetEnumerator()) {
        std::vector<std::string> names;
        for (const auto& item : items->Childs()) {
            names.push_back(item->Value());
        }
        list.emplace_back(name, std::move(names));
    }
    return list;
}

// The first source present decides, in the order tested; further ones in the same entry are
// ignored. A nested manifest's paths are resolved against its own folder, the other sources
// against this manifest's.
Bytes containerBundle(const Reader& in, const JSONNodePtr& entry, const std::string& name) {
    if (entry["manifest"] != nullptr) {
        return Manifest::BuildBundle(in.pathOf(entry["manifest"]->Value()));
    }
    if (entry["bundle"] != nullptr) {
        return in.bytes(entry, "bundle");
    }
    if (entry["package"] != nullptr) {
        // The entry's name serves as both the bundle's and the asset's name.
        return BundleBuilder(name).AddBytes(name, in.bytes(entry, "package")).Build();
    }
    if (entry["texts"] != nullptr) {
        std::vector<fs::path> files;
        for (const auto& item : entry["texts"]->Childs()) {
            files.push_back(in.pathOf(item->Value()));
        }
        // "bundleName" changes the name inside the bundle; the entry's name stays the list key.
        const std::string bundleName = entry["bundleName"] == nullptr ? name : entry["bundleName"]->Value();
        return BundleBuilder(bundleName).AddTextFiles(files).Build();
    }
    in.fail("the bundle \"" + name + "\" needs \"manifest\", \"bundle\", \"package\" or \"texts\"");
}
} // namespace

// Assets are added in the manifest's order, and the first bad one throws, so no partial bundle is
// returned.
std::vector<std::uint8_t> Manifest::BuildBundle(const std::filesystem::path& manifest) {
    const Reader in{manifest};
    const auto root = in.parse();
    BundleBuilder bundle(in.text(root, "name"));
    for (const auto& asset : in.items(root, "assets")) {
        addAsset(in, bundle, asset);
    }
    return bundle.Build();
}

DependencyList Manifest::ReadDependencies(const std::filesystem::path& manifest) {
    const Reader in{manifest};
    return dependencies(in, in.parse());
}

Manifest::LanguageManifest Manifest::ReadLanguages(const std::filesystem::path& manifest) {
    const Reader in{manifest};
    const auto root = in.parse();
    LanguageManifest languages;
    for (const auto& item : in.items(root, "bundles")) {
        languages.table.bundles.push_back(item->Value());
    }
    // Records that the field is there, not that it has items: "languages": [] gives true with an
    // empty list.
    languages.withLanguages = root["languages"] != nullptr;
    for (const auto& item : in.items(root, "languages")) {
        languages.table.languages.push_back(item->Value());
    }
    return languages;
}

// Gathers the module, dependencies, beans and bundles in memory before Write, so an error in the
// manifest or its inputs leaves the output folder untouched.
AbcContainerConfig Manifest::BuildCodePackage(const std::filesystem::path& manifest,
                                              const std::filesystem::path& folder) {
    const Reader in{manifest};
    const auto root = in.parse();
    // The key is left empty, so an encrypted package gets a random one and two builds of the same
    // manifest differ.
    CodePackageBuilder::Options options;
    options.oneFile = in.flag(root, "oneFile", true);
    options.encrypt = in.flag(root, "encrypt", true);
    if (root["sign"] != nullptr) {
        const auto key = in.bytes(root, "sign");
        // The PEM file's bytes are taken over unchanged as text. Without "sign" the string stays
        // empty, which means unsigned.
        options.signingKeyPem.assign(key.begin(), key.end());
    }
    CodePackageBuilder package(options);
    package.SetModule(in.bytes(root, "module"));
    for (auto& [name, list] : dependencies(in, root["dependencies"])) {
        package.AddDependencies(std::move(name), std::move(list));
    }
    for (const auto& item : in.items(root, "beans")) {
        // The bean is named by the file's stem: "tables/item.bytes" becomes "item".
        const auto path = in.pathOf(item->Value());
        try {
            package.AddBean(path.stem().string(), engine::File::ReadAllBytes(path));
        } catch (const engine::IoError& error) {
            // The read is caught here because the list item is itself the path, while bytes takes
            // a named field; the error still names the manifest.
            in.fail(error.what());
        }
    }
    for (const auto& entry : in.items(root, "bundles")) {
        // The name is the list key and also names the content of "package" and, by default,
        // "texts" entries.
        const std::string name = in.text(entry, "name");
        package.AddBundle(name, containerBundle(in, entry, name),
                          entry["newName"] == nullptr ? "" : entry["newName"]->Value());
    }
    return package.Write(folder);
}

BibContainerConfig Manifest::BuildContainer(const std::filesystem::path& manifest,
                                            const std::filesystem::path& folder) {
    const Reader in{manifest};
    const auto root = in.parse();
    ContainerBuilder::Options options;
    // An empty name makes ContainerBuilder fall back to the build's container name.
    options.fileName = root["file"] == nullptr ? std::string() : root["file"]->Value();
    options.oneFile = in.flag(root, "oneFile", true);
    options.encrypt = in.flag(root, "encrypt", true);
    options.codePackage = in.flag(root, "codePackage", false);
    // The builder takes its own copy of the options, so they must be complete by this point.
    ContainerBuilder container(options);
    for (const auto& entry : in.items(root, "bundles")) {
        const std::string name = in.text(entry, "name");
        container.Add(name, containerBundle(in, entry, name),
                      entry["newName"] == nullptr ? "" : entry["newName"]->Value());
    }
    // Reached only once all the bundles are built; nothing is written to the folder before this
    // call.
    return container.Write(folder);
}

} // namespace nolt::pack
