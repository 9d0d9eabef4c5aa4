#pragma once
// The code-package container "b": the hot-update module, a dependency table, configuration
// tables (beans) and its own bundles, read once at the end of the start-up check. Whether the
// build has one comes from InitConfig, else from the build-in container's configuration, read
// on the first Init; Init(true) reads the container, Init(false) drops it. The
// container is the forced or background copy in the data folder when one exists, else the
// package's own; a module from a data-folder copy is marked so that it is run only once its
// signature checks out. Bundles load as in the build-in container, from inside "b" at absolute
// offsets (one-file mode) or from build-in files of new names. Unreadable or unsafe data gives
// an error line and nothing; queries then answer nothing and callers use the packaged files.
// As a bundle source the router asks it first. Process-wide singleton; main thread only.

#include "resources/NoltBibManager.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nolt {

class NoltAbcManager final : public NoltBibManager {
public:
    using Bytes = std::vector<std::uint8_t>;

    static NoltAbcManager& Singleton();

    // The build has a code-package container, stored like the build-in container.
    void InitConfig(bool encrypt, bool oneBundle);
    // The build has none.
    void InitConfig();
    void Init(bool useThis);

    [[nodiscard]] const std::optional<Bytes>& GetDll() const { return dll; }
    // Null when the container is not used or lacks the name.
    [[nodiscard]] const Bytes* GetBean(std::string_view beanName) const;
    [[nodiscard]] const std::vector<std::string>* GetDependence(std::string_view resName) const;
    // Whether the container's bundle tables hold the list key; false while it is not in use.
    [[nodiscard]] bool Contains(const std::string& resName);
    [[nodiscard]] int HeldVersion(const std::string& resName) override;

    // The container file's name in the build-in data and the update folders.
    static constexpr const char* kAssetName = "b";
    // The asset beside "b" that carries the module's signature.
    static constexpr const char* kSignatureAssetName = "b.sig";

    bool initFlag = false;
    bool hasData = false;
    bool bigFile = false;
    std::optional<Bytes> dll;
    std::map<std::string, std::vector<std::string>, std::less<>> depMap;
    std::map<std::string, Bytes, std::less<>> beanMap;
    // Where the module came from: a data-folder copy needs its signature checked before it runs.
    bool dllFromDataFolder = false;
    std::optional<Bytes> dllSignature;

protected:
    // Its tables come from the container itself (Init), never from the build-in configuration.
    void readConfiguration() override {}
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> immediateLoad(const std::string& resName) override;
    [[nodiscard]] std::shared_ptr<engine::AssetBundleCreateRequest> asyncLoad(const std::string& resName) override;

private:
    // Reads the flags from the build-in container's head when no InitConfig came first.
    void configureFromBuildIn();
    void read(const std::string& path, std::span<const std::uint8_t> bytes);
    void drop();

    bool encrypt = false;
    // The container was read; a second Init(true) keeps what it has.
    bool loaded = false;
    bool bundleTablesSet = false;
};

} // namespace nolt
