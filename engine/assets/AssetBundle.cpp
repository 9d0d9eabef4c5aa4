/*
 * Opens asset bundles from a file, memory or a stream and decodes their assets on demand. Each way
 * in ends in adopt, which reads the table, checks it and claims the bundle's name in a registry
 * shared by the whole process. A decoded asset is kept in loaded, at the same index as its table
 * entry, so later requests share it. The bundle's lock guards the stream, that cache and the
 * unloaded flag; the registry has a lock of its own. Unload drops the cache and the stream and
 * frees the name.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/app/Debug.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleFormatError.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetCodec.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/io/FileStream.h"
#include "engine/io/IoError.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/NotImplementedError.h"
#include "engine/io/NotSupportedError.h"
#include "engine/render/Material.h"

#include <unordered_map>

namespace engine {

namespace {
// Bundles by name while they are loaded; guards the names across the loading thread.
struct Registry {
    std::mutex lock;
    // Weak, so being listed here does not keep a bundle alive.
    std::unordered_map<std::string, std::weak_ptr<AssetBundle>> byName;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

std::unique_ptr<Stream> openFile(std::string file, std::uint64_t offset) {
    auto stream = std::make_unique<FileStream>(std::move(file));
    // adopt takes the current position as the start of the bundle, so this is how a bundle inside
    // a larger file is found.
    stream->SetPosition(static_cast<std::int64_t>(offset));
    return stream;
}

std::function<std::unique_ptr<Stream>()> fileSource(const std::string& path, std::uint64_t offset) {
    // The path is resolved now, but the file is opened when the source is called.
    return [file = StreamingAssets::ToFilePath(path), offset]() { return openFile(file, offset); };
}

std::function<std::unique_ptr<Stream>()> memorySource(std::vector<std::uint8_t> bytes) {
    // Shared, so copies of the source refer to one buffer. The call moves the bytes out, which
    // makes the source good for one use.
    auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    return [shared]() -> std::unique_ptr<Stream> { return std::make_unique<MemoryStream>(std::move(*shared)); };
}

// A stream that knows its length must hold the whole bundle; one that does not (a bundle inside
// a shared container) finds a cut-off payload when it reads it.
void checkLength(const Stream& stream, std::int64_t start, const AssetBundleFormat::Table& table) {
    std::int64_t length = 0;
    try {
        length = stream.Length();
    } catch (const NotImplementedError&) {
        return;
    } catch (const NotSupportedError&) {
        return;
    }
    // Counts from the bundle's start: in a stream of 1000 bytes with the start at 100, 900 are
    // left, so a total length of 950 throws and 900 passes. Extra bytes after the bundle are
    // accepted.
    if (length - start < static_cast<std::int64_t>(table.totalLength)) {
        throw AssetBundleFormatError("bundle '" + table.bundleName + "' is cut off: " + std::to_string(length - start) +
                                     " of " + std::to_string(table.totalLength) + " bytes");
    }
}

std::function<std::unique_ptr<Stream>()> streamSource(std::unique_ptr<Stream> stream) {
    // std::function needs a copyable callable and a unique_ptr is not one, hence the shared
    // holder. A second call would yield null, which adopt rejects.
    auto shared = std::make_shared<std::unique_ptr<Stream>>(std::move(stream));
    return [shared]() { return std::move(*shared); };
}
} // namespace

AssetBundle::AssetBundle(Token, std::unique_ptr<Stream> source, std::int64_t start, AssetBundleFormat::Table contents)
    : stream(std::move(source)), base(start), table(std::move(contents)), loaded(table.entries.size()) {}

AssetBundle::~AssetBundle() {
    auto& names = registry();
    std::lock_guard guard(names.lock);
    const auto it = names.byName.find(table.bundleName);
    // By now this bundle's own weak entry has expired. An entry that has not belongs to another
    // live bundle of the same name and must stay; that is the case when adopt refuses a duplicate.
    if (it != names.byName.end() && it->second.expired()) {
        names.byName.erase(it);
    }
}

// Throws on any problem; the callers in this file turn that into a logged error and null.
std::shared_ptr<AssetBundle> AssetBundle::adopt(std::unique_ptr<Stream> stream) {
    if (!stream) {
        throw IoError("no stream to read");
    }
    // Read before ReadTable moves the position, because the entry offsets count from here.
    const std::int64_t start = stream->Position();
    auto table = AssetBundleFormat::ReadTable(*stream);
    checkLength(*stream, start, table);
    // An unknown type fails the whole bundle now instead of at the first request for that asset.
    for (const auto& entry : table.entries) {
        if (!AssetCodec::IsKnownType(entry.type)) {
            throw AssetBundleFormatError("asset '" + entry.name + "' has the unknown type '" + entry.type + "'");
        }
    }
    // Declared before the guard on purpose: if the name is taken, the throw releases the registry
    // lock first, and then the bundle's destructor can take it.
    auto bundle = std::make_shared<AssetBundle>(Token{}, std::move(stream), start, std::move(table));
    auto& names = registry();
    std::lock_guard guard(names.lock);
    auto& slot = names.byName[bundle->name()];
    // An expired entry or one of an unloaded bundle does not block the name and is overwritten
    // below.
    if (const auto other = slot.lock(); other && !other->isUnloaded()) {
        throw AssetBundleFormatError("another loaded bundle is named '" + bundle->name() +
                                     "'; unload it before loading this one");
    }
    slot = bundle;
    return bundle;
}

void AssetBundle::logFailure(std::string_view what, const std::exception& error) {
    Debug::LogError("Failed to load the asset bundle " + std::string(what) + ": " + error.what());
}

// Calling the source inside the try means that a failure to open is logged like a damaged bundle,
// and the caller gets null.
std::shared_ptr<AssetBundle> AssetBundle::Open(const std::function<std::unique_ptr<Stream>()>& source,
                                               std::string_view what) {
    try {
        return adopt(source());
    } catch (const std::exception& error) {
        logFailure(what, error);
        return nullptr;
    }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::uint64_t offset) {
    // Opened here rather than through a source: the text naming the bundle is built only for an error.
    try {
        return adopt(openFile(StreamingAssets::ToFilePath(path), offset));
    } catch (const std::exception& error) {
        logFailure("'" + path + "'", error);
        return nullptr;
    }
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path,
                                                                         std::uint64_t offset) {
    return AssetBundleCreateRequest::Start(fileSource(path, offset), "'" + path + "'");
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes) {
    return Open(memorySource(std::move(bytes)), "from memory");
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<std::uint8_t> bytes) {
    return AssetBundleCreateRequest::Start(memorySource(std::move(bytes)), "from memory");
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromStream(std::unique_ptr<Stream> stream) {
    return Open(streamSource(std::move(stream)), "from a stream");
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromStreamAsync(std::unique_ptr<Stream> stream) {
    return AssetBundleCreateRequest::Start(streamSource(std::move(stream)), "from a stream");
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<std::shared_ptr<AssetBundle>> bundles;
    auto& names = registry();
    std::lock_guard guard(names.lock);
    for (const auto& [name, weak] : names.byName) {
        // Takes each bundle's lock while the registry lock is held. Code that holds a bundle's
        // lock must therefore not wait for the registry, or two threads could block each other.
        // The order of the result is not fixed.
        if (auto bundle = weak.lock(); bundle && !bundle->isUnloaded()) {
            bundles.push_back(std::move(bundle));
        }
    }
    return bundles;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : table.entries) {
        names.push_back(entry.name);
    }
    return names;
}

// Needs no lock, as the table is not changed after construction; it also still answers after
// Unload.
bool AssetBundle::Contains(std::string_view assetName) const {
    for (const auto& entry : table.entries) {
        if (entry.name == assetName) {
            return true;
        }
    }
    return false;
}

bool AssetBundle::isUnloaded() const {
    std::lock_guard guard(lock);
    return unloaded;
}

// The caller must hold the bundle's lock, because the stream has a single read position.
std::shared_ptr<Asset> AssetBundle::decode(std::size_t index) {
    const auto& entry = table.entries[index];
    // With the bundle at 100 and an entry offset of 40, reading starts at 140.
    stream->SetPosition(base + static_cast<std::int64_t>(entry.offset));
    // The payload is read completely before a linked asset is loaded below, since that load moves
    // the stream.
    const auto payload = stream->ReadBytes(static_cast<std::size_t>(entry.length));
    auto asset = AssetCodec::Decode(entry.type, entry.name, payload);
    // Only these two types refer to other assets of the bundle.
    if (auto* sprite = entry.type == "Sprite" ? dynamic_cast<Sprite*>(asset.get()) : nullptr) {
        // Name and type must both match, which makes the static cast below valid. Going through
        // assetAt shares the texture with direct requests for it. Without a matching entry the
        // sprite is returned with no texture set here.
        for (std::size_t i = 0; i < table.entries.size(); ++i) {
            if (table.entries[i].name == sprite->textureName() && table.entries[i].type == "Texture2D") {
                sprite->SetTexture(std::static_pointer_cast<Texture2D>(assetAt(i)));
                break;
            }
        }
    }
    if (auto* material = entry.type == "Material" ? dynamic_cast<Material*>(asset.get()) : nullptr) {
        // Same linking for the shader. Textures and shaders link to nothing further, so the
        // recursion goes one level deep.
        for (std::size_t i = 0; i < table.entries.size(); ++i) {
            if (table.entries[i].name == material->shaderName() && table.entries[i].type == "Shader") {
                material->SetShader(std::static_pointer_cast<Shader>(assetAt(i)));
                break;
            }
        }
    }
    return asset;
}

// The caller must hold the bundle's lock; decode calls back into this method, so it does not lock
// by itself.
std::shared_ptr<Asset> AssetBundle::assetAt(std::size_t index) {
    // Must come before the lookup: Unload empties the cache, and the index would be out of range.
    if (unloaded) {
        return nullptr;
    }
    if (loaded[index]) {
        return loaded[index];
    }
    try {
        // If decode throws, the slot stays null, so the caller gets null and the next request
        // tries again.
        loaded[index] = decode(index);
    } catch (const std::exception& error) {
        Debug::LogError("Failed to load asset '" + table.entries[index].name + "' of bundle '" + table.bundleName +
                        "': " + error.what());
    }
    return loaded[index];
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName) {
    std::lock_guard guard(lock);
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        if (table.entries[i].name == assetName) {
            // The first entry with the name decides, even if it fails to decode and gives null.
            return assetAt(i);
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName, const AssetType& type) {
    std::lock_guard guard(lock);
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        if (table.entries[i].name == assetName) {
            // A mismatch does not end the search, so a texture and a sprite with the same name can
            // each be found by type. Entries passed over are still decoded and cached.
            if (auto asset = assetAt(i); asset && type.Matches(*asset)) {
                return asset;
            }
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets() {
    std::lock_guard guard(lock);
    std::vector<std::shared_ptr<Asset>> assets;
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        // Assets that fail to decode are left out, so the result can be shorter than the table.
        if (auto asset = assetAt(i)) {
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(const AssetType& type) {
    std::lock_guard guard(lock);
    std::vector<std::shared_ptr<Asset>> assets;
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        // The type is checked on the decoded object, so assets of other types are loaded and
        // cached as well.
        if (auto asset = assetAt(i); asset && type.Matches(*asset)) {
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName) {
    // The name is copied because the view may be gone when the lambda runs. The result has one
    // element, null if nothing was found. shared_from_this requires a bundle owned by a
    // shared_ptr.
    return AssetBundleRequest::Start(shared_from_this(), [name = std::string(assetName)](AssetBundle& bundle) {
        return std::vector{bundle.LoadAsset(name)};
    });
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, const AssetType& type) {
    return AssetBundleRequest::Start(shared_from_this(), [name = std::string(assetName), type](AssetBundle& bundle) {
        return std::vector{bundle.LoadAsset(name, type)};
    });
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync() {
    return AssetBundleRequest::Start(shared_from_this(), [](AssetBundle& bundle) { return bundle.LoadAllAssets(); });
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(const AssetType& type) {
    return AssetBundleRequest::Start(shared_from_this(),
                                     [type](AssetBundle& bundle) { return bundle.LoadAllAssets(type); });
}

// A second call does nothing. With false, assets already handed out stay unmarked and live on with
// their holders; with true they are marked as unloaded, but holders still own them.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    {
        std::lock_guard guard(lock);
        if (unloaded) {
            return;
        }
        unloaded = true;
        if (unloadAllLoadedObjects) {
            for (const auto& asset : loaded) {
                if (asset) {
                    asset->MarkUnloaded();
                }
            }
        }
        // Drops just the bundle's own references. The flag set above keeps assetAt away from the
        // empty cache and the closed stream.
        loaded.clear();
        stream.reset();
    }
    // Taken after the bundle's lock is released, because adopt and GetAllLoadedAssetBundles lock
    // in the opposite order.
    auto& names = registry();
    std::lock_guard guard(names.lock);
    const auto it = names.byName.find(table.bundleName);
    // Once the flag was set, a new bundle may have claimed the name; its entry must not be
    // removed.
    if (it != names.byName.end() && it->second.lock().get() == this) {
        names.byName.erase(it);
    }
}

} // namespace engine
