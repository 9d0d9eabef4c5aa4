#pragma once
// The resource manager's record of one loaded bundle: the bundle (absent for a bundle that
// failed to load), its reference count (not clamped; 0 or less means collectable), the game-clock
// time of the last reference, the dependencies it holds one reference on each, and which of its
// assets were fetched. Hands out assets (templates, not instances), warms assets through the
// asset loader, and unloads only when unreferenced. Made shared (asset loads keep it alive).
// Main thread only.

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Delegate.h"
#include "resources/ResObject.h"
#include "resources/ResPriority.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace nolt {

class NoltAssetTable;

class NoltGameAsset : public std::enable_shared_from_this<NoltGameAsset> {
public:
    using AssetCallback =
        engine::Delegate<void(const std::string& resName, const std::string& depName, const ResType& type)>;
    using AssetCallbacks = engine::Event<const std::string&, const std::string&, const ResType&>;
    using TemplateHandler = engine::Delegate<void(const std::shared_ptr<engine::Prefab>& prefab)>;

    NoltGameAsset() = default;
    NoltGameAsset(const NoltGameAsset&) = delete;
    NoltGameAsset& operator=(const NoltGameAsset&) = delete;

    void Init(std::string res, std::shared_ptr<engine::AssetBundle> ab, std::vector<std::string> deps);

    void AddRef();
    void RemoveRef();

    // The asset of that name (and type), fetched now; null when absent (logged) or for an empty
    // record (silent). A sprite is the latest sprite of that name in the bundle.
    [[nodiscard]] std::shared_ptr<engine::Asset> GetAsset(const std::string& depName, const ResType& type);
    // Brings the asset into memory on the asset loader, holding a reference while it loads, then
    // calls back with (resName, depName, type); at once for an empty record or a name handled before.
    void LoadAsset(const std::string& depName, const ResType& type, const AssetCallback& callBack,
                   ResPriority priority);
    // Refused (false) while referenced; else gives back the reference on each dependency (and, with
    // unloadDep, collects them), unloads the bundle with its objects and resets the record.
    bool Unload(bool unloadDep = false);

    [[nodiscard]] const std::string& resName() const { return name; }
    [[nodiscard]] std::int32_t refNum() const { return references; }
    [[nodiscard]] float lastRefTime() const { return lastReference; }
    [[nodiscard]] const std::vector<std::string>& dependences() const { return deps; }
    [[nodiscard]] const std::shared_ptr<engine::AssetBundle>& assetBundle() const { return bundle; }
    [[nodiscard]] bool IsEmpty() const { return !bundle; }

    // true after a fetch, false after an asynchronous load finished; absent before either.
    std::unordered_map<std::string, bool> loadedObjMap;
    std::unordered_map<std::string, AssetCallbacks> callMap;

    // Set by the game: called with a template the first time it is fetched from its bundle.
    static TemplateHandler& TemplateLoadedHandler();

private:
    friend class NoltAssetTable;
    void OnAssetLoaded(const std::string& depName, const ResType& type);
    void setReferences(std::int32_t value);

    std::string name;
    std::int32_t references = 0;
    float lastReference = 0;
    std::vector<std::string> deps;
    std::shared_ptr<engine::AssetBundle> bundle;
    bool unloading = false;
    NoltAssetTable* table = nullptr;
    std::uint64_t tablePosition = 0;
};

} // namespace nolt
