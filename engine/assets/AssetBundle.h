#pragma once
// A loaded bundle of our own format (AssetBundleFormat): opened from a file at an offset, from
// memory or from a seekable stream, which it owns and reads from while it is loaded. Assets
// are read on demand and kept, so a name loads as the same object every time. Two loaded
// bundles cannot share a bundle name: the second load gives null with an error in the engine
// log, as does any unreadable or damaged bundle. Load calls and Unload belong to the main
// thread; the loading thread reads the bundle under its own lock.

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/assets/AssetType.h"
#include "engine/io/Stream.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Paths may be "jar:file://...!/assets/..." build-in paths.
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::uint64_t offset = 0);
    [[nodiscard]] static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path,
                                                                                     std::uint64_t offset = 0);
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<std::uint8_t> bytes);
    [[nodiscard]] static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<std::uint8_t> bytes);
    // The bundle starts at the stream's position.
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromStream(std::unique_ptr<Stream> stream);
    [[nodiscard]] static std::shared_ptr<AssetBundleCreateRequest> LoadFromStreamAsync(std::unique_ptr<Stream> stream);

    [[nodiscard]] static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

    [[nodiscard]] const std::string& name() const { return table.bundleName; }
    // Asset names in stored order.
    [[nodiscard]] std::vector<std::string> GetAllAssetNames() const;
    [[nodiscard]] bool Contains(std::string_view assetName) const;
    [[nodiscard]] bool isUnloaded() const;

    // The first asset of that name (of any type, or of that type); null when there is none.
    [[nodiscard]] std::shared_ptr<Asset> LoadAsset(std::string_view assetName);
    [[nodiscard]] std::shared_ptr<Asset> LoadAsset(std::string_view assetName, const AssetType& type);
    template <class T> [[nodiscard]] std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        return std::static_pointer_cast<T>(LoadAsset(assetName, AssetType::Of<T>()));
    }
    // Every asset (of that type) in stored order.
    [[nodiscard]] std::vector<std::shared_ptr<Asset>> LoadAllAssets();
    [[nodiscard]] std::vector<std::shared_ptr<Asset>> LoadAllAssets(const AssetType& type);
    template <class T> [[nodiscard]] std::vector<std::shared_ptr<T>> LoadAllAssets() {
        std::vector<std::shared_ptr<T>> typed;
        for (auto& asset : LoadAllAssets(AssetType::Of<T>())) {
            typed.push_back(std::static_pointer_cast<T>(std::move(asset)));
        }
        return typed;
    }

    [[nodiscard]] std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName);
    [[nodiscard]] std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName, const AssetType& type);
    [[nodiscard]] std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync();
    [[nodiscard]] std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(const AssetType& type);

    // Frees the bundle and its stream, and its name for a new load. With true, every asset it
    // handed out is marked unloaded too.
    void Unload(bool unloadAllLoadedObjects);

    // Opens the bundle at the stream's position; null, with the reason in the engine log, when
    // the source fails, the bytes are no bundle or a loaded bundle has the same name. Any thread.
    [[nodiscard]] static std::shared_ptr<AssetBundle> Open(const std::function<std::unique_ptr<Stream>()>& source,
                                                           std::string_view what);

private:
    // Only the loads make bundles; the token lets them do it in one allocation.
    struct Token {
        explicit Token() = default;
    };

public:
    AssetBundle(Token, std::unique_ptr<Stream> source, std::int64_t start, AssetBundleFormat::Table contents);

private:
    // Reads the bundle at the stream's position and registers its name; throws what Open logs.
    static std::shared_ptr<AssetBundle> adopt(std::unique_ptr<Stream> stream);
    static void logFailure(std::string_view what, const std::exception& error);
    // Under the bundle's lock: the decoded asset of entry i, or null (logged) when it is damaged.
    std::shared_ptr<Asset> assetAt(std::size_t index);
    std::shared_ptr<Asset> decode(std::size_t index);

    mutable std::mutex lock;
    std::unique_ptr<Stream> stream;
    std::int64_t base;
    AssetBundleFormat::Table table;
    std::vector<std::shared_ptr<Asset>> loaded;
    bool unloaded = false;
};

} // namespace engine
