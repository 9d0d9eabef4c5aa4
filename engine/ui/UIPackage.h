#pragma once
// A UI package: named component templates and the resources (atlas textures) they draw with,
// added with a load function that the toolkit calls for each resource of the package: first
// the description "<path>_fui" (".bytes", a text asset), then every resource it lists. The
// load function says how the toolkit may release what it returns; with DestroyMethod::None the
// caller keeps ownership. A package is added once per path and stays until removed.
// The description is text in the indented format that UIPackageReader reads; errors in it
// throw UIPackageError naming the line.
// Main thread only; a fresh world forgets every package.

#include "engine/assets/Asset.h"
#include "engine/assets/AssetType.h"
#include "engine/ui/GObject.h"
#include "engine/ui/UIPackageReader.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class DestroyMethod { Destroy, Unload, None };

class UIPackage {
public:
    using LoadResource = std::function<std::shared_ptr<Asset>(const std::string& name, const std::string& extension,
                                                              const AssetType& type, DestroyMethod& destroyMethod)>;

    // The package added from assetPath, loading it first when it is new; throws UIPackageError
    // when its description is missing or unreadable (nothing is then added).
    static UIPackage& AddPackage(const std::string& assetPath, const LoadResource& loadFunc);
    // By package name or by the path it was added from; false when no such package is added.
    static bool RemovePackage(std::string_view nameOrPath);
    static void RemoveAllPackages();
    // Null when no such package is added.
    [[nodiscard]] static UIPackage* GetByName(std::string_view name);

    // A new widget tree from the package's component; null when either is unknown.
    [[nodiscard]] static std::shared_ptr<GObject> CreateObject(std::string_view packageName, std::string_view resName);
    // "ui://Package/Component".
    [[nodiscard]] static std::shared_ptr<GObject> CreateObjectFromURL(std::string_view url);

    [[nodiscard]] const std::string& name() const { return packageName; }
    [[nodiscard]] const std::string& assetPath() const { return path; }
    // The loaded resource of that name; null when it was not listed or did not load.
    [[nodiscard]] std::shared_ptr<Asset> GetResource(std::string_view resName) const;
    [[nodiscard]] std::vector<std::string> componentNames() const;

    using Node = UIPackageReader::Node;

    ~UIPackage();
    UIPackage(const UIPackage&) = delete;
    UIPackage& operator=(const UIPackage&) = delete;

private:
    struct Resource {
        std::string name;
        std::shared_ptr<Asset> asset;
        DestroyMethod destroyMethod = DestroyMethod::Destroy;
    };

    UIPackage() = default;
    void read(std::string_view description);
    void loadResources(const LoadResource& loadFunc);
    // widgets counts what this build made so far; throws UIPackageError past the limit.
    [[nodiscard]] std::shared_ptr<GObject> build(const Node& node, int depth, std::size_t& widgets) const;
    void releaseResources();

    static std::vector<std::unique_ptr<UIPackage>>& packages();

    std::string path;
    std::string packageName;
    std::string descriptionName;
    std::vector<Resource> resources;
    std::vector<std::pair<std::string, AssetType>> listedResources;
    std::map<std::string, Node, std::less<>> components;
};

} // namespace engine::ui
