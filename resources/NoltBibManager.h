#pragma once
// Loads bundles from the packed build-in container: from inside the one container file at the
// recorded file offsets, or from separate build-in files under new names; in the key-prefixed
// XOR format when the container is encrypted, plainly otherwise. Keys are list keys: the
// resource language's folder for names with a language variant, and ".9" for names without a
// dot. Asynchronous loads run on the shared bundle load queue; a name the container does not
// hold loads at once, as nothing. The tables come from the container's own configuration, read
// on first need (not in the authoring editor); the first Init wins. A missing or damaged
// configuration is logged and leaves the container empty. Process-wide singleton; main thread only.

#include "resources/NoltABLoadQueue.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nolt {

class NoltBibManager : public NoltABLoadQueue {
    // Every load looks its key up in a table of all build-in bundles: hashed, and by view.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

public:
    using OffsetMap = std::unordered_map<std::string, std::int32_t, KeyHash, std::equal_to<>>;
    using NameMap = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    using MD5Table = std::map<std::string, std::string, std::less<>>;

    static NoltBibManager& Singleton();

    // One-file mode: bundles inside the container at path, by file offset.
    void Init(bool encrypt, const std::string& path, OffsetMap bibMap);
    // Separate-file mode: bundles in build-in files of new names.
    void Init(bool encrypt, NameMap newNameMap);

    // Whether either table holds the list key (".9" added when it has no dot).
    [[nodiscard]] bool Contains(const std::string& withFolderResName);
    [[nodiscard]] const std::string& BibPath();
    [[nodiscard]] bool doEncrypt();
    // The MD5 of every bundle the configuration lists, by list key.
    [[nodiscard]] const MD5Table& MD5Map();

    [[nodiscard]] int HeldVersion(const std::string& resName) override;

    // The list key of a requested name.
    [[nodiscard]] static std::string KeyOf(const std::string& resName);

protected:
    [[nodiscard]] std::string mapKey(const std::string& resName) const override { return KeyOf(resName); }
    [[nodiscard]] bool loadsAtOnce(const std::string& resName, ResPriority priority) override;
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> immediateLoad(const std::string& resName) override;
    [[nodiscard]] std::shared_ptr<engine::AssetBundleCreateRequest> asyncLoad(const std::string& resName) override;
    [[nodiscard]] std::string noCallbackMessage() const override {
        return "BibManagerload the ab file with no callbacks：";
    }

    // Fills the tables from the build-in container's configuration.
    virtual void readConfiguration();

private:
    // Reads the configuration once, unless an Init came first.
    void ensureConfigured();
    [[nodiscard]] bool holds(const std::string& key) const;

    bool configurationRead = false;
    MD5Table md5Map;
    bool encrypted = false;
    std::string bibPath;
    std::optional<OffsetMap> offsetMap;
    NameMap nameMap;
};

} // namespace nolt
