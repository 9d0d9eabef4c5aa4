/*
 * Converts assets to and from the payload bytes stored in a bundle. Decode picks a reader by the
 * stored type name, Encode a writer by the asset's class; both must follow the same field order,
 * since the payload does not label its fields. Counts and lengths come before what they measure.
 * The knownTypes table links classes to stored names for the lookups, so a new type needs a row
 * there as well as a branch in decodeBody and in Encode.
 */
#include "engine/assets/AssetCodec.h"

#include "engine/assets/AssetBundleFormatError.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/Font.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/TruncatedDataError.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <stdexcept>

namespace engine {

namespace {
using Bytes = std::vector<std::uint8_t>;

// The root has depth 0, so depth 64 is still read and 65 is refused. The limit keeps damaged input
// from exhausting the stack through readNode's recursion.
constexpr int kMaxPrefabDepth = 64;

// The vector owns its bytes, so what is built from it does not depend on the payload buffer
// staying alive.
Bytes copy(std::span<const std::uint8_t> bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

// Every count is checked against what is left before anything is reserved.
std::uint32_t countOf(BinaryReader& in, std::size_t minItemSize) {
    const std::uint32_t count = in.U32();
    // Dividing avoids a product that could overflow. With 20 bytes left and items of at least 8, a
    // count of 2 passes and 3 throws. This is only a lower bound, since items with longer strings
    // need more. The exception type lets Decode add the asset's name.
    if (count > in.remaining() / minItemSize) {
        throw TruncatedDataError("a list of " + std::to_string(count) + " items runs past the end of the payload");
    }
    return count;
}

// Takes the fields in the order writeNode puts them, then the children depth first, each with its
// whole subtree before the next sibling.
Prefab::Node readNode(BinaryReader& in, int depth) {
    if (depth > kMaxPrefabDepth) {
        throw AssetBundleFormatError("prefab nodes are nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
    }
    Prefab::Node node;
    node.name = in.String();
    node.active = in.U8() != 0;
    node.layer = in.I32();
    node.tag = in.String();
    // A component takes at least 8 bytes: the length of an empty type name and a field count of
    // zero.
    for (std::uint32_t i = 0, n = countOf(in, 8); i < n; ++i) {
        Prefab::ComponentData component{in.String(), {}};
        for (std::uint32_t f = 0, fields = countOf(in, 8); f < fields; ++f) {
            // The key gets its own statement because C++ leaves the order of evaluating function
            // arguments open, and the value must be read second. A repeated key keeps its last
            // value.
            std::string key = in.String();
            component.fields.insert_or_assign(std::move(key), in.String());
        }
        node.components.push_back(std::move(component));
    }
    for (std::uint32_t i = 0, n = countOf(in, 17); i < n; ++i) {
        node.children.push_back(readNode(in, depth + 1));
    }
    return node;
}

// Nothing marks the end of a node, so each list is preceded by its count, even when it is empty;
// readNode relies on that to find the next field.
void writeNode(BinaryWriter& out, const Prefab::Node& node) {
    out.String(node.name);
    out.U8(node.active ? 1 : 0);
    out.I32(node.layer);
    out.String(node.tag);
    out.U32(static_cast<std::uint32_t>(node.components.size()));
    for (const auto& component : node.components) {
        out.String(component.type);
        out.U32(static_cast<std::uint32_t>(component.fields.size()));
        for (const auto& [key, value] : component.fields) {
            out.String(key);
            out.String(value);
        }
    }
    out.U32(static_cast<std::uint32_t>(node.children.size()));
    for (const auto& child : node.children) {
        writeNode(out, child);
    }
}

// Four counted lists follow the shader name: floats, colors, texture names and keywords. Position
// alone tells them apart, so the order must match encodeMaterial.
std::shared_ptr<Asset> decodeMaterial(std::string name, BinaryReader& in) {
    auto material = std::make_shared<Material>(std::move(name), in.String());
    for (std::uint32_t i = 0, n = countOf(in, 8); i < n; ++i) {
        std::string property = in.String();
        material->SetFloat(property, in.F32());
    }
    // A color item takes at least 20 bytes: the 4-byte length of an empty name and four 4-byte
    // floats.
    for (std::uint32_t i = 0, n = countOf(in, 20); i < n; ++i) {
        std::string property = in.String();
        Color color;
        color.r = in.F32();
        color.g = in.F32();
        color.b = in.F32();
        color.a = in.F32();
        material->SetColor(property, color);
    }
    for (std::uint32_t i = 0, n = countOf(in, 8); i < n; ++i) {
        std::string property = in.String();
        material->SetTextureName(property, in.String());
    }
    for (std::uint32_t i = 0, n = countOf(in, 4); i < n; ++i) {
        material->EnableKeyword(in.String());
    }
    return material;
}

void encodeMaterial(BinaryWriter& out, const Material& material) {
    out.String(material.shaderName());
    out.U32(static_cast<std::uint32_t>(material.floatProperties().size()));
    for (const auto& [property, value] : material.floatProperties()) {
        out.String(property);
        out.F32(value);
    }
    out.U32(static_cast<std::uint32_t>(material.colorProperties().size()));
    for (const auto& [property, color] : material.colorProperties()) {
        out.String(property);
        for (const float channel : {color.r, color.g, color.b, color.a}) {
            out.F32(channel);
        }
    }
    out.U32(static_cast<std::uint32_t>(material.textureProperties().size()));
    // Textures are stored as names; their pixels are not part of the material's payload.
    for (const auto& [property, texture] : material.textureProperties()) {
        out.String(property);
        out.String(texture);
    }
    out.U32(static_cast<std::uint32_t>(material.enabledKeywords().size()));
    for (const auto& keyword : material.enabledKeywords()) {
        out.String(keyword);
    }
}

std::shared_ptr<Asset> decodeBody(std::string_view type, std::string name, BinaryReader& in) {
    if (type == "TextAsset") {
        // There is no length field: everything up to the end of the payload is the content, so an
        // empty payload is a valid, empty text.
        return std::make_shared<TextAsset>(std::move(name), copy(in.Bytes(in.remaining())));
    }
    if (type == "Font") {
        return std::make_shared<Font>(std::move(name), copy(in.Bytes(in.remaining())));
    }
    if (type == "Texture2D") {
        const int width = in.I32(), height = in.I32();
        // Pixels have a byte count of their own in front, so bytes after them are noticed by
        // Decode instead of being taken as image data.
        return std::make_shared<Texture2D>(std::move(name), width, height, copy(in.Bytes(in.U32())));
    }
    if (type == "Sprite") {
        std::string texture = in.String();
        Rect rect;
        rect.x = in.F32();
        rect.y = in.F32();
        rect.width = in.F32();
        rect.height = in.F32();
        const float pivotX = in.F32(), pivotY = in.F32();
        return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivotX, pivotY);
    }
    if (type == "Shader") {
        std::vector<std::string> tags;
        for (std::uint32_t i = 0, n = countOf(in, 4); i < n; ++i) {
            tags.push_back(in.String());
        }
        return std::make_shared<Shader>(std::move(name), std::move(tags));
    }
    if (type == "Material") {
        return decodeMaterial(std::move(name), in);
    }
    if (type == "Prefab") {
        Prefab::Node root = readNode(in, 0);
        // The name passed to Decode replaces the root name in the payload, which still has to be
        // read to reach the fields behind it.
        root.name = std::move(name);
        return std::make_shared<Prefab>(std::move(root));
    }
    if (type == "AudioClip") {
        const int frequency = in.I32(), channels = in.I32(), samples = in.I32();
        return std::make_shared<AudioClip>(std::move(name), frequency, channels, samples, copy(in.Bytes(in.U32())));
    }
    if (type == "AudioMixerGroup") {
        std::string mixer = in.String();
        std::map<std::string, float, std::less<>> exposed;
        for (std::uint32_t i = 0, n = countOf(in, 8); i < n; ++i) {
            std::string parameter = in.String();
            exposed.insert_or_assign(std::move(parameter), in.F32());
        }
        return std::make_shared<AudioMixerGroup>(std::move(name),
                                                 std::make_shared<AudioMixer>(std::move(mixer), std::move(exposed)));
    }
    throw AssetBundleFormatError("unknown asset type '" + std::string(type) + "'");
}

struct KnownType {
    std::type_index index;
    std::string_view name;
};

// The table is built on the first call, and C++ guarantees that this happens once even if several
// threads arrive together. Its names must equal the strings decodeBody compares with.
const std::array<KnownType, 9>& knownTypes() {
    static const std::array<KnownType, 9> types{{
        {typeid(TextAsset), "TextAsset"},
        {typeid(Texture2D), "Texture2D"},
        {typeid(Sprite), "Sprite"},
        {typeid(Shader), "Shader"},
        {typeid(Material), "Material"},
        {typeid(Prefab), "Prefab"},
        {typeid(Font), "Font"},
        {typeid(AudioClip), "AudioClip"},
        {typeid(AudioMixerGroup), "AudioMixerGroup"},
    }};
    return types;
}
} // namespace

std::shared_ptr<Asset> AssetCodec::Decode(std::string_view type, std::string name,
                                          std::span<const std::uint8_t> payload) {
    BinaryReader in(payload);
    // decodeBody takes name by move, so the error message below needs its own copy.
    const std::string assetName = name;
    try {
        auto asset = decodeBody(type, std::move(name), in);
        // Leftover bytes mean that the payload does not fit its type, so the asset is dropped. A
        // Sprite with an empty texture name takes 4 + 24 = 28 bytes; a payload of 30 fails with 2
        // stray bytes.
        if (in.remaining() != 0) {
            throw AssetBundleFormatError(std::to_string(in.remaining()) + " stray bytes after the payload");
        }
        return asset;
    } catch (const TruncatedDataError& error) {
        // The reader knows neither type nor name, so they are added here. An
        // AssetBundleFormatError from the try block is not caught and passes on unchanged.
        throw AssetBundleFormatError("the payload of " + std::string(type) + " '" + assetName +
                                     "' is damaged: " + error.what());
    }
}

std::vector<std::uint8_t> AssetCodec::Encode(const Asset& asset) {
    BinaryWriter out;
    // dynamic_cast also accepts subclasses, which are then written with the fields of their base
    // class; the lookup in TypeName is stricter.
    if (const auto* text = dynamic_cast<const TextAsset*>(&asset)) {
        out.Bytes(text->bytes());
    } else if (const auto* font = dynamic_cast<const Font*>(&asset)) {
        out.Bytes(font->bytes());
    } else if (const auto* texture = dynamic_cast<const Texture2D*>(&asset)) {
        out.I32(texture->width());
        out.I32(texture->height());
        out.U32(static_cast<std::uint32_t>(texture->pixels().size()));
        out.Bytes(texture->pixels());
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&asset)) {
        out.String(sprite->textureName());
        for (const float value : {sprite->rect().x, sprite->rect().y, sprite->rect().width, sprite->rect().height,
                                  sprite->pivotX(), sprite->pivotY()}) {
            out.F32(value);
        }
    } else if (const auto* shader = dynamic_cast<const Shader*>(&asset)) {
        out.U32(static_cast<std::uint32_t>(shader->passTags().size()));
        for (const auto& tag : shader->passTags()) {
            out.String(tag);
        }
    } else if (const auto* material = dynamic_cast<const Material*>(&asset)) {
        encodeMaterial(out, *material);
    } else if (const auto* prefab = dynamic_cast<const Prefab*>(&asset)) {
        writeNode(out, prefab->rootNode());
    } else if (const auto* clip = dynamic_cast<const AudioClip*>(&asset)) {
        out.I32(clip->frequency());
        out.I32(clip->channels());
        out.I32(clip->samples());
        out.U32(static_cast<std::uint32_t>(clip->data().size()));
        out.Bytes(clip->data());
    } else if (const auto* group = dynamic_cast<const AudioMixerGroup*>(&asset)) {
        // A group without a mixer is written as an empty name and zero parameters, which keeps the
        // layout the same. Decoding it gives a mixer with an empty name, not a null one.
        out.String(group->audioMixer() ? group->audioMixer()->name() : std::string());
        const auto* mixer = group->audioMixer();
        out.U32(mixer ? static_cast<std::uint32_t>(mixer->exposedParameters().size()) : 0);
        if (mixer) {
            for (const auto& [parameter, value] : mixer->exposedParameters()) {
                out.String(parameter);
                out.F32(value);
            }
        }
    } else {
        // Empty bytes could not signal the failure, since an empty TextAsset encodes to just that.
        throw std::invalid_argument("bundles do not store assets of the class of '" + asset.name() + "'");
    }
    return out.Take();
}

bool AssetCodec::IsKnownType(std::string_view type) {
    for (const auto& known : knownTypes()) {
        if (known.name == type) {
            return true;
        }
    }
    return false;
}

// Matches the exact class: a subclass of Texture2D has a type_index of its own and gives nullopt.
std::optional<std::string_view> AssetCodec::TypeName(std::type_index type) {
    for (const auto& known : knownTypes()) {
        if (known.index == type) {
            return known.name;
        }
    }
    return std::nullopt;
}

std::string_view AssetCodec::TypeNameOf(const Asset& asset) {
    // typeid on a reference to a polymorphic class gives the object's real class, not Asset.
    // Without a row in the table the name is the compiler's own, which varies between platforms.
    // Either way the view points at static storage and stays valid.
    const auto name = TypeName(typeid(asset));
    return name ? *name : std::string_view(typeid(asset).name());
}

std::string_view AssetType::name() const {
    // The stored name comes first, so a type goes by the same name here as in a bundle's table.
    const auto stored = AssetCodec::TypeName(index);
    return stored ? *stored : std::string_view(index.name());
}

} // namespace engine
